/*
 * Maps polygons, circles, holes and points between a starting corner's frame and the engine's
 * frame. A table gives up to two steps per corner 0 to 3 and per direction (zero or not); each
 * step is a turn about the origin, a mirror in x or a mirror in y. The way back applies the
 * inverse steps in reverse order. transform_into_engine_frame also refreshes bounding boxes, and
 * corner_transform_flags reports whether a corner's steps mirror the shape or swap its axes.
 */
#include "engines/true_shape/starting_corner_transform.h"

namespace {

enum class t_step_kind { none, turn, mirror_x, mirror_y };

struct t_step {
  t_step_kind kind;
  double degrees;
};

struct t_steps {
  t_step first;
  t_step second;
};

constexpr t_step kNone = {t_step_kind::none, 0};
constexpr t_step kMirrorX = {t_step_kind::mirror_x, 0};
constexpr t_step kMirrorY = {t_step_kind::mirror_y, 0};
constexpr t_step turn(double degrees) { return {t_step_kind::turn, degrees}; }

// Into the engine's frame, by corner and direction.
const t_steps kForward[4][2] = {
    {{kNone, kNone}, {turn(90), kMirrorX}},
    {{kMirrorX, kNone}, {turn(-90), kNone}},
    {{turn(180), kNone}, {turn(90), kMirrorY}},
    {{kMirrorY, kNone}, {turn(90), kNone}},
};

// Each step undone, in reverse order.
t_step inverse(const t_step& step) {
  // Mirrors and the empty step undo themselves; a turn is undone by the opposite angle.
  if (step.kind == t_step_kind::turn) return turn(-step.degrees);
  return step;
}

void apply(t_polygon& polygon, const t_step& step) {
  const t_point origin;
  switch (step.kind) {
    case t_step_kind::turn:
      polygon.rotate(origin, step.degrees);
      break;
    case t_step_kind::mirror_x:
      polygon.mirror_x();
      break;
    case t_step_kind::mirror_y:
      polygon.mirror_y();
      break;
    case t_step_kind::none:
      break;
  }
}

void apply(t_circle& circle, const t_step& step) {
  const t_point origin;
  switch (step.kind) {
    case t_step_kind::turn:
      circle.rotate(origin, step.degrees);
      break;
    case t_step_kind::mirror_x:
      circle.mirror_x();
      break;
    case t_step_kind::mirror_y:
      circle.mirror_y();
      break;
    case t_step_kind::none:
      break;
  }
}

void apply(t_hole& hole, const t_step& step) {
  const t_point origin;
  switch (step.kind) {
    case t_step_kind::turn:
      hole.rotate(origin, step.degrees);
      break;
    case t_step_kind::mirror_x:
      hole.mirror_x();
      break;
    case t_step_kind::mirror_y:
      hole.mirror_y();
      break;
    case t_step_kind::none:
      break;
  }
}

void apply(t_point& point, const t_step& step) {
  switch (step.kind) {
    case t_step_kind::turn:
      rotate_point_deg(&point, t_point(), step.degrees);
      break;
    case t_step_kind::mirror_x:
      point.x = -point.x;
      break;
    case t_step_kind::mirror_y:
      point.y = -point.y;
      break;
    case t_step_kind::none:
      break;
  }
}

template <class T>
void transform(T& shape, int32_t corner, int32_t direction, t_corner_transform_way way) {
  // Corners outside 0 to 3 leave the shape unchanged; any nonzero direction selects the second
  // column.
  if (corner < 0 || corner > 3) return;
  const t_steps& steps = kForward[corner][direction ? 1 : 0];
  if (way == t_corner_transform_way::into_engine_frame) {
    apply(shape, steps.first);
    apply(shape, steps.second);
  } else {
    // For corner 2 and direction 1 the forward way turns by 90 then mirrors y, so the way back
    // mirrors y and then turns by -90.
    apply(shape, inverse(steps.second));
    apply(shape, inverse(steps.first));
  }
}

}  // namespace

void transform_for_starting_corner(t_polygon& polygon, int32_t corner, int32_t direction,
                                   t_corner_transform_way way) {
  transform(polygon, corner, direction, way);
}

void transform_for_starting_corner(t_circle& circle, int32_t corner, int32_t direction,
                                   t_corner_transform_way way) {
  transform(circle, corner, direction, way);
}

void transform_for_starting_corner(t_hole& hole, int32_t corner, int32_t direction,
                                   t_corner_transform_way way) {
  transform(hole, corner, direction, way);
}

void transform_for_starting_corner(t_point& point, int32_t corner, int32_t direction,
                                   t_corner_transform_way way) {
  transform(point, corner, direction, way);
}

void transform_into_engine_frame(t_polygon& polygon, int32_t corner, int32_t direction) {
  transform(polygon, corner, direction, t_corner_transform_way::into_engine_frame);
  // The steps move the shape, so its box is recomputed here; transform_for_starting_corner leaves
  // boxes as they are.
  polygon.update_bounding_box();
}

void transform_into_engine_frame(t_circle& circle, int32_t corner, int32_t direction) {
  transform(circle, corner, direction, t_corner_transform_way::into_engine_frame);
  circle.update_bounding_box();
}

void transform_into_engine_frame(t_hole& hole, int32_t corner, int32_t direction) {
  transform(hole, corner, direction, t_corner_transform_way::into_engine_frame);
  // A hole's box is kept on its shape.
  hole.shape.update_bounding_box();
}

t_corner_transform_flags corner_transform_flags(int32_t corner, int32_t direction) {
  t_corner_transform_flags flags;
  // These match the table: corners 0 and 2 with direction 1 turn by 90 and mirror. Corner 2 with
  // direction 0 only turns by 180, which neither mirrors nor swaps axes.
  if (corner == 0 || corner == 2) {
    if (direction == 1) flags.mirrors = flags.swaps_axes = 1;
  } else if (corner == 1 || corner == 3) {
    // For corners 1 and 3, direction 1 is a single quarter turn, which swaps axes, and any other
    // direction is a single mirror.
    if (direction == 1) {
      flags.swaps_axes = 1;
    } else {
      flags.mirrors = 1;
    }
  }
  return flags;
}
