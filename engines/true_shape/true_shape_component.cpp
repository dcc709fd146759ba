/*
 * Wraps one nesting optimizer behind flat setters and getters: parts and sheets are described
 * field by field, a run is started, and prepared shapes, counters and results are read back. Input
 * is built in a fixed order: the part or sheet count first, then each item's shape and hole count,
 * then its outline vertices and arcs, then each hole's contour and vertices. Each step allocates
 * what the next one writes into, so a step taken too early finds nothing and does nothing. Most
 * setters are ignored while a run is active. Every index is range-checked, and out-of-range calls
 * leave their outputs untouched.
 */
#include "engines/true_shape/true_shape_component.h"

#include <cmath>
#include <cstring>
#include <new>

#include <pugixml.hpp>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/tolerance.h"
#include "core/xml_values.h"

// The version text is zeroed over the whole buffer and then filled; save_xml writes it as the
// document's version value.
t_true_shape_component::t_true_shape_component() {
  std::memset(version, 0, sizeof version);
  std::strcpy(version, "2020.10.30.0");
}

// Parameters ------------------------------------------------------------------------------

void t_true_shape_component::set_optimization_level(int32_t value) {
  // Changes are dropped while a run is active, so a run keeps one set of parameters throughout.
  // Zero and negative levels become 1: -5 gives 1, and 3 stays 3.
  if (!is_idle()) return;
  optimizer.parameters.optimization_level = value <= 0 ? 1 : value;
}

void t_true_shape_component::set_precision(double value) {
  // Not a number or infinite would make every comparison of the run meaningless: such a
  // value counts as too small, like any other unusable precision.
  if (!std::isfinite(value) || compare_with_tolerance(value, 1e-8, 0) <= 0) value = 1e-6;
  // There is no idle check here, unlike most setters. Any value not above 1e-8 becomes 1e-6: 1e-9
  // gives 1e-6, and 1e-4 is kept. set_part later uses this value as the tolerance when it judges
  // whether a rotation step is zero.
  optimizer.parameters.precision = value;
}

void t_true_shape_component::set_cutter_diameter(double value) {
  if (!is_idle()) return;
  optimizer.parameters.cutter_diameter = value;
}

void t_true_shape_component::set_rotation_center(uint8_t value) {
  if (!is_idle()) return;
  // Only 0 and 1 are stored: any larger value becomes 1.
  optimizer.parameters.rotation_center = static_cast<int8_t>(value > 1 ? 1 : value);
}

void t_true_shape_component::set_resolution(double value) {
  if (!is_idle()) return;
  // The raster band height divides extents into row counts; only a finite positive
  // height can do that.
  optimizer.parameters.resolution = std::isfinite(value) && value > 0 ? value : 1.0;
}

void t_true_shape_component::set_starting_corner(uint8_t value) {
  if (!is_idle()) return;
  // An out-of-range corner falls back to 0 rather than being clamped: 7 gives 0. Together with the
  // starting direction, the stored value picks a row of the starting-corner transform table.
  optimizer.parameters.starting_corner = static_cast<int8_t>(value > 3 ? 0 : value);
}

void t_true_shape_component::set_starting_direction(uint8_t value) {
  if (!is_idle()) return;
  // Unlike the corner, the direction is clamped: any value above 1 becomes 1.
  optimizer.parameters.starting_direction = static_cast<int8_t>(value > 1 ? 1 : value);
}

void t_true_shape_component::set_cutter_type(uint8_t value) {
  if (!is_idle()) return;
  // Any value other than 0 or 1 is ignored, and the previous cutter type is kept.
  if (value == 0 || value == 1) optimizer.parameters.cutter_type = static_cast<int8_t>(value);
}

// Neither the seed nor the thread count is checked against idleness or range; both are stored as
// given.
void t_true_shape_component::set_random_seed(int32_t value) {
  optimizer.parameters.random_seed = value;
}

void t_true_shape_component::set_num_threads(int32_t value) {
  optimizer.parameters.num_threads = value;
}

void t_true_shape_component::get_optimization_level(int32_t& value) const {
  value = optimizer.parameters.optimization_level;
}

void t_true_shape_component::get_precision(double& value) const {
  value = optimizer.parameters.precision;
}

double t_true_shape_component::get_precision() const { return optimizer.parameters.precision; }

void t_true_shape_component::get_cutter_diameter(double& value) const {
  value = optimizer.parameters.cutter_diameter;
}

void t_true_shape_component::get_rotation_center(int8_t& value) const {
  value = optimizer.parameters.rotation_center;
}

int8_t t_true_shape_component::get_rotation_center() const {
  return optimizer.parameters.rotation_center;
}

void t_true_shape_component::get_resolution(double& value) const {
  value = optimizer.parameters.resolution;
}

void t_true_shape_component::get_starting_corner(int8_t& value) const {
  value = optimizer.parameters.starting_corner;
}

void t_true_shape_component::get_starting_direction(int8_t& value) const {
  value = optimizer.parameters.starting_direction;
}

void t_true_shape_component::get_cutter_type(int8_t& value) const {
  value = optimizer.parameters.cutter_type;
}

