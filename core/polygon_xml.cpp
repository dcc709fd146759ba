// The XML element form of a polygon and the whole-file form that holds one polygon.
#include "core/polygon.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"

namespace {

void append_text(pugi::xml_node node, const char* name, const char* text) {
  node.append_child(name).text().set(text);
}

void append_int(pugi::xml_node node, const char* name, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  append_text(node, name, buffer);
}

void append_double(pugi::xml_node node, const char* name, double value) {
  char buffer[400];  // "%lf" of any double fits
  std::snprintf(buffer, sizeof buffer, "%lf", value);
  append_text(node, name, buffer);
}

// atoi without undefined behaviour on overflow.
long long_of_text(const char* text) {
  errno = 0;
  return std::strtol(text, nullptr, 10);
}

bool read_double(pugi::xml_node parent, const char* name, double* value) {
  pugi::xml_node child = parent.child(name);
  if (!child) return false;
  *value = std::atof(child.text().get());
  return true;
}

// An arc edge needs all seven values; an incomplete one leaves the edge straight.
bool read_arc(pugi::xml_node vertex, t_arc* arc) {
  pugi::xml_node element = vertex.child("arc");
  if (!element) return false;
  pugi::xml_node direction = element.child("direction");
  if (!direction) return false;
  t_arc read;
  read.is_arc = 1;
  read.direction = long_of_text(direction.text().get()) > 0 ? 1 : 0;
  if (!read_double(element, "center_x", &read.center.x) ||
      !read_double(element, "center_y", &read.center.y) ||
      !read_double(element, "radius", &read.radius) ||
      !read_double(element, "start_angle", &read.start_angle) ||
      !read_double(element, "end_angle", &read.end_angle) ||
      !read_double(element, "sweep_angle", &read.sweep_angle)) {
    return false;
  }
  *arc = read;
  return true;
}

}  // namespace

bool t_polygon::write_xml(pugi::xml_node element) const {
  append_int(element, "num_vertices", count);
  for (int i = 0; i < count; ++i) {
    pugi::xml_node vertex = element.append_child("vertex");
    append_double(vertex, "x", vertices[i].x);
    append_double(vertex, "y", vertices[i].y);
    const t_arc& a = arcs[i];
    if (!a.is_arc) continue;
    append_int(vertex, "is_arc", 1);
    pugi::xml_node arc = vertex.append_child("arc");
    append_int(arc, "direction", a.direction);
    append_double(arc, "center_x", a.center.x);
    append_double(arc, "center_y", a.center.y);
    append_double(arc, "radius", a.radius);
    append_double(arc, "start_angle", a.start_angle);
    append_double(arc, "end_angle", a.end_angle);
    append_double(arc, "sweep_angle", a.sweep_angle);
  }
  return true;
}

bool t_polygon::read_xml(pugi::xml_node element) {
  resize(0);
  long n = 0;
  if (pugi::xml_node num = element.child("num_vertices")) n = long_of_text(num.text().get());
  if (n == 0) return true;
  if (n < 0) return false;
  // The count never sizes the arrays beyond the vertices the file actually holds.
  long present = 0;
  for (pugi::xml_node v = element.child("vertex"); v && present < n; v = v.next_sibling("vertex")) {
    ++present;
  }
  if (present < n) return false;
  resize(static_cast<int>(n));
  pugi::xml_node v = element.child("vertex");
  for (int i = 0; i < count; ++i, v = v.next_sibling("vertex")) {
    if (!read_double(v, "x", &vertices[i].x) || !read_double(v, "y", &vertices[i].y)) {
      return false;
    }
    pugi::xml_node is_arc = v.child("is_arc");
    if (is_arc && long_of_text(is_arc.text().get()) > 0) {
      if (!read_arc(v, &arcs[i])) return false;
    }
  }
  return true;
}

bool t_polygon::save_xml_file(const char* path) const {
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  write_xml(data.append_child("polygon"));
  return save_xml_document_atomically(document, path);
}

bool t_polygon::load_xml_file(const char* path) {
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  if (!document.load_file(path)) return false;
  pugi::xml_node polygon = document.child("data").child("polygon");
  if (!polygon) return false;
  read_xml(polygon);
  return true;
}
