/*
 * Implements the two material lists over owned arrays that are rebuilt whole on each change. Both
 * lists write and read one "material" child per item, and their file functions go through the
 * materials document templates under the "linear" or "rectangular" section. t_materials also keeps
 * modified: assign, the appends, merge and set_defaults set it, while clear and a successful
 * save_file reset it. It finds items by name, so add, add_name and merge skip names already
 * present, and it exports CSV and catalogue folders.
 */
#include "data/materials.h"

#include <pugixml.hpp>

#include <cstdio>

#include "core/atomic_file.h"
#include "core/xml_values.h"
#include "data/catalogue_folder.h"
#include "data/materials_document.h"
#include "data/owned_arrays.h"
#include "texts/ui_texts.h"

// ---------------------------------------------------------------- t_linear_material

t_linear_material::t_linear_material()
    : color(0), ox_rotation_allowed(1), oy_rotation_allowed(1), oz_rotation_allowed(1) {}

// The check avoids a pointless copy of an object onto itself; the copy itself is the member-wise
// copy assignment.
void t_linear_material::assign(const t_linear_material& other) {
  if (this == &other) return;
  *this = other;
}

bool t_linear_material::save_xml(pugi::xml_node node) const {
  // The writers' answers are ignored, so this reports true even when an element could not be
  // appended.
  append_text_value(node, "name", name.c_str());
  append_int_value(node, "color", color);
  append_int_value(node, "ox_rotation_allowed", ox_rotation_allowed);
  append_int_value(node, "oy_rotation_allowed", oy_rotation_allowed);
  append_int_value(node, "oz_rotation_allowed", oz_rotation_allowed);
  return true;
}

bool t_linear_material::load_xml(pugi::xml_node node) {
  read_text_if_present(node, "name", name);
  // A missing color reads as 0, the constructor's value.
  color = read_int_value(node, "color", 0);
  ox_rotation_allowed = read_digit_flag_value(node, "ox_rotation_allowed", 1, 1);
  oy_rotation_allowed = read_digit_flag_value(node, "oy_rotation_allowed", 1, 1);
  oz_rotation_allowed = read_digit_flag_value(node, "oz_rotation_allowed", 1, 1);
  return true;
}

// ---------------------------------------------------------------- t_linear_materials

t_linear_materials::t_linear_materials() : items(nullptr), count(0) {}

// Delegating first leaves items null and count 0, so the delete[] inside assign acts on null and
// does nothing.
t_linear_materials::t_linear_materials(const t_linear_materials& other) : t_linear_materials() {
  assign(other);
}

t_linear_materials& t_linear_materials::operator=(const t_linear_materials& other) {
  assign(other);
  return *this;
}

t_linear_materials::~t_linear_materials() { clear(); }

void t_linear_materials::clear() {
  delete[] items;
  items = nullptr;
  count = 0;
}

// Without this check, assign_element_array would free the source array before copying from it.
void t_linear_materials::assign(const t_linear_materials& other) {
  if (this == &other) return;
  assign_element_array(items, count, other.items, other.count);
}

// Each append builds an array one longer and copies every item, so 100 appends make about 5,000
// item copies.
void t_linear_materials::append(const t_linear_material& material) {
  append_element_copy(items, count, material);
}

bool t_linear_materials::save_xml(pugi::xml_node node) const {
  save_element_array(node, "material", items, count);
  return true;
}

// The list is replaced even when an item's reader refuses its child; a null node leaves the list
// empty.
bool t_linear_materials::load_xml(pugi::xml_node node) {
  load_element_array(node, "material", items, count);
  return true;
}

bool t_linear_materials::save_file(const char* path) const {
  return save_materials_document(*this, path, "linear");
}

bool t_linear_materials::load_file(const char* path) {
  return load_materials_document(*this, path, "linear");
}

// ---------------------------------------------------------------- t_materials

t_materials::t_materials() : items(nullptr), count(0), modified(0) {}

t_materials::t_materials(const t_materials& other) : t_materials() { assign(other); }

t_materials& t_materials::operator=(const t_materials& other) {
  assign(other);
  return *this;
}

t_materials::~t_materials() { delete[] items; }

// Unlike the other changes, clear resets modified to 0.
void t_materials::clear() {
  delete[] items;
  items = nullptr;
  count = 0;
  modified = 0;
}

