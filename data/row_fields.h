// What the field tables of the part and stock rows share: the groups that name the three
// row writers, and the shape reference, which a row holds in elements of its own.
#pragma once
#include <pugixml.hpp>

#include "data/field_table.h"

// The row writers that write a field; a field of no group is written by all three.
enum : unsigned {
  k_rectangular_row = 1u,
  k_true_shape_row = 2u,
  k_linear_row = 4u,
};

// `filename` and `shape` straight inside the row, written by the true-shape writer when the
// record has a shape; every row is read for it, so a row without one gives no shape.
template <class t_record>
constexpr t_field<t_record> shape_reference_field() {
  auto field = in_row_field<t_record>(
      "shape",
      [](const t_record& record, pugi::xml_node row) {
        return record.shape_reference.write_xml(row);
      },
      [](t_record& record, pugi::xml_node row) {
        // Its answer is not wanted: a row without a shape is a row like any other.
        record.shape_reference.read_xml(row);
        return true;
      });
  field = written_when(
      field, +[](const t_record& record) { return record.has_shape(); });
  return in_group(field, k_true_shape_row);
}

// Sizes are written by every writer; the reader takes them with read_row_sizes
// (data/parts.h), which knows the older `height` and the shape's box.
template <class t_record>
constexpr t_field<t_record> row_size_field(const char* key, t_fraction t_record::*member) {
  return write_only(size_field(key, member, 0, 0));
}
