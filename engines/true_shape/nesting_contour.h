// What normalising a part or sheet does to each of its contours: the arcs completed from
// the vertices, the area and box computed, and the test whether the contour can take
// part in nesting at all. The run relies on every contour having a shape, so a contour
// that was never described, has fewer than 3 vertices, holds a coordinate that is not
// finite, or has no area or no extent within the precision is refused here, before any
// later step reads it.
#pragma once

#include "core/circle.h"
#include "core/hole.h"
#include "core/polygon.h"
#include "core/simple_shape.h"

// Arc start and end points from the vertices, radius from the start point and the
// centre, then the angles.
void complete_polygon_arcs(t_polygon& polygon, double precision);

// Each completes and measures the contour and answers whether it is usable; a contour
// that is not is left unmeasured where measuring could not give a number.
bool normalize_polygon_contour(t_polygon& polygon, double precision);
bool normalize_circle_contour(t_circle& circle, double precision);
// A hole's contour, its shape box refreshed too; *area receives the contour's area
// taken absolute (0 when unusable).
bool normalize_hole_contour(t_simple_shape& shape, double precision, double* area);
// Every hole of a part or sheet normalised in turn, each one's area taken off *area;
// false when any hole is unusable or the holes were never supplied.
bool normalize_hole_contours(t_hole* holes, int32_t count, double precision, double* area);
