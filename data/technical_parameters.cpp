#include "data/technical_parameters.h"

#include <pugixml.hpp>

#include <cmath>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/xml_values.h"

namespace {

// A double key: missing gives missing_value; a text that is not a finite number keeps
// the value held, since a not-a-number precision would poison every comparison.
double read_real(pugi::xml_node node, const char* key, double missing_value, double held) {
  if (!node.child(key)) return missing_value;
  const double value = read_double_value(node, key, missing_value);
  return std::isfinite(value) ? value : held;
}

uint8_t read_flag(pugi::xml_node node, const char* key, bool missing_value) {
  return read_flag_value(node, key, missing_value) ? 1 : 0;
}

// A one-digit code: its digit; any other text gives missing_value.
int8_t read_digit_code(pugi::xml_node node, const char* key, int8_t missing_value) {
  const char* text = read_text_value(node, key);
  if (!text || *text < '0' || *text > '9') return missing_value;
  return static_cast<int8_t>(*text - '0');
}

// A size that sibling products store under a second key when the plain one is missing.
void read_size(pugi::xml_node node, const char* key, const char* alternative, t_fraction& value) {
  const t_fraction zero;
  if (!node.child(key) && alternative && node.child(alternative))
    read_fraction_value(node, alternative, value, zero);
  else
    read_fraction_value(node, key, value, zero);
}

bool holds_any(pugi::xml_node element, const char* const* keys) {
  for (; *keys; ++keys)
    if (element.child(*keys)) return true;
  return false;
}

bool round_up_size(t_fraction& value, int count) {
  const double before = value.to_double();
  return value.round_up_to(count) && value.to_double() != before;
}

const char* const k_linear_keys[] = {"random_seed",
                                     "precision",
                                     "optimization_level",
                                     "optimization_type",
                                     "cutter_thickness",
                                     "cutter_thickness_1d",
                                     "use_the_same_cutter_thickness_for_all_materials",
                                     "minimal_useful_size",
                                     "minimal_useful_size_1d",
                                     "waste_less_equal_to",
                                     "waste_less_equal_to_1d",
                                     "waste_greater_equal_to",
                                     "waste_greater_equal_to_1d",
                                     "max_pieces_per_bar",
                                     "subtract_band_thickness_from_part_size",
                                     "add_grinding_thickness_to_part_size",
                                     "force_waste_to_fractional",
                                     "use_global_rotation_for_all_materials",
                                     "ox_rotation_allowed",
                                     "oy_rotation_allowed",
                                     "oz_rotation_allowed",
                                     "num_threads",
                                     nullptr};

const char* const k_rectangular_keys[] = {"random_seed",
                                          "precision",
                                          "cutter_thickness",
                                          "cutter_thickness_2d",
                                          "use_the_same_cutter_thickness_for_all_materials",
                                          "minimal_break_width",
                                          "minimal_break_length_2d",
                                          "size_tolerance",
                                          "maximal_cut_length",
                                          "minimal_useful_size",
                                          "minimal_useful_size_2d",
                                          "optimization_level",
                                          "cut_all_strips_first",
                                          "first_direction_multi_stages",
                                          "number_of_stages",
                                          "only_pieces_of_the_same_size_in_a_strip",
                                          "single_piece_strips",
                                          "waste_type",
                                          "which_optimization_engine",
                                          "subtract_band_thickness_from_part_size",
                                          "add_grinding_thickness_to_part_size",
                                          "edge_band_tollerance",
                                          "trim_everything_from_beginning",
                                          "max_digits_after_comma",
                                          "force_waste_to_fractional",
                                          "num_threads",
                                          nullptr};

}  // namespace

int32_t clamp_fractional_index(int32_t index) {
  if (index < k_min_fractional_index) return k_min_fractional_index;
  if (index > k_max_fractional_index) return k_max_fractional_index;
  return index;
}

// ---- t_linear_parameters ----

t_linear_parameters::t_linear_parameters() { reset(); }

void t_linear_parameters::reset() {
  optimization_level = 100;
  cutter_thickness = 0;
  use_the_same_cutter_thickness_for_all_materials = 1;
  max_pieces_per_bar = 0;
  minimal_useful_size = 0;
  waste_less_equal_to = 0;
  waste_greater_equal_to = 0;
  precision = 0.001;
  subtract_band_thickness_from_part_size = 0;
  add_grinding_thickness_to_part_size = 0;
  force_waste_to_fractional = 1;
  optimization_type = 0;
  random_seed = 0;
  ox_rotation_allowed = 1;
  oy_rotation_allowed = 1;
  oz_rotation_allowed = 1;
  use_global_rotation_for_all_materials = 0;
  num_threads = 2;
}

