/*
 * Holds the true-shape engine's settings, gives them defaults, and writes them to or reads them
 * from one XML node with one child per key. The constructor applies set_defaults. read_xml falls
 * back to a per-key default for each key. The four small int8 keys go through a leading-digit
 * reader that also receives the value held. cleaning_tolerance is neither written nor read, so it
 * keeps the 0.1 set at construction.
 */
#include "engines/true_shape/true_shape_technical_parameters.h"

#include <pugixml.hpp>

#include "core/xml_values.h"

t_true_shape_technical_parameters::t_true_shape_technical_parameters() { set_defaults(); }

// Always returns true.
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

// Keys are written in a different order from the one read_xml uses. allow_part_in_part is written
// as 0 or 1 whatever the stored byte holds.
bool t_true_shape_technical_parameters::write_xml(pugi::xml_node node) const {
  append_int_value(node, "optimization_level", optimization_level);
  append_int_value(node, "rotation_center", rotation_center);
  append_int_value(node, "starting_corner", starting_corner);
  append_int_value(node, "starting_direction", starting_direction);
  append_int_value(node, "cutter_type", cutter_type);
  append_double_value(node, "precision", precision);
  append_double_value(node, "resolution", resolution);
  append_double_value(node, "cutter_diameter", cutter_diameter);
  append_int_value(node, "random_seed", random_seed);
  append_int_value(node, "allow_part_in_part", allow_part_in_part ? 1 : 0);
  append_int_value(node, "num_threads", num_threads);
  return true;
}

bool t_true_shape_technical_parameters::read_xml(pugi::xml_node node) {
  // The fallbacks here match set_defaults, so a file missing a key resets that setting instead of
  // keeping the value held.
  optimization_level = read_int_value(node, "optimization_level", 1);
  resolution = read_double_value(node, "resolution", 1.0);
  cutter_diameter = read_double_value(node, "cutter_diameter", 0);
  precision = read_double_value(node, "precision", 1e-6);
  // These four small keys take the first character of the text as a digit, so "12" reads
  // as 1; an empty text keeps the value held.
  starting_direction = static_cast<int8_t>(
      read_leading_digit_value(node, "starting_direction", starting_direction, 0));
  starting_corner =
      static_cast<int8_t>(read_leading_digit_value(node, "starting_corner", starting_corner, 0));
  rotation_center =
      static_cast<int8_t>(read_leading_digit_value(node, "rotation_center", rotation_center, 1));
  cutter_type = static_cast<int8_t>(read_leading_digit_value(node, "cutter_type", cutter_type, 0));
  // A missing seed gives 0, the default.
  random_seed = read_int_value(node, "random_seed", 0);
  // Any flag text ends up as exactly 0 or 1; a missing key gives 1.
  allow_part_in_part = read_flag_value(node, "allow_part_in_part", true) ? 1 : 0;
  num_threads = read_int_value(node, "num_threads", 2);
  return true;
}
