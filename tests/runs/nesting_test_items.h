// Free shapes for the true-shape pass's tests, and a look at what the nesting component
// was given: the project's finish callback is wrapped so that the component's input is
// read while the run's result exists (the component frees its input after the run).
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

// A polygon contour through the points, counter-clockwise as given; arcs lists
// (edge, centre x, centre y, direction) for the edges that are arcs.
struct ArcEdge {
  int edge;
  double center_x;
  double center_y;
  int direction;
};

inline t_simple_shape* polygon_contour(const std::vector<std::pair<double, double>>& points,
                                       const std::vector<ArcEdge>& arcs = {}) {
  const int n = static_cast<int>(points.size());
  t_polygon* polygon = new t_polygon(n);
  for (int i = 0; i < n; ++i) polygon->vertices[i] = t_vertex(points[i].first, points[i].second, i);
  for (const ArcEdge& arc : arcs)
    polygon->arcs[arc.edge].set_from_points(
        arc.direction, t_point(arc.center_x, arc.center_y), polygon->vertices[arc.edge].point(),
        polygon->vertices[(arc.edge + 1) % n].point(), arc.edge, 1e-6);
  polygon->update_bounding_box();
  polygon->compute_area();
  t_simple_shape* shape = new t_simple_shape(polygon);
  shape->update_bounding_box();
  return shape;
}

inline t_simple_shape* circle_contour(double x, double y, double r) {
  t_simple_shape* shape = new t_simple_shape(new t_circle(x, y, r));
  shape->circle->compute_area();
  shape->circle->update_bounding_box();
  shape->update_bounding_box();
  return shape;
}

// Gives the item a shape of that outline and holes; its sizes become the outline's box.
template <typename t_item>
void shape_item(t_item& item, t_simple_shape* outline, std::vector<t_simple_shape*> holes = {}) {
  t_shape* shape = new t_shape();
  delete shape->main_shape;
  shape->main_shape = outline;
  for (t_simple_shape* hole : holes) shape->append_hole(hole);
  delete item.shape_reference.shape;
  item.shape_reference.shape = shape;
  item.length = outline->box.L;
  item.width = outline->box.W;
}

// An L-shaped outline, 20 x 20 with a 10 x 10 corner cut away: never a rectangle.
inline t_simple_shape* l_contour() {
  return polygon_contour({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
}

// What the component held for one part unit or one sheet unit.
struct NestedContour {
  uint8_t type = 0;
  int32_t vertex_count = 0;
  double center_x = 0, center_y = 0, radius = 0;
  int32_t hole_count = 0;
  int64_t user_data = -1;
  std::vector<std::pair<double, double>> vertices;
  std::vector<int64_t> vertex_data;
  std::vector<uint8_t> arcs;
};

struct NestedHole {
  uint8_t is_circle = 0;
  int32_t vertex_count = 0;
  double center_x = 0, center_y = 0, radius = 0;
  int64_t user_data = -1;
  uint8_t allow_fill = 9;
};

struct NestedPart {
  NestedContour contour;
  double rotation_step = -1;
  uint8_t allow_mirror = 9;
  std::vector<double> angles;  // the first four rotation slots
  std::vector<NestedHole> holes;
};

struct NestedInput {
  int runs = 0;
  std::vector<std::vector<NestedPart>> parts;  // per run
  std::vector<std::vector<NestedContour>> sheets;
};

// Records the component's input in every finish callback, then lets the project read the
// results as usual.
class InputRecorder {
 public:
  explicit InputRecorder(t_project& project) : project_(project) {
    project.true_shape_engine->on_finish = {&InputRecorder::on_finish, this};
  }
  NestedInput input;

 private:
  t_project& project_;

  static void on_finish(void* user_data) {
    InputRecorder* self = static_cast<InputRecorder*>(user_data);
    self->record();
    t_project::on_true_shape_finished(&self->project_);
  }

  void record() {
    const t_true_shape_component& c = *project_.true_shape_engine;
    ++input.runs;
    input.parts.emplace_back();
    int32_t n = 0;
    c.get_number_of_parts(n);
    for (int32_t k = 0; k < n; ++k) {
      NestedPart part;
      NestedContour& o = part.contour;
      double rcx = 0, rcy = 0;
      c.get_part(k, o.type, o.vertex_count, o.center_x, o.center_y, o.radius, o.hole_count,
                 part.rotation_step, rcx, rcy, part.allow_mirror, o.user_data);
      for (int32_t j = 0; j < o.vertex_count; ++j) {
        double x = 0, y = 0, cx = 0, cy = 0;
        int64_t data = -1;
        uint8_t is_arc = 0, direction = 0;
        c.get_part_vertex(k, j, x, y, data);
        int64_t arc_data = -1;
        c.get_part_vertex_arc(k, j, is_arc, cx, cy, direction, arc_data);
        o.vertices.push_back({x, y});
        o.vertex_data.push_back(data);
        o.arcs.push_back(is_arc);
      }
      for (int32_t t = 0; t < 4; ++t) {
        double angle = 0;
        c.get_part_rotation(k, t, angle);
        part.angles.push_back(angle);
      }
      for (int32_t h = 0; h < o.hole_count; ++h) {
        NestedHole hole;
        c.get_part_hole(k, h, hole.is_circle, hole.vertex_count, hole.center_x, hole.center_y,
                        hole.radius, hole.user_data, hole.allow_fill);
        part.holes.push_back(hole);
      }
      input.parts.back().push_back(part);
    }
    input.sheets.emplace_back();
    c.get_number_of_sheets(n);
    for (int32_t k = 0; k < n; ++k) {
      NestedContour o;
      double trim = 0;
      int32_t priority = 0;
      c.get_sheet(k, o.type, o.vertex_count, o.center_x, o.center_y, o.radius, o.hole_count, trim,
                  priority, o.user_data);
      for (int32_t j = 0; j < o.vertex_count; ++j) {
        double x = 0, y = 0;
        int64_t data = -1;
        c.get_sheet_vertex(k, j, x, y, data);
        o.vertices.push_back({x, y});
        o.vertex_data.push_back(data);
      }
      input.sheets.back().push_back(o);
    }
  }
};