bool t_linear_parameters::save_xml(pugi::xml_node element) const {
  append_int_value(element, "random_seed", random_seed);
  append_double_value(element, "precision", precision);
  append_int_value(element, "optimization_level", optimization_level);
  append_int_value(element, "optimization_type", optimization_type);
  append_fraction_value(element, "cutter_thickness", cutter_thickness);
  append_int_value(element, "use_the_same_cutter_thickness_for_all_materials",
                   use_the_same_cutter_thickness_for_all_materials);
  append_fraction_value(element, "minimal_useful_size", minimal_useful_size);
  append_fraction_value(element, "waste_less_equal_to", waste_less_equal_to);
  append_fraction_value(element, "waste_greater_equal_to", waste_greater_equal_to);
  append_int_value(element, "max_pieces_per_bar", max_pieces_per_bar);
  append_int_value(element, "add_grinding_thickness_to_part_size",
                   add_grinding_thickness_to_part_size);
  append_int_value(element, "force_waste_to_fractional", force_waste_to_fractional);
  append_int_value(element, "use_global_rotation_for_all_materials",
                   use_global_rotation_for_all_materials);
  append_int_value(element, "ox_rotation_allowed", ox_rotation_allowed);
  append_int_value(element, "oy_rotation_allowed", oy_rotation_allowed);
  append_int_value(element, "oz_rotation_allowed", oz_rotation_allowed);
  append_int_value(element, "num_threads", num_threads);
  return true;
}

bool t_linear_parameters::load_xml(pugi::xml_node element) {
  optimization_level = read_int_value(element, "optimization_level", 1);
  read_size(element, "cutter_thickness", "cutter_thickness_1d", cutter_thickness);
  use_the_same_cutter_thickness_for_all_materials =
      read_flag(element, "use_the_same_cutter_thickness_for_all_materials", true);
  max_pieces_per_bar = read_int_value(element, "max_pieces_per_bar", 0);
  read_size(element, "minimal_useful_size", "minimal_useful_size_1d", minimal_useful_size);
  read_size(element, "waste_less_equal_to", "waste_less_equal_to_1d", waste_less_equal_to);
  read_size(element, "waste_greater_equal_to", "waste_greater_equal_to_1d", waste_greater_equal_to);
  precision = read_real(element, "precision", 0.001, precision);
  subtract_band_thickness_from_part_size =
      read_flag(element, "subtract_band_thickness_from_part_size", false);
  add_grinding_thickness_to_part_size =
      read_flag(element, "add_grinding_thickness_to_part_size", false);
  force_waste_to_fractional = read_flag(element, "force_waste_to_fractional", true);
  optimization_type = read_int_value(element, "optimization_type", 0);
  random_seed = read_int_value(element, "random_seed", 0);
  ox_rotation_allowed = read_flag(element, "ox_rotation_allowed", true);
  oy_rotation_allowed = read_flag(element, "oy_rotation_allowed", true);
  oz_rotation_allowed = read_flag(element, "oz_rotation_allowed", true);
  use_global_rotation_for_all_materials =
      read_flag(element, "use_global_rotation_for_all_materials", false);
  num_threads = read_int_value(element, "num_threads", 2);
  return true;
}

bool t_linear_parameters::holds_section(pugi::xml_node element) {
  return holds_any(element, k_linear_keys);
}

// ---- t_rectangular_parameters ----

t_rectangular_parameters::t_rectangular_parameters() { reset(); }

void t_rectangular_parameters::reset() {
  cutter_thickness = 0;
  use_the_same_cutter_thickness_for_all_materials = 1;
  minimal_break_width = 0;
  minimal_break_length_2d = 0;
  optimization_level = 100;
  cut_all_strips_first = 0;
  first_direction_multi_stages = 0;
  size_tolerance = 0;
  maximal_cut_length = 7000;
  minimal_useful_size = 0;
  number_of_stages = 0;
  only_pieces_of_the_same_size_in_a_strip = 0;
  single_piece_strips = 0;
  waste_type = 0;
  precision = 1e-6;
  num_threads = 2;
  which_optimization_engine = 0;
  max_digits_after_comma = 3;
  force_waste_to_fractional = 1;
  subtract_band_thickness_from_part_size = 0;
  add_grinding_thickness_to_part_size = 0;
  edge_band_tollerance = 0;
  trim_everything_from_beginning = 0;
  random_seed = 0;
}