void t_true_shape_component::get_random_seed(int32_t& value) const {
  value = optimizer.parameters.random_seed;
}

void t_true_shape_component::get_num_threads(int32_t& value) const {
  value = optimizer.parameters.num_threads;
}

// Input helpers ---------------------------------------------------------------------------

t_nesting_part* t_true_shape_component::input_part(int32_t index) const {
  const t_nesting_part_list& parts = optimizer.parts;
  // Every part accessor goes through this check, which is why a bad index turns each setter into a
  // no-op and leaves each getter's outputs unwritten. It yields a mutable part from a const method
  // because the list reaches its parts through a pointer.
  if (!parts.parts || index < 0 || index >= parts.count) return nullptr;
  return &parts.parts[index];
}

t_nesting_sheet* t_true_shape_component::input_sheet(int32_t index) const {
  const t_nesting_sheet_list& sheets = optimizer.sheets;
  if (!sheets.sheets || index < 0 || index >= sheets.count) return nullptr;
  return &sheets.sheets[index];
}

namespace {

// Rotation candidates of a part: count entries, k x step (all 0 for a step of 0).
struct t_rotation_plan {
  // Only when this is true does build_part allocate an angle array. It stays false for types other
  // than polygon and circle.
  bool has_rotations = false;
  int32_t count = 0;
  double step = 0;
};

// A step below a tenth of a degree would ask for millions of candidates, each a polygon
// copy compared with every kept one: the candidates are capped at one per 0.1 degree.
constexpr int32_t kMostRotationCandidates = 3600;

// The stepped candidates: trunc(360 / step) of them, at least the single angle 0 (a step
// above a full turn), at most kMostRotationCandidates spread over the full turn; the
// single angle 0 when the step is not above 0. False for a step that is not a number.
bool plan_stepped_rotations(double step, double precision, t_rotation_plan& plan) {
  // Worked cases: a step of 90 gives 4 angles (0, 90, 180, 270). A step of 0.05 gives trunc(7200),
  // which exceeds the cap, so 3600 angles 0.1 apart. A step of 400 gives trunc(0.9) = 0, so one
  // angle. A NaN step returns false before the plan is touched.
  if (std::isnan(step)) return false;
  plan.has_rotations = true;
  // The precision serves as the tolerance here, so a step within precision of zero, or a negative
  // one, yields the single angle 0.
  if (compare_with_tolerance(step, 0, precision) > 0) {
    const double count = std::trunc(360.0 / step);
    if (count < 1) {
      plan.count = 1;
      // The step is stored, but with one candidate only k = 0 is used, so the angle is 0.
      plan.step = step;
    } else if (count > kMostRotationCandidates) {
      plan.count = kMostRotationCandidates;
      plan.step = 360.0 / kMostRotationCandidates;
    } else {
      plan.count = static_cast<int32_t>(count);
      plan.step = step;
    }
  } else {
    plan.count = 1;
    plan.step = 0;
  }
  return true;
}

// Only these two types get a shape, holes and rotation candidates; other types keep just their
// type and fields.
bool is_shape_type(uint8_t type) { return type == kNestingPolygon || type == kNestingCircle; }

// Makes the part's shape, hole arrays and rotation candidates after it was cleared.
// False when memory runs out; the part is then left cleared.
bool build_part(t_nesting_part& part, uint8_t type, int32_t vertex_count, int32_t hole_count,
                double center_x, double center_y, double radius, const t_rotation_plan& plan) {
  // Angles are k times the step. With a step of 0, as set_part_with_rotations plans, every angle
  // starts at 0 until set_part_rotation overwrites it. num_rotation_angles and num_rotations both
  // start at the candidate count.
  if (plan.has_rotations && plan.count > 0) {
    part.rotation_angles = new (std::nothrow) double[plan.count];
    if (!part.rotation_angles) return false;
    for (int32_t k = 0; k < plan.count; k++) part.rotation_angles[k] = k * plan.step;
    part.num_rotation_angles = plan.count;
    part.num_rotations = plan.count;
  }
  if (!is_shape_type(type)) return true;
  // Both hole arrays are sized to the hole count. If either fails to allocate, the function
  // returns false with the other possibly allocated, and the caller's clear releases it.
  if (hole_count > 0) {
    part.initial_holes = new (std::nothrow) t_hole[hole_count];
    part.second_holes = new (std::nothrow) t_hole[hole_count];
    if (!part.initial_holes || !part.second_holes) return false;
  }
  // A second copy of the shape is made alongside the initial one, at the same vertex count or with
  // the same circle. Only the initial copy is what the vertex setters and getters below reach.
  if (type == kNestingPolygon) {
    part.initial_polygon = new t_polygon(vertex_count);
    part.second_polygon = new t_polygon(vertex_count);
  } else {
    part.initial_circle = new t_circle(center_x, center_y, radius);
    part.second_circle = new t_circle(center_x, center_y, radius);
  }
  return true;
}

// Parts and sheets keep their given outline and holes under the same member names, so
// one reading serves both; each answers null where the item or the hole is missing.
template <class Item>
t_polygon* outline_of(const Item* item) {
  // Only the polygon outline is returned. For a circle this is null, so every outline vertex call
  // on a circle item does nothing.
  return item ? item->initial_polygon : nullptr;
}

template <class Item>
t_hole* hole_of(const Item* item, int32_t h) {
  if (!item || !item->initial_holes || h < 0 || h >= item->num_holes) return nullptr;
  return &item->initial_holes[h];
}

template <class Item>
t_polygon* hole_polygon_of(const Item* item, int32_t h) {
  const t_hole* hole = hole_of(item, h);
  // A circle hole has no polygon, so hole-vertex calls on it do nothing.
  return hole ? hole->shape.polygon : nullptr;
}

bool vertex_in_range(const t_polygon* polygon, int32_t k) {
  // Only the vertex array is checked. The arc array is indexed by the same k, so both are taken to
  // hold count entries.
  return polygon && polygon->vertices && k >= 0 && k < polygon->count;
}

void set_vertex(t_polygon* polygon, int32_t k, int64_t user_data, double x, double y) {
  if (!vertex_in_range(polygon, k)) return;
  polygon->vertices[k] = t_vertex(x, y, user_data);
  // Setting a vertex also marks its edge straight, so an arc must be set after its vertex: calling
  // set_vertex second would undo the arc. The arc keeps its own user data, separate from the
  // vertex's.
  polygon->arcs[k].is_arc = 0;
}

void set_vertex_arc(t_polygon* polygon, int32_t k, uint8_t direction, int64_t user_data,
                    double center_x, double center_y) {
  if (!vertex_in_range(polygon, k)) return;
  t_arc& arc = polygon->arcs[k];
  arc.is_arc = 1;
  // Any nonzero direction is stored as 1.
  arc.direction = direction ? 1 : 0;
  arc.user_data = user_data;
  arc.center.set(center_x, center_y);
}

void get_vertex(const t_polygon* polygon, int32_t k, double& x, double& y, int64_t& user_data) {
  // Out of range, the outputs are left as the caller passed them, so callers must preset them to
  // detect a miss.
  if (!vertex_in_range(polygon, k)) return;
  const t_vertex& vertex = polygon->vertices[k];
  x = vertex.x;
  y = vertex.y;
  user_data = vertex.user_data;
}

void get_vertex_arc(const t_polygon* polygon, int32_t k, uint8_t& is_arc, double& center_x,
                    double& center_y, uint8_t& direction, int64_t& user_data) {
  if (!vertex_in_range(polygon, k)) return;
  const t_arc& arc = polygon->arcs[k];
  is_arc = arc.is_arc;
  center_x = arc.center.x;
  center_y = arc.center.y;
  direction = arc.direction;
  user_data = arc.user_data;
}

// Gives the hole a fresh contour: a circle, or a polygon of straight edges.
void make_hole_contour(t_hole& hole, uint8_t is_circle, int32_t vertex_count, double center_x,
                       double center_y, double radius) {
  // Clearing first lets a repeated call replace the hole's earlier contour instead of adding to
  // it.
  hole.shape.clear();
  if (is_circle) {
    hole.shape.circle = new t_circle(center_x, center_y, radius);
  } else {
    hole.shape.polygon = new t_polygon(vertex_count);
  }
}

void get_hole(const t_hole& hole, uint8_t& is_circle, int32_t& vertex_count, double& center_x,
              double& center_y, double& radius, int64_t& user_data) {
  user_data = hole.UserDefinedData;
  const t_polygon* polygon = hole.shape.polygon;
  // If a hole has a polygon, that polygon wins and the circle is ignored. Circle fields read 0 for
  // a polygon hole, and the vertex count reads 0 for a circle hole.
  const t_circle* circle = polygon ? nullptr : hole.shape.circle;
  is_circle = circle ? 1 : 0;
  vertex_count = polygon ? polygon->count : 0;
  center_x = circle ? circle->center.x : 0;
  center_y = circle ? circle->center.y : 0;
  radius = circle ? circle->radius : 0;
}

void get_shape(const t_polygon* polygon, const t_circle* circle, uint8_t type,
               int32_t& vertex_count, double& center_x, double& center_y, double& radius) {
  // The stored shape must match the type: a polygon-typed item without an outline reports 0
  // vertices, and a type other than polygon or circle reports all zeros.
  const bool as_polygon = type == kNestingPolygon && polygon;
  const bool as_circle = type == kNestingCircle && circle;
  vertex_count = as_polygon ? polygon->count : 0;
  center_x = as_circle ? circle->center.x : 0;
  center_y = as_circle ? circle->center.y : 0;
  radius = as_circle ? circle->radius : 0;
}

void get_box(const t_polygon* polygon, const t_circle* circle, double& min_x, double& min_y,
             double& max_x, double& max_y) {
  // The polygon's box is preferred over the circle's. With neither shape present, the outputs stay
  // untouched. The boxes are read as they stand and are not recomputed here.
  const t_bounding_box* box = polygon ? &polygon->box : circle ? &circle->box : nullptr;
  if (!box) return;
  min_x = box->min.x;
  min_y = box->min.y;
  max_x = box->max.x;
  max_y = box->max.y;
}

}  // namespace

