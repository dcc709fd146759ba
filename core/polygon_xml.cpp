// The XML element form of a polygon and the whole-file form that holds one polygon.
#include "core/polygon.h"

#include <pugixml.hpp>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/xml_values.h"

namespace {

// An arc edge needs all seven values; an incomplete one leaves the edge straight.
bool read_arc(pugi::xml_node vertex, t_arc* arc) {
  // The arc child, its direction and all six numbers must be present.
  pugi::xml_node element = vertex.child("arc");
  if (!element) return false;
  pugi::xml_node direction = element.child("direction");
  if (!direction) return false;
  t_arc read;
  read.is_arc = 1;
  // Any positive direction becomes 1, everything else 0.
  read.direction = int_from_text(direction.text().get()) > 0 ? 1 : 0;
  if (!read_double_if_present(element, "center_x", read.center.x) ||
      !read_double_if_present(element, "center_y", read.center.y) ||
      !read_double_if_present(element, "radius", read.radius) ||
      !read_double_if_present(element, "start_angle", read.start_angle) ||
      !read_double_if_present(element, "end_angle", read.end_angle) ||
      !read_double_if_present(element, "sweep_angle", read.sweep_angle)) {
    // On failure the caller's arc record is left untouched.
    return false;
  }
  *arc = read;
  return true;
}

}  // namespace

bool t_polygon::write_xml(pugi::xml_node element) const {
  append_int_value(element, "num_vertices", count);
  for (int i = 0; i < count; ++i) {
    pugi::xml_node vertex = element.append_child("vertex");
    append_double_value(vertex, "x", vertices[i].x);
    append_double_value(vertex, "y", vertices[i].y);
    const t_arc& a = arcs[i];
    if (!a.is_arc) continue;
    // is_arc is written only for arc edges; on reading, its absence defaults to false.
    append_int_value(vertex, "is_arc", 1);
    pugi::xml_node arc = vertex.append_child("arc");
    append_int_value(arc, "direction", a.direction);
    append_double_value(arc, "center_x", a.center.x);
    append_double_value(arc, "center_y", a.center.y);
    append_double_value(arc, "radius", a.radius);
    append_double_value(arc, "start_angle", a.start_angle);
    append_double_value(arc, "end_angle", a.end_angle);
    append_double_value(arc, "sweep_angle", a.sweep_angle);
  }
  return true;
}

bool t_polygon::read_xml(pugi::xml_node element) {
  resize(0);
  // A missing count reads as 0, which is an empty polygon.
  const int32_t n = read_int_value(element, "num_vertices", 0);
  if (n == 0) return true;
  if (n < 0) return false;
  // The count never sizes the arrays beyond the vertices the file actually holds.
  int32_t present = 0;
  // Counting stops at n, so extra vertex children are ignored.
  for (pugi::xml_node v = element.child("vertex"); v && present < n; v = v.next_sibling("vertex")) {
    ++present;
  }
  if (present < n) return false;
  resize(n);
  pugi::xml_node v = element.child("vertex");
  for (int i = 0; i < count; ++i, v = v.next_sibling("vertex")) {
    // A failure here leaves count at n, with only the entries before i filled.
    if (!read_double_if_present(v, "x", vertices[i].x) ||
        !read_double_if_present(v, "y", vertices[i].y)) {
      return false;
    }
    if (read_flag_value(v, "is_arc", false)) {
      if (!read_arc(v, &arcs[i])) return false;
    }
  }
  return true;
}

bool t_polygon::save_xml_file(const char* path) const {
  // The locale guard lives for the whole function, so every number is written with a decimal
  // point.
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  write_xml(data.append_child("polygon"));
  // Writes to the path through the atomic save helper.
  return save_xml_document_atomically(document, path);
}

bool t_polygon::load_xml_file(const char* path) {
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  if (!document.load_file(path)) return false;
  pugi::xml_node polygon = document.child("data").child("polygon");
  if (!polygon) return false;
  // The result of read_xml does not change the return value; true means the file loaded and held a
  // polygon element.
  read_xml(polygon);
  return true;
}
