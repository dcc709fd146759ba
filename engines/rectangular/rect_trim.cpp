#include "engines/rectangular/rect_trim.h"

#include "engines/rectangular/rect_xml_values.h"

void t_rect_trim::assign(const t_rect_trim& other) {
  if (this == &other) return;
  *this = other;
}

void t_rect_trim::set_all(int32_t value) {
  top_thick = left_thick = bottom_thick = right_thick = value;
}

bool t_rect_trim::operator==(const t_rect_trim& other) const {
  return top_thick == other.top_thick && left_thick == other.left_thick &&
         bottom_thick == other.bottom_thick && right_thick == other.right_thick;
}

bool t_rect_trim::is_zero() const {
  return top_thick == 0 && left_thick == 0 && bottom_thick == 0 && right_thick == 0;
}

bool t_rect_trim::write_xml(pugi::xml_node element) const {
  append_rect_int_child(element, "top_thick", top_thick);
  append_rect_int_child(element, "left_thick", left_thick);
  append_rect_int_child(element, "bottom_thick", bottom_thick);
  append_rect_int_child(element, "right_thick", right_thick);
  return true;
}

bool t_rect_trim::read_xml(pugi::xml_node element) {
  // A missing child reads as an empty text, which atoi turns into 0.
  top_thick = read_rect_int_child(element.child("top_thick"));
  left_thick = read_rect_int_child(element.child("left_thick"));
  bottom_thick = read_rect_int_child(element.child("bottom_thick"));
  right_thick = read_rect_int_child(element.child("right_thick"));
  return true;
}