// Parts -----------------------------------------------------------------------------------

void t_true_shape_component::set_number_of_parts(int32_t n) {
  if (!is_idle()) return;
  t_nesting_part_list& parts = optimizer.parts;
  // A count too large to allocate leaves no parts rather than ending the program.
  parts.resize(n);
  // Each part starts as a polygon with its own index and user data -1, before any shape exists.
  // set_part must still be called to allocate an outline.
  for (int32_t i = 0; i < parts.count; i++) {
    parts.parts[i].type = kNestingPolygon;
    parts.parts[i].index = i;
    parts.parts[i].UserDefinedData = -1;
  }
}

void t_true_shape_component::set_part(int32_t index, uint8_t type, int32_t vertex_count,
                                      int32_t hole_count, uint8_t allow_mirror, int64_t user_data,
                                      double center_x, double center_y, double radius,
                                      double rotation_step, double rotation_center_x,
                                      double rotation_center_y) {
  t_nesting_part* part = input_part(index);
  if (!is_idle() || !part || vertex_count < 0 || hole_count < 0) return;
  // Worked cases: a circle without holes gets one angle of 0 whatever step is given. A polygon
  // with step 45 gets 8 angles. A type other than polygon or circle leaves the plan empty, so the
  // part gets no angle array.
  t_rotation_plan plan;
  if (type == kNestingCircle && hole_count == 0) {
    // A plain circle looks the same in every rotation.
    plan.has_rotations = true;
    plan.count = 1;
  } else if (is_shape_type(type) &&
             !plan_stepped_rotations(rotation_step, optimizer.parameters.precision, plan)) {
    // A NaN step returns here, before clear, so the part keeps its previous contents.
    return;
  }
  // Clearing drops the earlier outline, holes, vertices and angles, so vertices and holes must be
  // set again after every set_part.
  part->clear();
  if (!build_part(*part, type, vertex_count, hole_count, center_x, center_y, radius, plan)) {
    part->clear();
    return;
  }
  // These fields are written only after build_part succeeds, because clear resets them; on failure
  // the part stays fully cleared.
  part->rotation_step = rotation_step;
  part->allow_mirror = allow_mirror ? 1 : 0;
  part->UserDefinedData = user_data;
  part->index = index;
  part->type = type;
  part->num_holes = hole_count;
  part->rot_center.set(rotation_center_x, rotation_center_y);
}

