#include "engines/true_shape/true_shape_technical_parameters.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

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
  // "%lf" of a huge value is long; the buffer holds any double in fixed notation.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%lf", value);
  append_text(node, name, buffer);
}

// atoi without its undefined behaviour on overflow: out-of-range texts are clamped.
int int_of_text(const char* text) {
  errno = 0;
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

t_true_shape_technical_parameters::t_true_shape_technical_parameters() { set_defaults(); }

bool t_true_shape_technical_parameters::set_defaults() {
  optimization_level = 1;
  precision = 1e-6;
  cleaning_tolerance = 0.1;
  cutter_diameter = 0;
  rotation_center = 1;
  resolution = 1.0;
  starting_corner = 0;
  starting_direction = 0;
  cutter_type = 0;
  random_seed = 0;
  allow_part_in_part = 1;
  num_threads = 2;
  return true;
}

bool t_true_shape_technical_parameters::write_xml(pugi::xml_node node) const {
  append_int(node, "optimization_level", optimization_level);
  append_int(node, "rotation_center", rotation_center);
  append_int(node, "starting_corner", starting_corner);
  append_int(node, "starting_direction", starting_direction);
  append_int(node, "cutter_type", cutter_type);
  append_double(node, "precision", precision);
  append_double(node, "resolution", resolution);
  append_double(node, "cutter_diameter", cutter_diameter);
  append_int(node, "random_seed", random_seed);
  append_int(node, "allow_part_in_part", allow_part_in_part ? 1 : 0);
  append_int(node, "num_threads", num_threads);
  return true;
}

namespace {

int read_int(pugi::xml_node node, const char* name, int missing) {
  pugi::xml_node child = node.child(name);
  return child ? int_of_text(child.text().get()) : missing;
}

double read_double(pugi::xml_node node, const char* name, double missing) {
  pugi::xml_node child = node.child(name);
  return child ? std::atof(child.text().get()) : missing;
}

// These four small keys take the first character of the text as a digit, so "12" reads
// as 1; an empty text keeps the value held.
void read_digit(pugi::xml_node node, const char* name, int8_t missing, int8_t* value) {
  pugi::xml_node child = node.child(name);
  if (!child) {
    *value = missing;
    return;
  }
  const char* text = child.text().get();
  if (text[0] != '\0') *value = static_cast<int8_t>(text[0] - '0');
}

}  // namespace

bool t_true_shape_technical_parameters::read_xml(pugi::xml_node node) {
  optimization_level = read_int(node, "optimization_level", 1);
  resolution = read_double(node, "resolution", 1.0);
  cutter_diameter = read_double(node, "cutter_diameter", 0);
  precision = read_double(node, "precision", 1e-6);
  read_digit(node, "starting_direction", 0, &starting_direction);
  read_digit(node, "starting_corner", 0, &starting_corner);
  read_digit(node, "rotation_center", 1, &rotation_center);
  read_digit(node, "cutter_type", 0, &cutter_type);
  random_seed = read_int(node, "random_seed", 0);
  allow_part_in_part = read_int(node, "allow_part_in_part", 1) > 0 ? 1 : 0;
  num_threads = read_int(node, "num_threads", 2);
  return true;
}
