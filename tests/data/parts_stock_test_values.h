// Shared values of the parts, stock and parts-file tests: sizes from text, shapes, and
// records with every field set away from its default.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/fraction.h"
#include "core/shape.h"
#include "data/parts.h"
#include "data/stock.h"

inline t_fraction size_of(const char* text) {
  t_fraction value;
  EXPECT_TRUE(value.from_text(text)) << text;
  return value;
}

inline std::string text_of(const t_fraction& value) {
  char text[k_fraction_text_size];
  value.write_text(text);
  return text;
}

// A polygon shape from four corners, optionally with its first edge an arc and a hole.
inline t_shape* make_quad_shape(double x0, double y0, double x1, double y1, double x2, double y2,
                                double x3, double y3, bool first_edge_arc = false,
                                bool with_hole = false) {
  t_shape* shape = new t_shape;
  shape->main_shape->polygon = new t_polygon(t_vertex(x0, y0, 0), t_vertex(x1, y1, 0),
                                             t_vertex(x2, y2, 0), t_vertex(x3, y3, 0));
  if (first_edge_arc) shape->main_shape->polygon->arcs[0].is_arc = 1;
  shape->main_shape->polygon->compute_area();
  shape->main_shape->update_bounding_box();
  if (with_hole) {
    t_simple_shape* hole = new t_simple_shape(new t_circle(5, 5, 1));
    hole->update_bounding_box();
    shape->append_hole(hole);
  }
  return shape;
}

inline t_shape* make_rectangle_shape(double length, double width) {
  return make_quad_shape(0, 0, length, 0, length, width, 0, width);
}

inline t_shape* make_circle_shape(double radius) {
  t_shape* shape = new t_shape;
  shape->main_shape->circle = new t_circle(0, 0, radius);
  shape->main_shape->update_bounding_box();
  return shape;
}

// A part with every field the writers and readers carry set away from its default.
inline t_part rich_part() {
  t_part part;
  part.length = size_of("1200 3/16");
  part.width = size_of("35.5");
  part.quantity = 7;
  part.grain = 1;
  part.allow_rotation = 0;
  part.label = "Rail A";
  part.row_index = 4;
  part.id = 42;
  part.material = "Alu 40x40";
  part.use_it = 0;
  part.customer = "Ødegaard & Co";
  part.edge_band = t_edge_band_sides("ABS", "", "PVC 2", "x");
  part.edge_band.top_thick = size_of("0 1/16");
  part.angle_1 = 45;
  part.angle_2 = 67.5;
  part.grinding = t_grinding(size_of("1"), size_of("0 1/8"), size_of("2.5"), size_of("0"));
  part.rotation_step = 22.5;
  const double table[] = {0, 90, 180.5, 270};
  part.set_rotation_table(table, 4);
  part.allow_mirror = 1;
  part.color = 0x12AB34;
  part.utilized_in_optimization = 1;
  return part;
}

// A linear part with the fields the linear row writer carries set away from their defaults.
inline t_part rail_part() {
  t_part rail;
  rail.length = size_of("1500 3/16");
  rail.quantity = 4;
  rail.label = "Rail";
  rail.material = "Alu";
  rail.customer = "Ann";
  rail.angle_1 = 45;
  rail.color = 0x112233;
  rail.id = 7;
  return rail;
}

inline t_stock_item rich_stock_item() {
  t_stock_item item;
  item.length = size_of("6000 1/2");
  item.width = size_of("0");
  item.quantity = 12;
  item.grain = 2;
  item.label = "Rack 3";
  item.id = 9;
  item.row_index = 3;
  item.material = "Steel S235";
  item.price = 12.75;
  item.trim = t_trim(size_of("1"), size_of("5"), size_of("0 3/8"), size_of("2.5"));
  item.priority = 2;
  item.use_it = 0;
  return item;
}