void t_true_shape_component::set_part_with_rotations(
    int32_t index, uint8_t type, int32_t vertex_count, int32_t hole_count, int32_t number_of_angles,
    uint8_t allow_mirror, int64_t user_data, double center_x, double center_y, double radius,
    double rotation_center_x, double rotation_center_y) {
  t_nesting_part* part = input_part(index);
  if (!is_idle() || !part || vertex_count < 0 || hole_count < 0) return;
  t_rotation_plan plan;
  if (is_shape_type(type)) {
    plan.has_rotations = true;
    const bool plain_circle = type == kNestingCircle && hole_count == 0;
    // At least one angle is kept: 0 or fewer requested angles gives 1, and a plain circle always
    // gets 1. The angles all start at 0 and are meant to be filled by set_part_rotation.
    plan.count = plain_circle || number_of_angles < 1 ? 1 : number_of_angles;
  }
  part->clear();
  if (!build_part(*part, type, vertex_count, hole_count, center_x, center_y, radius, plan)) {
    part->clear();
    return;
  }
  // A zero step is recorded, so get_part reports 0 for parts whose angles were given one by one.
  part->rotation_step = 0;
  part->allow_mirror = allow_mirror ? 1 : 0;
  part->UserDefinedData = user_data;
  part->index = index;
  part->type = type;
  part->num_holes = hole_count;
  part->rot_center.set(rotation_center_x, rotation_center_y);
}

void t_true_shape_component::set_part_rotation(int32_t index, int32_t k, double angle) {
  t_nesting_part* part = input_part(index);
  // Only the angles allocated by set_part or set_part_with_rotations can be written; k must lie
  // below num_rotation_angles.
  if (!is_idle() || !part || !part->rotation_angles || k < 0 || k >= part->num_rotation_angles) {
    return;
  }
  part->rotation_angles[k] = angle;
}

void t_true_shape_component::set_part_hole(int32_t index, int32_t h, uint8_t is_circle,
                                           int32_t vertex_count, uint8_t allow_fill,
                                           double center_x, double center_y, double radius,
                                           int64_t user_data) {
  // The hole index must lie below the hole count given in set_part, since hole_of checks it
  // against num_holes. A negative vertex count is refused.
  t_hole* hole = is_idle() && vertex_count >= 0 ? hole_of(input_part(index), h) : nullptr;
  if (!hole) return;
  make_hole_contour(*hole, is_circle, vertex_count, center_x, center_y, radius);
  hole->AllowFillHole = allow_fill ? 1 : 0;
  // The second flag is kept equal to the first, so both start out with the same fill permission.
  hole->_AllowFillHole = hole->AllowFillHole;
  hole->UserDefinedData = user_data;
}

// Sheets ----------------------------------------------------------------------------------

