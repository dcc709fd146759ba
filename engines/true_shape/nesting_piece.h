// One part placed on a sheet: its shape, holes and orientation in sheet coordinates.
#pragma once
#include <cstdint>

#include "core/circle.h"
#include "core/hole.h"
#include "core/point.h"
#include "core/polygon.h"

namespace pugi {
class xml_node;
}

class t_nesting_piece {
 public:
  uint8_t type;        // the part's: 0 polygon, 1 circle
  t_polygon* polygon;  // the placed contour of a polygon piece
  t_circle* circle;    // the placed circle of a circle piece
  t_hole* holes;       // num_holes placed holes
  int32_t num_holes;
  t_polygon* second_polygon;  // a second shape; the engine leaves it empty
  t_circle* second_circle;
  uint8_t mirrored;
  int32_t rotation_index;   // the part's kept rotation
  int32_t index;            // the part's index
  int64_t UserDefinedData;  // the part's
  // The translation that puts the part's turned shape in place on the sheet.
  double offset_x;
  double offset_y;
  t_point second_offset;  // the engine leaves it (0, 0)

  t_nesting_piece();
  t_nesting_piece(const t_nesting_piece& other);
  t_nesting_piece& operator=(const t_nesting_piece& other);
  ~t_nesting_piece();

  // Frees the shapes and the holes; every number 0.
  void clear();
  bool write_xml(pugi::xml_node node) const;

 private:
  void copy_from(const t_nesting_piece& other);
};
