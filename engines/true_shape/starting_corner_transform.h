// The engine always fills a sheet from the lower left of its own frame, x first. Every
// other starting corner and direction is reached by transforming the sheets and parts
// into that frame about the origin before nesting, and the placed pieces back after it.
// One table serves all three uses, so the way in and the way back cannot drift apart.
//
//   corner  direction 0               direction 1
//   0       nothing                   turn 90, then mirror in x
//   1       mirror in x               turn -90
//   2       turn 180                  turn 90, then mirror in y
//   3       mirror in y               turn 90
//
// Turning is counter-clockwise for positive degrees; mirroring in x negates x, in y
// negates y, and arc directions flip with every mirror. The way back undoes these steps
// in reverse order. A corner outside 0..3 leaves shapes as they are.
#pragma once
#include <cstdint>

#include "core/circle.h"
#include "core/hole.h"
#include "core/point.h"
#include "core/polygon.h"

enum class t_corner_transform_way { into_engine_frame, back_to_caller_frame };

// Boxes are not updated: callers refresh them after the transform.
void transform_for_starting_corner(t_polygon& polygon, int32_t corner, int32_t direction,
                                   t_corner_transform_way way);
void transform_for_starting_corner(t_circle& circle, int32_t corner, int32_t direction,
                                   t_corner_transform_way way);
void transform_for_starting_corner(t_hole& hole, int32_t corner, int32_t direction,
                                   t_corner_transform_way way);
void transform_for_starting_corner(t_point& point, int32_t corner, int32_t direction,
                                   t_corner_transform_way way);
// Into the engine's frame, the box (a hole's shape box) refreshed after.
void transform_into_engine_frame(t_polygon& polygon, int32_t corner, int32_t direction);
void transform_into_engine_frame(t_circle& circle, int32_t corner, int32_t direction);
void transform_into_engine_frame(t_hole& hole, int32_t corner, int32_t direction);

// Whether the transform contains a mirror, and whether it exchanges the axes.
struct t_corner_transform_flags {
  uint8_t mirrors = 0;
  uint8_t swaps_axes = 0;
};
t_corner_transform_flags corner_transform_flags(int32_t corner, int32_t direction);