void t_true_shape_component::set_number_of_sheets(int32_t n) {
  if (!is_idle()) return;
  t_nesting_sheet_list& sheets = optimizer.sheets;
  sheets.resize(n);
  // Besides the defaults given to parts, each sheet also starts with priority 0.
  for (int32_t i = 0; i < sheets.count; i++) {
    sheets.sheets[i].type = kNestingPolygon;
    sheets.sheets[i].index = i;
    sheets.sheets[i].UserDefinedData = -1;
    sheets.sheets[i].priority = 0;
  }
}

void t_true_shape_component::set_sheet(int32_t index, uint8_t type, int32_t vertex_count,
                                       int32_t hole_count, int32_t priority, int64_t user_data,
                                       double center_x, double center_y, double radius,
                                       double trim_margin) {
  t_nesting_sheet* sheet = input_sheet(index);
  if (!is_idle() || !sheet || vertex_count < 0 || hole_count < 0) return;
  sheet->clear();
  // Sheets carry a third hole array that parts lack. If any of the three fails to allocate, the
  // sheet is cleared and none is kept.
  if (hole_count > 0) {
    sheet->initial_holes = new (std::nothrow) t_hole[hole_count];
    sheet->second_holes = new (std::nothrow) t_hole[hole_count];
    sheet->parent_normalized_holes = new (std::nothrow) t_hole[hole_count];
    if (!sheet->initial_holes || !sheet->second_holes || !sheet->parent_normalized_holes) {
      sheet->clear();
      return;
    }
  }
  // A type other than polygon or circle is still recorded, but gets no shape, so its vertex calls
  // do nothing.
  if (type == kNestingPolygon) {
    sheet->initial_polygon = new t_polygon(vertex_count);
    sheet->second_polygon = new t_polygon(vertex_count);
  } else if (type == kNestingCircle) {
    sheet->initial_circle = new t_circle(center_x, center_y, radius);
    sheet->second_circle = new t_circle(center_x, center_y, radius);
  }
  sheet->type = type;
  sheet->num_holes = hole_count;
  sheet->priority = priority;
  sheet->UserDefinedData = user_data;
  sheet->index = index;
  sheet->TrimMargin = trim_margin;
}

void t_true_shape_component::set_sheet_hole(int32_t index, int32_t h, uint8_t is_circle,
                                            int32_t vertex_count, int64_t user_data,
                                            double center_x, double center_y, double radius,
                                            double trim) {
  t_hole* hole = is_idle() && vertex_count >= 0 ? hole_of(input_sheet(index), h) : nullptr;
  if (!hole) return;
  make_hole_contour(*hole, is_circle, vertex_count, center_x, center_y, radius);
  // Sheet holes are never open for filling, whatever the caller wants. Only parts pass a fill
  // flag.
  hole->AllowFillHole = 0;
  hole->_AllowFillHole = 0;
  hole->UserDefinedData = user_data;
  hole->trim = trim;
}

// Outlines and holes ---------------------------------------------------------------------
// A part and a sheet keep them alike: each pair below differs only in the list it reads.

void t_true_shape_component::set_part_vertex(int32_t index, int32_t k, int64_t user_data, double x,
                                             double y) {
  if (!is_idle()) return;
  // The outline lookup yields null for a bad index or a circle part, and set_vertex then does
  // nothing.
  set_vertex(outline_of(input_part(index)), k, user_data, x, y);
}

void t_true_shape_component::set_sheet_vertex(int32_t index, int32_t k, int64_t user_data, double x,
                                              double y) {
  if (!is_idle()) return;
  set_vertex(outline_of(input_sheet(index)), k, user_data, x, y);
}

void t_true_shape_component::set_part_vertex_arc(int32_t index, int32_t k, uint8_t direction,
                                                 int64_t user_data, double center_x,
                                                 double center_y) {
  if (!is_idle()) return;
  set_vertex_arc(outline_of(input_part(index)), k, direction, user_data, center_x, center_y);
}

void t_true_shape_component::set_sheet_vertex_arc(int32_t index, int32_t k, uint8_t direction,
                                                  int64_t user_data, double center_x,
                                                  double center_y) {
  if (!is_idle()) return;
  set_vertex_arc(outline_of(input_sheet(index)), k, direction, user_data, center_x, center_y);
}

void t_true_shape_component::set_part_hole_vertex(int32_t index, int32_t h, int32_t k,
                                                  int64_t user_data, double x, double y) {
  if (!is_idle()) return;
  set_vertex(hole_polygon_of(input_part(index), h), k, user_data, x, y);
}

void t_true_shape_component::set_sheet_hole_vertex(int32_t index, int32_t h, int32_t k,
                                                   int64_t user_data, double x, double y) {
  if (!is_idle()) return;
  set_vertex(hole_polygon_of(input_sheet(index), h), k, user_data, x, y);
}

void t_true_shape_component::set_part_hole_vertex_arc(int32_t index, int32_t h, int32_t k,
                                                      uint8_t direction, int64_t user_data,
                                                      double center_x, double center_y) {
  if (!is_idle()) return;
  set_vertex_arc(hole_polygon_of(input_part(index), h), k, direction, user_data, center_x,
                 center_y);
}

