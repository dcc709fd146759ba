/*
 * Manages the lifetime of a placed piece. The piece owns its shapes and holes. Copying builds deep
 * copies through copy_owned and copy_array. clear frees every owned pointer and zeroes every
 * number. write_xml appends the placed shape, offsets, orientation and holes to an XML node.
 */
#include "engines/true_shape/nesting_piece.h"

#include <pugixml.hpp>

#include "core/xml_values.h"
#include "engines/true_shape/nesting_record_copies.h"

t_nesting_piece::t_nesting_piece()
    : type(0),
      polygon(nullptr),
      circle(nullptr),
      holes(nullptr),
      num_holes(0),
      second_polygon(nullptr),
      second_circle(nullptr),
      mirrored(0),
      rotation_index(0),
      index(0),
      UserDefinedData(0),
      offset_x(0),
      offset_y(0) {}

// Delegating to the default constructor nulls every pointer before copy_from fills them.
t_nesting_piece::t_nesting_piece(const t_nesting_piece& other) : t_nesting_piece() {
  copy_from(other);
}

t_nesting_piece& t_nesting_piece::operator=(const t_nesting_piece& other) {
  if (this != &other) {
    // clear frees the current shapes before the copy. The self-check keeps the source from being
    // freed before it is read.
    clear();
    copy_from(other);
  }
  return *this;
}

t_nesting_piece::~t_nesting_piece() { clear(); }

void t_nesting_piece::clear() {
  delete polygon;
  delete circle;
  delete[] holes;
  delete second_polygon;
  delete second_circle;
  polygon = nullptr;
  circle = nullptr;
  holes = nullptr;
  second_polygon = nullptr;
  second_circle = nullptr;
  type = 0;
  num_holes = 0;
  mirrored = 0;
  rotation_index = 0;
  index = 0;
  UserDefinedData = 0;
  offset_x = 0;
  offset_y = 0;
  second_offset.set(0, 0);
}

void t_nesting_piece::copy_from(const t_nesting_piece& other) {
  type = other.type;
  polygon = copy_owned(other.polygon);
  circle = copy_owned(other.circle);
  holes = copy_array(other.holes, other.num_holes);
  // copy_array returns null when there are no holes or a non-positive count, so num_holes becomes
  // 0 and stays in step with the array.
  num_holes = holes ? other.num_holes : 0;
  second_polygon = copy_owned(other.second_polygon);
  second_circle = copy_owned(other.second_circle);
  mirrored = other.mirrored;
  rotation_index = other.rotation_index;
  index = other.index;
  UserDefinedData = other.UserDefinedData;
  offset_x = other.offset_x;
  offset_y = other.offset_y;
  second_offset = other.second_offset;
}

bool t_nesting_piece::write_xml(pugi::xml_node node) const {
  pugi::xml_node main_shape = node.append_child("main_shape");
  // A piece whose shape pointer is null still gets an empty main_shape element.
  if (type == 1) {
    if (circle) circle->write_xml(main_shape.append_child("circle"));
  } else if (polygon) {
    polygon->write_xml(main_shape.append_child("polygon"));
  }
  append_double_value(node, "offset_x", offset_x);
  append_double_value(node, "offset_y", offset_y);
  append_int_value(node, "rotation_index", rotation_index);
  append_int_value(node, "mirrored", mirrored);
  append_int_value(node, "index", index);
  pugi::xml_node hole_list = node.append_child("holes");
  // The count is written even when holes is null; no hole elements follow in that case.
  append_int_value(hole_list, "count", num_holes);
  for (int32_t h = 0; holes && h < num_holes; h++) {
    holes[h].shape.write_xml(hole_list.append_child("hole"));
  }
  return true;
}