bool t_rectangular_parameters::save_xml(pugi::xml_node element) const {
  append_int_value(element, "random_seed", random_seed);
  append_double_value(element, "precision", precision);
  append_fraction_value(element, "cutter_thickness", cutter_thickness);
  append_int_value(element, "use_the_same_cutter_thickness_for_all_materials",
                   use_the_same_cutter_thickness_for_all_materials);
  append_fraction_value(element, "minimal_break_width", minimal_break_width);
  append_fraction_value(element, "minimal_break_length_2d", minimal_break_length_2d);
  append_fraction_value(element, "size_tolerance", size_tolerance);
  append_fraction_value(element, "maximal_cut_length", maximal_cut_length);
  append_fraction_value(element, "minimal_useful_size", minimal_useful_size);
  append_int_value(element, "optimization_level", optimization_level);
  append_int_value(element, "cut_all_strips_first", cut_all_strips_first);
  append_int_value(element, "first_direction_multi_stages", first_direction_multi_stages);
  append_int_value(element, "number_of_stages", number_of_stages);
  append_int_value(element, "only_pieces_of_the_same_size_in_a_strip",
                   only_pieces_of_the_same_size_in_a_strip);
  append_int_value(element, "single_piece_strips", single_piece_strips);
  append_int_value(element, "waste_type", waste_type);
  append_int_value(element, "which_optimization_engine", which_optimization_engine);
  append_int_value(element, "subtract_band_thickness_from_part_size",
                   subtract_band_thickness_from_part_size);
  append_int_value(element, "add_grinding_thickness_to_part_size",
                   add_grinding_thickness_to_part_size);
  append_fraction_value(element, "edge_band_tollerance", edge_band_tollerance);
  append_int_value(element, "trim_everything_from_beginning", trim_everything_from_beginning);
  append_int_value(element, "max_digits_after_comma", max_digits_after_comma);
  append_int_value(element, "force_waste_to_fractional", force_waste_to_fractional);
  append_int_value(element, "num_threads", num_threads);
  return true;
}

bool t_rectangular_parameters::load_xml(pugi::xml_node element) {
  const t_fraction zero;
  read_size(element, "cutter_thickness", "cutter_thickness_2d", cutter_thickness);
  use_the_same_cutter_thickness_for_all_materials =
      read_flag(element, "use_the_same_cutter_thickness_for_all_materials", true);
  read_fraction_value(element, "minimal_break_width", minimal_break_width, zero);
  read_fraction_value(element, "minimal_break_length_2d", minimal_break_length_2d, zero);
  optimization_level = read_int_value(element, "optimization_level", 1);
  cut_all_strips_first = read_flag(element, "cut_all_strips_first", false);
  first_direction_multi_stages = read_digit_code(element, "first_direction_multi_stages", 0);
  read_fraction_value(element, "size_tolerance", size_tolerance, zero);
  read_fraction_value(element, "maximal_cut_length", maximal_cut_length, t_fraction(7000));
  read_size(element, "minimal_useful_size", "minimal_useful_size_2d", minimal_useful_size);
  number_of_stages = read_int_value(element, "number_of_stages", 3);
  if (number_of_stages <= 0) number_of_stages = 1;
  only_pieces_of_the_same_size_in_a_strip =
      read_flag(element, "only_pieces_of_the_same_size_in_a_strip", false);
  single_piece_strips = read_flag(element, "single_piece_strips", false);
  waste_type = read_digit_code(element, "waste_type", 0);
  precision = read_real(element, "precision", 1e-6, precision);
  num_threads = read_int_value(element, "num_threads", 2);
  which_optimization_engine = read_int_value(element, "which_optimization_engine", 0);
  max_digits_after_comma = read_int_value(element, "max_digits_after_comma", 1);
  force_waste_to_fractional = read_flag(element, "force_waste_to_fractional", true);
  subtract_band_thickness_from_part_size =
      read_flag(element, "subtract_band_thickness_from_part_size", false);
  add_grinding_thickness_to_part_size =
      read_flag(element, "add_grinding_thickness_to_part_size", false);
  read_fraction_value(element, "edge_band_tollerance", edge_band_tollerance, zero);
  trim_everything_from_beginning = read_flag(element, "trim_everything_from_beginning", false);
  random_seed = read_int_value(element, "random_seed", 0);
  return true;
}