void t_true_shape_component::set_sheet_hole_vertex_arc(int32_t index, int32_t h, int32_t k,
                                                       uint8_t direction, int64_t user_data,
                                                       double center_x, double center_y) {
  if (!is_idle()) return;
  set_vertex_arc(hole_polygon_of(input_sheet(index), h), k, direction, user_data, center_x,
                 center_y);
}

void t_true_shape_component::get_part_vertex(int32_t index, int32_t k, double& x, double& y,
                                             int64_t& user_data) const {
  // Unlike the arc and hole getters below, the plain vertex getters read even while a run is
  // active.
  get_vertex(outline_of(input_part(index)), k, x, y, user_data);
}

void t_true_shape_component::get_sheet_vertex(int32_t index, int32_t k, double& x, double& y,
                                              int64_t& user_data) const {
  get_vertex(outline_of(input_sheet(index)), k, x, y, user_data);
}

void t_true_shape_component::get_part_vertex_arc(int32_t index, int32_t k, uint8_t& is_arc,
                                                 double& center_x, double& center_y,
                                                 uint8_t& direction, int64_t& user_data) const {
  if (!is_idle()) return;
  get_vertex_arc(outline_of(input_part(index)), k, is_arc, center_x, center_y, direction,
                 user_data);
}

void t_true_shape_component::get_sheet_vertex_arc(int32_t index, int32_t k, uint8_t& is_arc,
                                                  double& center_x, double& center_y,
                                                  uint8_t& direction, int64_t& user_data) const {
  if (!is_idle()) return;
  get_vertex_arc(outline_of(input_sheet(index)), k, is_arc, center_x, center_y, direction,
                 user_data);
}

void t_true_shape_component::get_part_hole(int32_t index, int32_t h, uint8_t& is_circle,
                                           int32_t& vertex_count, double& center_x,
                                           double& center_y, double& radius, int64_t& user_data,
                                           uint8_t& allow_fill) const {
  // Outside idleness, or for a bad index or hole, nothing is written, including the fill flag.
  const t_hole* hole = is_idle() ? hole_of(input_part(index), h) : nullptr;
  if (!hole) return;
  get_hole(*hole, is_circle, vertex_count, center_x, center_y, radius, user_data);
  allow_fill = hole->AllowFillHole;
}

void t_true_shape_component::get_sheet_hole(int32_t index, int32_t h, uint8_t& is_circle,
                                            int32_t& vertex_count, double& center_x,
                                            double& center_y, double& radius, int64_t& user_data,
                                            double& trim) const {
  const t_hole* hole = is_idle() ? hole_of(input_sheet(index), h) : nullptr;
  if (!hole) return;
  get_hole(*hole, is_circle, vertex_count, center_x, center_y, radius, user_data);
  trim = hole->trim;
}

void t_true_shape_component::get_part_hole_vertex(int32_t index, int32_t h, int32_t k, double& x,
                                                  double& y, int64_t& user_data) const {
  if (!is_idle()) return;
  get_vertex(hole_polygon_of(input_part(index), h), k, x, y, user_data);
}

void t_true_shape_component::get_sheet_hole_vertex(int32_t index, int32_t h, int32_t k, double& x,
                                                   double& y, int64_t& user_data) const {
  if (!is_idle()) return;
  get_vertex(hole_polygon_of(input_sheet(index), h), k, x, y, user_data);
}

void t_true_shape_component::get_part_hole_vertex_arc(int32_t index, int32_t h, int32_t k,
                                                      uint8_t& is_arc, double& center_x,
                                                      double& center_y, uint8_t& direction,
                                                      int64_t& user_data) const {
  if (!is_idle()) return;
  get_vertex_arc(hole_polygon_of(input_part(index), h), k, is_arc, center_x, center_y, direction,
                 user_data);
}

void t_true_shape_component::get_sheet_hole_vertex_arc(int32_t index, int32_t h, int32_t k,
                                                       uint8_t& is_arc, double& center_x,
                                                       double& center_y, uint8_t& direction,
                                                       int64_t& user_data) const {
  if (!is_idle()) return;
  get_vertex_arc(hole_polygon_of(input_sheet(index), h), k, is_arc, center_x, center_y, direction,
                 user_data);
}

// Input read back -------------------------------------------------------------------------

void t_true_shape_component::get_number_of_parts(int32_t& n) const { n = optimizer.parts.count; }

void t_true_shape_component::get_number_of_sheets(int32_t& n) const { n = optimizer.sheets.count; }

void t_true_shape_component::get_part(int32_t index, uint8_t& type, int32_t& vertex_count,
                                      double& center_x, double& center_y, double& radius,
                                      int32_t& hole_count, double& rotation_step,
                                      double& rotation_center_x, double& rotation_center_y,
                                      uint8_t& allow_mirror, int64_t& user_data) const {
  const t_nesting_part* part = input_part(index);
  // An invalid index leaves every output untouched. For a valid one, the shape fields come from
  // get_shape and read 0 where they don't apply to the type.
  if (!part) return;
  type = part->type;
  get_shape(part->initial_polygon, part->initial_circle, part->type, vertex_count, center_x,
            center_y, radius);
  hole_count = part->num_holes;
  rotation_step = part->rotation_step;
  rotation_center_x = part->rot_center.x;
  rotation_center_y = part->rot_center.y;
  allow_mirror = part->allow_mirror;
  user_data = part->UserDefinedData;
}

