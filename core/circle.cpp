/*
 * Implements a circle by centre and radius, with a cached area and a box that update_bounding_box,
 * translate and move_to_origin set, while rotate, mirroring and radius changes leave it as it was.
 * The text and XML readers fill centre and radius alone. The inflated circle adds four bounds that
 * its default and circle constructors set to zero.
 */
#include "core/circle.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>

#include "core/tolerance.h"
#include "core/xml_values.h"

t_circle::t_circle() : radius(0), area(0), box(0, 0, 0, 0, 0, 0) {}

t_circle::t_circle(double center_x, double center_y, double r)
    : radius(r), area(k_pi * r * r), center(center_x, center_y) {}

t_circle::~t_circle() {
  radius = 0;
  area = 0;
  center.set(0, 0);
  box.min.set(0, 0);
  box.max.set(0, 0);
}

// For centre (3, 4) and radius 2 the box runs from (1, 2) to (5, 6), with L and W both 4.
void t_circle::update_bounding_box() {
  box.min.set(center.x - radius, center.y - radius);
  box.max.set(center.x + radius, center.y + radius);
  box.L = box.max.x - box.min.x;
  box.W = box.max.y - box.min.y;
}

double t_circle::compute_area() {
  area = k_pi * radius * radius;
  return area;
}

bool t_circle::equals(const t_circle& other, double eps) const {
  return std::fabs(radius - other.radius) <= eps && center.equals(other.center, eps);
}

double t_circle::distance_to_point(const t_point& p) const {
  // This is the distance to the circle line, not to the disc: a point at the centre is radius
  // away.
  return std::fabs(point_distance(center, p) - radius);
}

bool t_circle::is_inside(const t_circle& other, double eps) const {
  // The farthest point of this circle must lie within the other's radius plus eps; centres 1 apart
  // with radii 2 and 3 give 1 + 2 <= 3, so the circle is inside.
  return point_distance(center, other.center) + radius <= other.radius + eps;
}

double t_circle::gap_to(const t_circle& other) const {
  return point_distance(center, other.center) - radius - other.radius;
}

bool t_circle::overlaps(const t_circle& other, double eps) const {
  // eps is subtracted, so circles that merely touch, or that overlap by less than eps, are not
  // reported as overlapping.
  return point_distance(center, other.center) <= radius + other.radius - eps;
}

void t_circle::rotate(const t_point& rotation_center, double degrees) {
  rotate_point_deg(&center, rotation_center, degrees);
}

t_point t_circle::reference_point(int mode, const t_point& given) const {
  if (mode == 0) return given;
  // The box centre matches the circle centre only while the box is up to date.
  return t_point((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2);
}

void t_circle::translate(double dx, double dy) {
  center.set(center.x + dx, center.y + dy);
  box.min.set(box.min.x + dx, box.min.y + dy);
  box.max.set(box.max.x + dx, box.max.y + dy);
}

void t_circle::move_to_origin() {
  box.min.set(0, 0);
  // The box is rebuilt from the radius with its lower corner at the origin, which puts the centre
  // at (radius, radius).
  box.max.set(2 * radius, 2 * radius);
  box.L = 2 * radius;
  box.W = 2 * radius;
  center.set(radius, radius);
}

void t_circle::mirror_x() { center.x = -center.x; }

void t_circle::mirror_y() { center.y = -center.y; }

void t_circle::grow_radius(double d) {
  radius = radius + d;
  if (radius < 0) radius = 0;
}

void t_circle::shrink_radius(double d) {
  radius = radius - d;
  if (radius <= 0) radius = 0;
}

void t_circle::print(FILE* file) const {
  std::fprintf(file, "%lf %lf %lf\n", center.x, center.y, radius);
}

bool t_circle::read_text(FILE* file) {
  // Area and box are not updated, and on a short read the values already scanned stay in place.
  return std::fscanf(file, "%lf%lf%lf", &center.x, &center.y, &radius) == 3;
}

void t_circle::print_named(FILE* file) const {
  std::fprintf(file, "center_x=%lfcenter_y=%lfradius=%lf\n", center.x, center.y, radius);
}

bool t_circle::write_xml(pugi::xml_node element) const {
  append_double_value(element, "center_x", center.x);
  append_double_value(element, "center_y", center.y);
  append_double_value(element, "radius", radius);
  return true;
}

bool t_circle::read_xml(pugi::xml_node element) {
  return read_double_if_present(element, "center_x", center.x) &&
         read_double_if_present(element, "center_y", center.y) &&
         read_double_if_present(element, "radius", radius);
}

t_inflated_circle::t_inflated_circle()
    : inflated_min_x(0), inflated_max_x(0), inflated_min_y(0), inflated_max_y(0) {}

t_inflated_circle::t_inflated_circle(const t_circle& circle)
    : t_circle(circle),
      inflated_min_x(0),
      inflated_max_x(0),
      inflated_min_y(0),
      inflated_max_y(0) {}

t_inflated_circle& t_inflated_circle::operator=(const t_circle& circle) {
  t_circle::operator=(circle);
  return *this;
}

t_inflated_circle::~t_inflated_circle() {
  inflated_min_x = 0;
  inflated_max_x = 0;
  inflated_min_y = 0;
  inflated_max_y = 0;
}

void t_inflated_circle::print(FILE* file) const {
  // The named circle line goes first, then the four bounds one per line.
  print_named(file);
  std::fprintf(file,
               "inflated_min_x=%lf\ninflated_max_x=%lf\ninflated_min_y=%lf\ninflated_max_y=%lf\n",
               inflated_min_x, inflated_max_x, inflated_min_y, inflated_max_y);
}
