/*
 * Gives the four edge thicknesses of t_rect_trim their copy, equality and all-zero tests and their
 * XML form. That form is one integer child per edge, under the element passed in. read_xml reads
 * the same four child names that write_xml writes.
 */
#include "engines/rectangular/rect_trim.h"

#include <pugixml.hpp>

#include "core/xml_values.h"

void t_rect_trim::assign(const t_rect_trim& other) {
  if (this == &other) return;
  *this = other;
}

void t_rect_trim::set_all(int32_t value) {
  top_thick = left_thick = bottom_thick = right_thick = value;
}

// All four edges must match. A trim of 5 on top only differs from one of 5 on the left only.
bool t_rect_trim::operator==(const t_rect_trim& other) const {
  return top_thick == other.top_thick && left_thick == other.left_thick &&
         bottom_thick == other.bottom_thick && right_thick == other.right_thick;
}

bool t_rect_trim::is_zero() const {
  return top_thick == 0 && left_thick == 0 && bottom_thick == 0 && right_thick == 0;
}

bool t_rect_trim::write_xml(pugi::xml_node element) const {
  append_int_value(element, "top_thick", top_thick);
  append_int_value(element, "left_thick", left_thick);
  append_int_value(element, "bottom_thick", bottom_thick);
  append_int_value(element, "right_thick", right_thick);
  return true;
}

// Every field is overwritten, so no earlier value survives a read. The result is always true.
bool t_rect_trim::read_xml(pugi::xml_node element) {
  top_thick = read_int_value(element, "top_thick", 0);
  left_thick = read_int_value(element, "left_thick", 0);
  bottom_thick = read_int_value(element, "bottom_thick", 0);
  right_thick = read_int_value(element, "right_thick", 0);
  return true;
}