void t_true_shape_component::get_part_rotation(int32_t index, int32_t k, double& angle) const {
  const t_nesting_part* part = input_part(index);
  if (!part) return;
  // An index outside the angle array reads as angle 0 rather than leaving the output untouched as
  // the other getters do.
  const bool present = part->rotation_angles && k >= 0 && k < part->num_rotation_angles;
  angle = present ? part->rotation_angles[k] : 0;
}

void t_true_shape_component::get_sheet(int32_t index, uint8_t& type, int32_t& vertex_count,
                                       double& center_x, double& center_y, double& radius,
                                       int32_t& hole_count, double& trim_margin, int32_t& priority,
                                       int64_t& user_data) const {
  const t_nesting_sheet* sheet = input_sheet(index);
  if (!sheet) return;
  type = sheet->type;
  get_shape(sheet->initial_polygon, sheet->initial_circle, sheet->type, vertex_count, center_x,
            center_y, radius);
  hole_count = sheet->num_holes;
  trim_margin = sheet->TrimMargin;
  priority = sheet->priority;
  user_data = sheet->UserDefinedData;
}

double t_true_shape_component::get_part_area(int32_t index) const {
  const t_nesting_part* part = input_part(index);
  // A missing part reads as area 0. The area is whatever the part's area field holds at the time
  // of the call.
  return part ? part->area : 0;
}

double t_true_shape_component::get_sheet_area(int32_t index) const {
  const t_nesting_sheet* sheet = input_sheet(index);
  return sheet ? sheet->area : 0;
}

void t_true_shape_component::get_part_bounding_box(int32_t index, double& min_x, double& min_y,
                                                   double& max_x, double& max_y) const {
  const t_nesting_part* part = input_part(index);
  if (!part) return;
  get_box(part->initial_polygon, part->initial_circle, min_x, min_y, max_x, max_y);
}

void t_true_shape_component::get_sheet_bounding_box(int32_t index, double& min_x, double& min_y,
                                                    double& max_x, double& max_y) const {
  const t_nesting_sheet* sheet = input_sheet(index);
  if (!sheet) return;
  get_box(sheet->initial_polygon, sheet->initial_circle, min_x, min_y, max_x, max_y);
}

// Runs ------------------------------------------------------------------------------------

void t_true_shape_component::optimize(t_nesting_run_function progress,
                                      t_nesting_run_function finished) {
  // The cursor is reset before each run. The run receives both caller callbacks together with the
  // component's own progress, finish and preparation handlers.
  cursor.reset();
  optimizer.run(progress, finished, on_progress, on_finish, on_preparation_done);
}

// Only a flag is set; the call returns without waiting for the run to end.
void t_true_shape_component::stop_optimization() { optimizer.stop_requested = 1; }

// The shapes are prepared without nesting, and the component's handler is passed along for when
// preparation completes.
void t_true_shape_component::prepare_shapes() { optimizer.prepare_shapes_only(on_shapes_prepared); }

// Results ---------------------------------------------------------------------------------
// A piece never has a second shape, so the two getters of it write nothing.

void t_true_shape_component::get_result_piece_second_shape(int32_t, int32_t, uint8_t&, int32_t&,
                                                           double&, double&, double&, double&,
                                                           uint8_t&, int32_t&, double&, double&,
                                                           int32_t&, int32_t&, int64_t&,
                                                           int64_t&) const {}

void t_true_shape_component::get_result_piece_second_vertex(int32_t, int32_t, int32_t, uint8_t&,
                                                            double&, double&, double&, double&,
                                                            uint8_t&, int32_t&, int32_t&, int64_t&,
                                                            int64_t&, int64_t&) const {}

// Reports the optimizer's stored preparation time in seconds.
void t_true_shape_component::get_preparation_time(double& seconds) const {
  seconds = optimizer.preparation_seconds;
}

// Writes nothing, so the status keeps the caller's value.
void t_true_shape_component::get_result_sheet_status(int32_t, int32_t&) const {}

void t_true_shape_component::get_progress_counters(int32_t& first, int32_t& second,
                                                   int32_t& third) const {
  // The three counters are copied in array order.
  first = optimizer.progress_counters[0];
  second = optimizer.progress_counters[1];
  third = optimizer.progress_counters[2];
}

// Prepared shapes -------------------------------------------------------------------------