bool t_rectangular_parameters::holds_section(pugi::xml_node element) {
  return holds_any(element, k_rectangular_keys);
}

// ---- t_linking_parameters ----

t_linking_parameters::t_linking_parameters() { reset(); }

void t_linking_parameters::reset() {
  allow_mix_layers = 1;
  linking_distance = 0.01;
}

bool t_linking_parameters::save_xml(pugi::xml_node element) const {
  append_double_value(element, "linking_distance", linking_distance);
  append_int_value(element, "allow_mix_layers", allow_mix_layers);
  return true;
}

bool t_linking_parameters::load_xml(pugi::xml_node element) {
  linking_distance = read_real(element, "linking_distance", 0.01, linking_distance);
  allow_mix_layers = read_flag(element, "allow_mix_layers", true);
  return true;
}

// ---- t_technical_parameters ----

t_technical_parameters::t_technical_parameters() {
  true_shape.set_defaults();
  reset_price_and_rounding();
  linking.reset();
}

void t_technical_parameters::reset_price_and_rounding() {
  price_per_what = 0;
  round_to_fractional_index = k_default_fractional_index;
}

int32_t t_technical_parameters::fractional_index() const {
  return clamp_fractional_index(round_to_fractional_index);
}

void t_technical_parameters::set_round_to_fractional_index(int32_t index) {
  round_to_fractional_index = clamp_fractional_index(index);
}

int t_technical_parameters::fraction_count() const { return 2 << fractional_index(); }

bool t_technical_parameters::save_xml(pugi::xml_node element, bool with_linear,
                                      bool with_rectangular, bool with_true_shape) const {
  append_int_value(element, "price_per_what", price_per_what);
  append_int_value(element, "round_to_fractional_index", fractional_index());
  if (with_rectangular) rectangular.save_xml(element.append_child("rectangular"));
  if (with_linear) linear.save_xml(element.append_child("linear"));
  if (with_true_shape) {
    true_shape.write_xml(element.append_child("true_shape"));
    linking.save_xml(element.append_child("dxf"));
  }
  return true;
}

bool t_technical_parameters::load_xml(pugi::xml_node element) {
  price_per_what = read_int_value(element, "price_per_what", 0);
  round_to_fractional_index = clamp_fractional_index(
      read_int_value(element, "round_to_fractional_index", k_default_fractional_index));

  // Older products kept every key in the element itself; a section found neither there
  // nor as its own child is not in the file, and the settings held stay as they are.
  if (pugi::xml_node section = element.child("rectangular"))
    rectangular.load_xml(section);
  else if (t_rectangular_parameters::holds_section(element))
    rectangular.load_xml(element);

  if (pugi::xml_node section = element.child("linear"))
    linear.load_xml(section);
  else if (t_linear_parameters::holds_section(element))
    linear.load_xml(element);

  if (pugi::xml_node section = element.child("true_shape")) true_shape.read_xml(section);
  if (pugi::xml_node section = element.child("dxf")) linking.load_xml(section);
  return true;
}

bool t_technical_parameters::save_file(const char* path, bool with_linear, bool with_rectangular,
                                       bool with_true_shape) const {
  if (!path) return false;
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    save_xml(document.append_child("data").append_child("technical_parameters"), with_linear,
             with_rectangular, with_true_shape);
  }
  return save_xml_document_atomically(document, path);
}

bool t_technical_parameters::load_file(const char* path) {
  if (!path) return false;
  pugi::xml_document document;
  if (!load_xml_file(document, path)) return false;
  pugi::xml_node element = document.child("data").child("technical_parameters");
  if (!element) return false;
  t_c_numeric_locale c_locale;
  return load_xml(element);
}

bool t_technical_parameters::round_to_fractions() {
  const int count = fraction_count();
  t_fraction* linear_sizes[] = {&linear.cutter_thickness, &linear.minimal_useful_size,
                                &linear.waste_less_equal_to, &linear.waste_greater_equal_to};
  for (t_fraction* size : linear_sizes)
    if (round_up_size(*size, count)) break;
  t_fraction* rectangular_sizes[] = {
      &rectangular.cutter_thickness,        &rectangular.minimal_break_width,
      &rectangular.minimal_break_length_2d, &rectangular.size_tolerance,
      &rectangular.maximal_cut_length,      &rectangular.minimal_useful_size,
      &rectangular.edge_band_tollerance};
  for (t_fraction* size : rectangular_sizes)
    if (round_up_size(*size, count)) return true;
  return false;
}
