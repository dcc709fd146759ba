/*
 * Owns one sheet's pieces through a raw array: the constructors, assignment and destructor all go
 * through clear and copy_from, so each layout holds its own deep copy of the pieces or none.
 * write_xml emits only the pieces.
 */
#include "engines/true_shape/nesting_layout.h"

#include <pugixml.hpp>

t_nesting_layout::t_nesting_layout()
    : pieces(nullptr), piece_count(0), sheet_index(-1), used_area(0) {}

t_nesting_layout::t_nesting_layout(const t_nesting_layout& other) : t_nesting_layout() {
  copy_from(other);
}

t_nesting_layout& t_nesting_layout::operator=(const t_nesting_layout& other) {
  if (this != &other) {
    clear();
    copy_from(other);
  }
  return *this;
}

t_nesting_layout::~t_nesting_layout() { clear(); }

void t_nesting_layout::allocate_pieces() {
  // Frees any earlier array first, so a second call leaks nothing; piece_count must already hold
  // the wanted size.
  delete[] pieces;
  pieces = piece_count > 0 ? new t_nesting_piece[piece_count] : nullptr;
  used_area = 0;
}

void t_nesting_layout::clear() {
  delete[] pieces;
  pieces = nullptr;
  piece_count = 0;
}

void t_nesting_layout::copy_from(const t_nesting_layout& other) {
  piece_count = other.piece_count;
  // copy_from only runs on an empty layout (fresh from the delegating constructor, or after
  // clear), so overwriting pieces here drops nothing.
  pieces = nullptr;
  if (other.pieces && other.piece_count > 0) {
    pieces = new t_nesting_piece[other.piece_count];
    for (int32_t j = 0; j < other.piece_count; j++) pieces[j] = other.pieces[j];
  } else {
    piece_count = 0;
  }
  sheet_index = other.sheet_index;
  used_area = other.used_area;
}

bool t_nesting_layout::write_xml(pugi::xml_node node) const {
  pugi::xml_node list = node.append_child("pieces");
  for (int32_t j = 0; pieces && j < piece_count; j++) {
    pieces[j].write_xml(list.append_child("piece"));
  }
  return true;
}