void t_true_shape_component::get_prepared_part(int32_t index, uint8_t& type, int32_t& vertex_count,
                                               double& center_x, double& center_y, double& radius,
                                               double& inflated_min_x, double& inflated_min_y,
                                               int64_t& user_data) const {
  const t_nesting_part* part = input_part(index);
  if (!part) return;
  // The first grown polygon, the one for rotation 0, is preferred whenever one exists, even for a
  // circle-typed part. Center and radius are then left untouched, while the inflated minimum comes
  // from the polygon.
  if (part->offsetted_polygons && part->num_rotations > 0) {
    const t_offset_polygon& grown = part->offsetted_polygons[0];
    type = kNestingPolygon;
    vertex_count = grown.count;
    inflated_min_x = grown.inflated_min.x;
    inflated_min_y = grown.inflated_min.y;
  } else if (part->type == kNestingCircle && part->offsetted_circle) {
    const t_inflated_circle& grown = *part->offsetted_circle;
    type = kNestingCircle;
    center_x = grown.center.x;
    center_y = grown.center.y;
    radius = grown.radius;
    inflated_min_x = grown.inflated_min_x;
    inflated_min_y = grown.inflated_min_y;
  }
  // User data is written for any valid part, even when neither grown shape exists and the type is
  // left as passed.
  user_data = part->UserDefinedData;
}

void t_true_shape_component::get_prepared_part_vertex(int32_t index, int32_t k, uint8_t& is_arc,
                                                      double& x, double& y, double& center_x,
                                                      double& center_y, uint8_t& direction,
                                                      int64_t& user_data) const {
  const t_nesting_part* part = input_part(index);
  // Only vertices of the rotation-0 grown polygon can be read here; other rotations go through
  // get_prepared_rotation_vertex.
  if (!part || !part->offsetted_polygons || part->num_rotations <= 0) return;
  const t_polygon& grown = part->offsetted_polygons[0];
  if (!vertex_in_range(&grown, k)) return;
  is_arc = grown.arcs[k].is_arc;
  x = grown.vertices[k].x;
  y = grown.vertices[k].y;
  center_x = grown.arcs[k].center.x;
  center_y = grown.arcs[k].center.y;
  direction = grown.arcs[k].direction;
  user_data = part->UserDefinedData;
}

void t_true_shape_component::get_prepared_rotation(int32_t index, int32_t r, uint8_t& type,
                                                   int32_t& vertex_count, double& center_x,
                                                   double& center_y, double& radius,
                                                   int64_t& user_data) const {
  const t_nesting_part* part = input_part(index);
  // For a circle, every valid r reports the same single grown circle. With no grown shape at all,
  // nothing is written.
  if (!part || r < 0 || r >= part->num_rotations) return;
  if (part->offsetted_polygons) {
    type = kNestingPolygon;
    vertex_count = part->offsetted_polygons[r].count;
  } else if (part->offsetted_circle) {
    type = kNestingCircle;
    center_x = part->offsetted_circle->center.x;
    center_y = part->offsetted_circle->center.y;
    radius = part->offsetted_circle->radius;
  } else {
    return;
  }
  user_data = part->UserDefinedData;
}

void t_true_shape_component::get_prepared_rotation_vertex(int32_t index, int32_t r, int32_t k,
                                                          double& x, double& y) const {
  const t_nesting_part* part = input_part(index);
  // Circles have no grown polygons, so this writes nothing for them; both r and k are
  // bounds-checked before reading.
  if (!part || !part->offsetted_polygons || r < 0 || r >= part->num_rotations) return;
  const t_polygon& grown = part->offsetted_polygons[r];
  if (!vertex_in_range(&grown, k)) return;
  x = grown.vertices[k].x;
  y = grown.vertices[k].y;
}

void t_true_shape_component::get_prepared_rotation_arc(int32_t index, int32_t r, int32_t k,
                                                       uint8_t& is_arc, double& center_x,
                                                       double& center_y, uint8_t& direction) const {
  const t_nesting_part* part = input_part(index);
  // Reads only arc data of rotation r's grown polygon. The vertex position comes from
  // get_prepared_rotation_vertex.
  if (!part || !part->offsetted_polygons || r < 0 || r >= part->num_rotations) return;
  const t_polygon& grown = part->offsetted_polygons[r];
  if (!vertex_in_range(&grown, k)) return;
  is_arc = grown.arcs[k].is_arc;
  center_x = grown.arcs[k].center.x;
  center_y = grown.arcs[k].center.y;
  direction = grown.arcs[k].direction;
}

// Export ----------------------------------------------------------------------------------

bool t_true_shape_component::save_xml(const char* path) const {
  // A null path fails at once, before any document is built.
  if (!path) return false;
  pugi::xml_document document;
  {
    // The locale object is held only while nodes are written, so every number in the document is
    // formatted under it; it ends before the file is saved.
    const t_c_numeric_locale c_locale;
    pugi::xml_node data = document.append_child("data");
    append_text_value(data, "version", version);
    optimizer.parts.write_part_rows_xml(data.append_child("parts"), 0, 1e-6);
    pugi::xml_node stock = data.append_child("stock");
    for (int32_t i = 0; i < optimizer.sheets.count; i++) {
      // Each sheet is written as its own row under stock, in list order.
      optimizer.sheets.sheets[i].write_xml(stock.append_child("row"));
    }
    optimizer.parameters.write_xml(
        data.append_child("technical_parameters").append_child("true_shape"));
    optimizer.solution.write_xml(data.append_child("results").append_child("true_shape"));
  }
  // The document is saved in one step, and the result of that save is returned as the outcome of
  // the whole export.
  return save_xml_document_atomically(document, path);
}
