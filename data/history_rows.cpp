/*
 * Writes and reads history rows as XML. Each row stores its four texts through the shared helpers
 * below, then its two fractions under its own keys. Each list owns its array of rows and stores it
 * as `row` elements through the array helpers. The array is released by clear and by the
 * destructor, which is why the lists cannot be copied.
 */
#include "data/history_rows.h"

#include <pugixml.hpp>

#include "core/xml_values.h"
#include "data/owned_arrays.h"

namespace {
// The one default passed to every fraction read, so both row kinds fall back to the same value
// when a size key is missing.
const t_fraction k_zero;

// Shared by both row kinds, which differ only in their size field. The four texts are always
// written before the sizes, in the order time, material, filename, comment.
template <typename t_row>
void save_texts(const t_row& row, pugi::xml_node node) {
  append_text_value(node, "time", row.time.c_str());
  append_text_value(node, "material", row.material.c_str());
  append_text_value(node, "filename", row.filename.c_str());
  append_text_value(node, "comment", row.comment.c_str());
}

template <typename t_row>
void load_texts(t_row& row, pugi::xml_node node) {
  read_text_if_present(node, "time", row.time);
  read_text_if_present(node, "material", row.material);
  read_text_if_present(node, "filename", row.filename);
  read_text_if_present(node, "comment", row.comment);
}

}  // namespace

// Self-assignment is skipped; any other source is copied member by member through the copy
// assignment.
void t_history_row::assign(const t_history_row& other) {
  if (this != &other) *this = other;
}

bool t_history_row::save_xml(pugi::xml_node node) const {
  save_texts(*this, node);
  append_fraction_value(node, "total_used_length", total_used_length);
  append_fraction_value(node, "garbage_waste", garbage_waste);
  return true;
}

bool t_history_row::load_xml(pugi::xml_node node) {
  load_texts(*this, node);
  read_fraction_value(node, "total_used_length", total_used_length, k_zero);
  read_fraction_value(node, "garbage_waste", garbage_waste, k_zero);
  return true;
}

void t_history_row_2d::assign(const t_history_row_2d& other) {
  if (this != &other) *this = other;
}

bool t_history_row_2d::save_xml(pugi::xml_node node) const {
  save_texts(*this, node);
  append_fraction_value(node, "total_used_area", total_used_area);
  append_fraction_value(node, "garbage_waste", garbage_waste);
  return true;
}

bool t_history_row_2d::load_xml(pugi::xml_node node) {
  load_texts(*this, node);
  read_fraction_value(node, "total_used_area", total_used_area, k_zero);
  read_fraction_value(node, "garbage_waste", garbage_waste, k_zero);
  return true;
}

t_history_rows::t_history_rows() : rows(nullptr), count(0) {}
t_history_rows::~t_history_rows() { clear(); }

// The pointer is set back to null after the delete, so a later clear, such as the one in the
// destructor, deletes nothing twice. Count goes to 0 so that it still matches the array.
void t_history_rows::clear() {
  delete[] rows;
  rows = nullptr;
  count = 0;
}

// Returns true whatever the array helper does, so a caller cannot tell a partly written list from
// a whole one.
bool t_history_rows::save_xml(pugi::xml_node node) const {
  save_element_array(node, "row", rows, count);
  return true;
}

bool t_history_rows::load_xml(pugi::xml_node node) {
  load_element_array(node, "row", rows, count);
  return true;
}

t_history_rows_2d::t_history_rows_2d() : rows(nullptr), count(0) {}
t_history_rows_2d::~t_history_rows_2d() { clear(); }

void t_history_rows_2d::clear() {
  delete[] rows;
  rows = nullptr;
  count = 0;
}

bool t_history_rows_2d::save_xml(pugi::xml_node node) const {
  save_element_array(node, "row", rows, count);
  return true;
}

bool t_history_rows_2d::load_xml(pugi::xml_node node) {
  load_element_array(node, "row", rows, count);
  return true;
}