// modified is set even when other is empty.
void t_materials::assign(const t_materials& other) {
  if (this == &other) return;
  assign_element_array(items, count, other.items, other.count);
  modified = 1;
}

int t_materials::find(const t_sheet_bar& item) const { return find_name(item.name.c_str()); }

// Linear search through the t_string equality; the first match wins, and -1 comes back for an
// absent name or an empty list.
int t_materials::find_name(const char* name) const {
  for (int i = 0; i < count; ++i)
    if (items[i].name == name) return i;
  return -1;
}

void t_materials::append_copy(const t_sheet_bar& item) {
  append_element_copy(items, count, item);
  modified = 1;
}

// A name already in the list is ignored silently, and modified stays as it was.
void t_materials::add(const t_sheet_bar& item) {
  if (find(item) >= 0) return;
  append_copy(item);
}

bool t_materials::add_name(const char* name) {
  if (find_name(name) >= 0) return false;
  append_copy(t_sheet_bar(name));
  return true;
}

// The new array is sized for the worst case, own + other.count. With 3 own items and 4 others of
// which 2 are new, 7 records are made and count becomes 5.
void t_materials::merge(const t_materials& other, const char* folder) {
  if (other.count <= 0) return;
  const int own = count;
  t_sheet_bar* merged = new t_sheet_bar[own + other.count];
  // The old items are copied because the old array is deleted after the loop.
  for (int i = 0; i < own; ++i) merged[i].assign(items[i]);
  int appended = 0;
  for (int i = 0; i < other.count; ++i) {
    // Only the list as it was before the merge counts, so a name twice in the other list
    // is appended twice.
    if (find(other.items[i]) >= 0) continue;
    merged[own + appended].assign(other.items[i]);
    // Only appended items have their images written, and the result of save_images is not checked.
    other.items[i].save_images(folder);
    ++appended;
  }
  // The array keeps the room it was made with; the count says what is in use.
  delete[] items;
  items = merged;
  count = own + appended;
  modified = 1;
}

// Replaces the whole list with five fixed materials, each thickness a whole number turned into a
// fraction.
void t_materials::set_defaults() {
  static const struct {
    const char* name;
    int thickness;
  } k_defaults[] = {{"wood", 3}, {"MDF", 2}, {"glass", 1}, {"pipe", 20}, {"metal", 1}};
  const int n = static_cast<int>(sizeof k_defaults / sizeof k_defaults[0]);
  delete[] items;
  items = new t_sheet_bar[n];
  for (int i = 0; i < n; ++i) {
    items[i].name = k_defaults[i].name;
    items[i].thickness = t_fraction(k_defaults[i].thickness);
  }
  count = n;
  modified = 1;
}

bool t_materials::save_xml(pugi::xml_node node) const {
  save_element_array(node, "material", items, count);
  return true;
}

bool t_materials::load_xml(pugi::xml_node node) {
  return load_element_array_or_keep(node, "material", items, count);
}

bool t_materials::save_file(const char* path) {
  const bool saved = save_materials_document(*this, path, "rectangular");
  // A failed save marks the list modified even if it was unchanged before.
  modified = saved ? 0 : 1;
  return saved;
}

bool t_materials::load_file(const char* path) {
  return load_materials_document(*this, path, "rectangular");
}

bool t_materials::export_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  // The byte-order mark goes first, then a header row of name, thickness and label.
  fputs("\xEF\xBB\xBF", file);
  fprintf(file, "%s%c%s%c%s\n", txt_name, separator, txt_thickness, separator, txt_label);
  for (int i = 0; i < count; ++i) {
    char thickness[k_fraction_text_size];
    // The thickness is written as fraction text into a buffer of k_fraction_text_size.
    items[i].thickness.write_text(thickness, sizeof thickness);
    fprintf(file, "%s%c%s%c%s\n", items[i].name.c_str(), separator, thickness, separator,
            items[i].label.c_str());
  }
  return out.commit();
}

// Both folder savers hand the raw array and count to the catalogue helpers.
bool t_materials::save_folder(const char* folder) const {
  return save_catalogue_folder(items, count, folder);
}

bool t_materials::save_into_folder(const char* folder) const {
  return save_catalogue_into_folder(items, count, folder);
}
