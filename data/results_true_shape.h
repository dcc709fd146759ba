// The answer of the true-shape (free-shape nesting) pass: a t_true_shape_sheet is one
// nested layout on one sheet, cut `quantity` times, with the sheet's outline and holes and
// the pieces placed on it; a t_true_shape_piece is one part as placed (after rotation,
// mirroring and offset). The nesting engine works in floating point, so these records
// hold doubles, not t_fraction.
#pragma once
#include <cstdint>

#include "core/hole.h"
#include "core/list.h"
#include "core/simple_shape.h"
#include "core/text.h"

namespace pugi {
class xml_node;
}
class t_part;
class t_parts;
class t_stock;
class t_stock_item;

class t_true_shape_piece {
 public:
  t_simple_shape main_shape;  // outline as placed on the sheet
  double rotated_angle;       // degrees
  int8_t mirrored;
  t_string label;
  t_string customer;
  double rotation_step;       // degrees
  int32_t color;              // 0xRRGGBB
  int32_t inside_other_part;  // pieces of the sheet in one of whose holes this one lies
  double offset_x;
  double offset_y;
  t_hole* holes;  // owned, made at once
  int32_t num_holes;
  int32_t index;  // position of the part in the project's parts list

  t_true_shape_piece();
  t_true_shape_piece(const t_true_shape_piece& other);
  t_true_shape_piece& operator=(const t_true_shape_piece& other);
  ~t_true_shape_piece();

  // Empties the outline and deletes the holes.
  void clear();

  // False (part untouched) when index is outside the list.
  bool get_part(t_part& part, const t_parts& parts) const;
  bool comes_from_part(const t_part& part, const t_parts& parts) const;
  bool same_layout(const t_true_shape_piece& other, double tolerance) const;
  // Moves the outline and every hole; the offsets stay.
  void translate(double dx, double dy);
  void rotate(const t_point& rotation_center, double degrees);
  // The contour (t_simple_shape*) with the largest box becomes the outline, every other
  // one a hole; nothing happens when no box has an area.
  bool set_from_contours(t_list& contours);

  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};

class t_true_shape_sheet {
 public:
  double area_covered;         // share of the net area covered, as the engine reports it
  t_true_shape_piece* pieces;  // owned, made at once
  int32_t num_pieces;
  int32_t piece_capacity;  // used by reset_pieces only
  int32_t quantity;
  t_simple_shape main_shape;
  t_hole* holes;  // owned, made at once
  int32_t num_holes;
  t_string material;
  t_string label;
  double trim;    // margin kept free along the outline
  int32_t index;  // position of the stock item in the project's stock list
  double solution_cost;
  int32_t priority;

  t_true_shape_sheet();
  t_true_shape_sheet(const t_true_shape_sheet&) = delete;
  t_true_shape_sheet& operator=(const t_true_shape_sheet&) = delete;
  ~t_true_shape_sheet();

  void clear();
  // Same outline, holes and pieces (in the same order) within the tolerance.
  bool same_layout(const t_true_shape_sheet& other, double tolerance) const;
  // False (item untouched) when index is outside the list.
  bool get_stock_item(t_stock_item& item, const t_stock& stock) const;
  void count_parts_inside_holes(double tolerance);
  // A fresh array of piece_capacity default pieces; quantity becomes 1.
  void reset_pieces();

  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};
