/*
 * Gives the part record its defaults, equality test and XML export, and gives the owning part list
 * its allocation and copying. Every resize clears first, so a list's old contents never survive a
 * resize, and copying goes through resize. Reading rows back builds only default parts, sized by
 * counting the rows.
 */
#include "engines/rectangular/rect_part.h"

#include <new>

#include <pugixml.hpp>

#include "core/xml_values.h"

// allow_rotation 255 is nonzero, so a default part may be turned.
t_rect_part::t_rect_part()
    : length(0),
      width(0),
      allow_rotation(255),
      pre_rotated(0),
      index(0),
      user_id(0),
      fitting_stock_count(0),
      grain(kRectNoGrain) {}

// A member-wise copy; every field is a plain value.
void t_rect_part::assign(const t_rect_part& other) {
  if (this == &other) return;
  *this = other;
}

bool t_rect_part::operator==(const t_rect_part& other) const {
  // index, user_id, pre_rotated and fitting_stock_count are left out, so parts at different
  // positions still compare equal and group as one type.
  return length == other.length && width == other.width && allow_rotation == other.allow_rotation &&
         grain == other.grain;
}

bool t_rect_part::write_xml(pugi::xml_node row) const {
  append_int_value(row, "length", length);
  append_int_value(row, "width", width);
  // Printed as signed bytes, so "no grain" and "rotation allowed" read -1.
  append_int_value(row, "grain", static_cast<int8_t>(grain));
  append_int_value(row, "allow_rotation", static_cast<int8_t>(allow_rotation));
  // Keeps the low 32 bits of the 64-bit id, as in the piece export.
  append_int_value(row, "id", static_cast<int32_t>(static_cast<uint32_t>(user_id)));
  return true;
}

bool t_rect_part::read_xml(pugi::xml_node) { return true; }

t_rect_part_list::t_rect_part_list(const t_rect_part_list& other) : items(nullptr), count(0) {
  *this = other;
}

t_rect_part_list& t_rect_part_list::operator=(const t_rect_part_list& other) {
  if (this == &other) return *this;
  if (!other.items) {
    // A list whose array was released copies as one: no array, the same count.
    clear();
    count = other.count;
    return *this;
  }
  // When resize cannot make the array, the target is left empty and is still returned.
  if (resize(other.count)) {
    for (int32_t i = 0; i < count; i++) items[i] = other.items[i];
  }
  return *this;
}

bool t_rect_part_list::resize(int32_t n) {
  // Clearing first throws away the old contents even when n equals the current count.
  clear();
  if (n <= 0) return true;
  // nothrow new returns null instead of throwing, which is what lets resize report false.
  items = new (std::nothrow) t_rect_part[n];
  if (!items) return false;
  count = n;
  return true;
}

void t_rect_part_list::clear() {
  release_items();
  count = 0;
}

void t_rect_part_list::release_items() {
  delete[] items;
  items = nullptr;
}

bool write_rect_parts_xml(const t_rect_part_list& parts, pugi::xml_node element) {
  // A list with a released array writes no rows, even when its count is nonzero.
  if (!parts.items) return true;
  for (int32_t i = 0; i < parts.count; i++) parts.items[i].write_xml(element.append_child("row"));
  return true;
}

bool read_rect_parts_xml(t_rect_part_list& parts, pugi::xml_node element) {
  int32_t rows = 0;
  // Rows are counted first so the array is made once, at its final size.
  for (pugi::xml_node row = element.child("row"); row; row = row.next_sibling("row")) rows++;
  if (!parts.resize(rows)) return false;
  int32_t i = 0;
  for (pugi::xml_node row = element.child("row"); row && i < parts.count;
       row = row.next_sibling("row"), i++) {
    parts.items[i].read_xml(row);
  }
  return true;
}
