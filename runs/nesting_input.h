// How parts and stock items of a project are described to the nesting component: a free
// shape with its outline, arcs and holes, or the rectangle of its length and width.
#pragma once
#include <cstdint>

class t_part;
class t_stock_item;
class t_true_shape_component;

struct t_nesting_part_options {
  // A part's holes take other parts only when this is set.
  uint8_t allow_part_in_part = 0;
  // The part's own list of allowed angles, when it has one; otherwise its rotation step.
  bool use_rotation_table = true;
  int64_t user_data = 0;
};

// Describes part unit k. A part without a shape goes as the rectangle (0, 0), (length, 0),
// (length, width), (0, width); a shape without an outline goes as an outline of no
// vertices, which the component never places.
void load_nesting_part(t_true_shape_component& component, int32_t k, const t_part& part,
                       const t_nesting_part_options& options);

struct t_nesting_sheet_options {
  int64_t user_data = 0;
  // User data of every outline vertex and arc, and of every hole.
  int64_t vertex_user_data = 0;
  int64_t hole_user_data = 0;
  // Rectangle corners and hole vertices carry their number as user data; the preview
  // gives them 0.
  bool number_vertices = true;
};

// Describes sheet unit k: a rectangular item as the rectangle of its length and width,
// whether or not it has a shape, any other by its shape.
void load_nesting_sheet(t_true_shape_component& component, int32_t k, const t_stock_item& item,
                        const t_nesting_sheet_options& options);
