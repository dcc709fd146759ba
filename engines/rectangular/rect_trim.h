// The edge trims of a stock sheet: material given up along each of its four edges.
#pragma once
#include <cstdint>

namespace pugi {
class xml_node;
}

class t_rect_trim {
 public:
  int32_t top_thick;
  int32_t left_thick;
  int32_t bottom_thick;
  int32_t right_thick;

  t_rect_trim() : top_thick(0), left_thick(0), bottom_thick(0), right_thick(0) {}
  t_rect_trim(int32_t top, int32_t left, int32_t bottom, int32_t right)
      : top_thick(top), left_thick(left), bottom_thick(bottom), right_thick(right) {}

  void assign(const t_rect_trim& other);
  void set_all(int32_t value);
  bool operator==(const t_rect_trim& other) const;
  bool operator!=(const t_rect_trim& other) const { return !(*this == other); }
  bool is_zero() const;

  bool write_xml(pugi::xml_node element) const;
  // A missing child gives 0.
  bool read_xml(pugi::xml_node element);
};
