// A free shape, an outer contour with any number of hole contours, and the optional shape
// of a part or stock item together with the file it came from.
#pragma once
#include <cstdio>

#include "core/list.h"
#include "core/simple_shape.h"
#include "core/text.h"

namespace pugi {
class xml_node;
}

class t_shape {
 public:
  // Owned. A new shape has an empty element; one read without `main_shape` has none.
  t_simple_shape* main_shape;
  // Owned with its t_simple_shape* items. A new shape has an empty list; one read
  // without `holes` has none. Every operation treats no list as an empty one.
  t_list* holes;

  t_shape();
  t_shape(const t_shape& other);
  t_shape& operator=(const t_shape& other);
  ~t_shape();

  // Deletes the main shape, every hole and the list, leaving neither.
  void clear();
  // With the fixed tolerance 1e-6; two shapes without main shape are equal.
  bool equals(const t_shape& other) const;
  bool has_holes() const;
  int hole_count() const;
  // Takes ownership of the element, making the list when there is none.
  void append_hole(t_simple_shape* hole);
  void update_bounding_boxes();
  void update_arcs(double eps);

  bool write_xml(pugi::xml_node element) const;
  bool read_xml(pugi::xml_node element);
  void print(FILE* file) const;
  // false when the file ends before the holes it announces; the holes read are kept.
  bool read_text(FILE* file);

  // The contour with the largest box becomes the main shape, the others its holes; *out
  // is null when no contour has a box of positive area. items is a list of
  // t_contour_set_item*; the conversion lives beside the contour set (contour_set.cpp),
  // so that shapes know nothing of the editor's items.
  static bool from_contours(const t_list& items, t_shape** out);
};

class t_shape_reference {
 public:
  t_shape* shape;  // owned, null when the item has no shape
  t_string filename;

  t_shape_reference();
  t_shape_reference(const t_shape_reference& other);
  t_shape_reference& operator=(const t_shape_reference& other);
  ~t_shape_reference();

  // Shapes compared with t_shape::equals; the file name is not compared.
  bool operator==(const t_shape_reference& other) const;
  bool operator!=(const t_shape_reference& other) const { return !(*this == other); }

  // Writes `filename` and `shape` straight into the row element of the item.
  bool write_xml(pugi::xml_node element) const;
  // false, and no shape, when the row has no `shape` child.
  bool read_xml(pugi::xml_node element);
};
