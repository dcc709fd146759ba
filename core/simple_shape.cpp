/*
 * Holds one closed contour as an owned polygon or circle and hands each geometric operation to the
 * one present. The cached box is refreshed only by update_bounding_box and read_xml and shifted by
 * translate, so after rotate or mirror a caller calls update_bounding_box before using box.
 * Offsetting goes through t_offset_polygon for polygons and through the radius for circles, each
 * time giving the caller a new element.
 */
#include "core/simple_shape.h"

#include <pugixml.hpp>

#include "core/offset_polygon.h"

t_simple_shape::t_simple_shape() : polygon(nullptr), circle(nullptr) {}

t_simple_shape::t_simple_shape(t_polygon* adopted) : polygon(adopted), circle(nullptr) {}

t_simple_shape::t_simple_shape(t_circle* adopted) : polygon(nullptr), circle(adopted) {}

// Delegating to the default constructor gives operator= null members to clear.
t_simple_shape::t_simple_shape(const t_simple_shape& other) : t_simple_shape() { *this = other; }

t_simple_shape& t_simple_shape::operator=(const t_simple_shape& other) {
  if (this == &other) return *this;
  clear();
  // Only one contour is copied, the polygon when both are present, and the box is copied as it
  // stands, not recomputed.
  if (other.polygon) {
    polygon = new t_polygon(*other.polygon);
  } else if (other.circle) {
    circle = new t_circle(*other.circle);
  }
  box = other.box;
  return *this;
}

t_simple_shape::~t_simple_shape() { clear(); }

void t_simple_shape::clear() {
  delete polygon;
  delete circle;
  polygon = nullptr;
  circle = nullptr;
}

void t_simple_shape::update_bounding_box() {
  if (polygon) {
    polygon->update_bounding_box();
    box = polygon->box;
  } else if (circle) {
    circle->update_bounding_box();
    box = circle->box;
  }
}

t_point t_simple_shape::center() const {
  // A polygon's center is the middle of the polygon's own box, not the element's; an empty element
  // gives a default point.
  if (polygon) return polygon->box_center();
  if (circle) return circle->center;
  return t_point();
}

void t_simple_shape::translate(double dx, double dy) {
  if (polygon) {
    polygon->translate(dx, dy);
  } else if (circle) {
    circle->translate(dx, dy);
  }
  // The box moves with the contour, so no update_bounding_box is needed after translate.
  box.min.set(box.min.x + dx, box.min.y + dy);
  box.max.set(box.max.x + dx, box.max.y + dy);
}

void t_simple_shape::rotate(const t_point& rotation_center, double degrees) {
  if (polygon) {
    polygon->rotate(rotation_center, degrees);
  } else if (circle) {
    circle->rotate(rotation_center, degrees);
  }
}

void t_simple_shape::mirror_x() {
  if (polygon) {
    polygon->mirror_x();
  } else if (circle) {
    circle->mirror_x();
  }
}

void t_simple_shape::mirror_y() {
  if (polygon) {
    polygon->mirror_y();
  } else if (circle) {
    circle->mirror_y();
  }
}

bool t_simple_shape::equals(const t_simple_shape& other, double eps) const {
  // A polygon against a non-polygon is unequal; circles are compared only when neither side has a
  // polygon, and two empty elements fall through to false.
  if (polygon && other.polygon) return polygon->equals(*other.polygon, eps);
  if (polygon || other.polygon) return false;
  if (circle && other.circle) return circle->equals(*other.circle, eps);
  return false;
}

bool t_simple_shape::circle_inside(const t_simple_shape& other, double eps) const {
  return circle && other.circle && circle->is_inside(*other.circle, eps);
}

// 0 whenever either side lacks a circle, so callers cannot tell that case from a zero gap.
double t_simple_shape::circle_gap(const t_simple_shape& other) const {
  return circle && other.circle ? circle->gap_to(*other.circle) : 0;
}

bool t_simple_shape::circles_overlap(const t_simple_shape& other, double eps) const {
  return circle && other.circle && circle->overlaps(*other.circle, eps);
}

void t_simple_shape::offset_outward(t_simple_shape** grown, bool debug, double distance, double eps,
                                    double eps_sweep) const {
  t_simple_shape* result = new t_simple_shape();
  *grown = result;
  if (polygon) {
    const t_offset_polygon work(*polygon);
    t_offset_polygon* raw = nullptr;
    t_offset_polygon* offset =
        offset_polygon_outward(work, 1, &raw, debug, distance, eps, eps_sweep);
    // Only the offset result is copied into a t_polygon; it and the raw polygon the call hands
    // back are both released here.
    if (offset) result->polygon = new t_polygon(*offset);
    delete offset;
    delete raw;
  } else if (circle) {
    result->circle = new t_circle(*circle);
    result->circle->grow_radius(distance);
  }
}

void t_simple_shape::offset_inward(t_simple_shape** shrunk, double distance, double eps,
                                   double eps_sweep) {
  t_simple_shape* result = new t_simple_shape();
  *shrunk = result;
  if (polygon) {
    const t_offset_polygon work(*polygon);
    t_offset_polygon* raw = nullptr;
    t_offset_polygon* offset = offset_polygon_inward(work, 1, &raw, distance, eps, eps_sweep);
    // An outline that cannot be shrunk stays as it was here; only the new element is
    // left without a polygon.
    if (offset) {
      delete polygon;
      polygon = new t_polygon(*offset);
      result->polygon = new t_polygon(*offset);
    }
    delete offset;
    delete raw;
  } else if (circle) {
    // The circle shrinks in place first, so the copy handed out has the reduced radius.
    circle->shrink_radius(distance);
    result->circle = new t_circle(*circle);
  }
}

void t_simple_shape::print(FILE* file) const {
  if (polygon) {
    polygon->print(file);
  } else if (circle) {
    circle->print(file);
  }
}

void t_simple_shape::print_debug(FILE* file) const {
  if (polygon) {
    std::fprintf(file, "POLYGON=\n");
    polygon->print(file);
  } else if (circle) {
    std::fprintf(file, "CIRCLE=\n");
    circle->print(file);
  }
  std::fprintf(file, "BOUNDING BOX=\n");
  box.print(file);
}

bool t_simple_shape::read_text(FILE* file) {
  // The kind to read comes from what the element already holds: a polygon is replaced by a newly
  // read polygon, and anything else, an empty element included, reads a circle. The box is not
  // refreshed.
  if (polygon) {
    delete polygon;
    polygon = new t_polygon();
    return polygon->read_text(file);
  }
  delete circle;
  circle = new t_circle();
  return circle->read_text(file);
}

bool t_simple_shape::write_xml(pugi::xml_node element) const {
  // Both contours are written when both are present.
  if (polygon) polygon->write_xml(element.append_child("polygon"));
  if (circle) circle->write_xml(element.append_child("circle"));
  return true;
}

bool t_simple_shape::read_xml(pugi::xml_node element) {
  clear();
  if (pugi::xml_node child = element.child("circle")) {
    circle = new t_circle();
    circle->read_xml(child);
  }
  // The circle is read first and the polygon second; with both children the element acts as its
  // polygon.
  if (pugi::xml_node child = element.child("polygon")) {
    polygon = new t_polygon();
    polygon->read_xml(child);
  }
  // With neither child the box keeps whatever value it had before.
  update_bounding_box();
  return true;
}
