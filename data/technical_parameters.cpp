/*
 * Reads, writes and resets the settings of the linear, rectangular and linking sections and of the
 * technical parameters record that holds them together with the price mode, the rounding index and
 * the true-shape settings. Each section works off one constant field table, whose first value per
 * field is the default and whose second is what a missing key reads as; linear and rectangular can
 * also test whether an element holds their keys. The record writes sections as child elements and
 * reads either those children or the older flat layout. Files pass through the C numeric locale
 * and are saved atomically.
 */
#include "data/technical_parameters.h"

#include <pugixml.hpp>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/xml_values.h"
#include "data/field_table.h"
#include "engines/rectangular/rectangular_parameter_fields.h"

namespace {

// True only when the value really moves: a size already on the grid, such as 0.25 with count 16,
// gives false even if round_up_to reports true.
bool round_up_size(t_fraction& value, int count) {
  const double before = value.to_double();
  return value.round_up_to(count) && value.to_double() != before;
}

using t_linear = t_linear_parameters;
// optimization_level starts at 100 in a new record but reads as 1 from a file without it; the
// older keys ending in _1d are still read.
constexpr t_field<t_linear> k_linear_fields[] = {
    integer_field("random_seed", &t_linear::random_seed, 0, 0),
    finite_real_field("precision", &t_linear::precision, 0.001, 0.001),
    integer_field("optimization_level", &t_linear::optimization_level, 100, 1),
    integer_field("optimization_type", &t_linear::optimization_type, 0, 0),
    with_older_key(size_field("cutter_thickness", &t_linear::cutter_thickness, 0, 0),
                   "cutter_thickness_1d"),
    byte_flag_field("use_the_same_cutter_thickness_for_all_materials",
                    &t_linear::use_the_same_cutter_thickness_for_all_materials, true, true),
    with_older_key(size_field("minimal_useful_size", &t_linear::minimal_useful_size, 0, 0),
                   "minimal_useful_size_1d"),
    with_older_key(size_field("waste_less_equal_to", &t_linear::waste_less_equal_to, 0, 0),
                   "waste_less_equal_to_1d"),
    with_older_key(size_field("waste_greater_equal_to", &t_linear::waste_greater_equal_to, 0, 0),
                   "waste_greater_equal_to_1d"),
    integer_field("max_pieces_per_bar", &t_linear::max_pieces_per_bar, 0, 0),
    read_only(byte_flag_field("subtract_band_thickness_from_part_size",
                              &t_linear::subtract_band_thickness_from_part_size, false, false)),
    byte_flag_field("add_grinding_thickness_to_part_size",
                    &t_linear::add_grinding_thickness_to_part_size, false, false),
    byte_flag_field("force_waste_to_fractional", &t_linear::force_waste_to_fractional, true, true),
    byte_flag_field("use_global_rotation_for_all_materials",
                    &t_linear::use_global_rotation_for_all_materials, false, false),
    byte_flag_field("ox_rotation_allowed", &t_linear::ox_rotation_allowed, true, true),
    byte_flag_field("oy_rotation_allowed", &t_linear::oy_rotation_allowed, true, true),
    byte_flag_field("oz_rotation_allowed", &t_linear::oz_rotation_allowed, true, true),
    integer_field("num_threads", &t_linear::num_threads, 2, 2),
};

using t_rectangular = t_rectangular_parameters;

// The fields the section shares with the engine's own record take their key, default and
// missing value from the engine's table; the member's type picks the settings kind.
constexpr t_field<t_rectangular> engine_field(const t_rect_parameter_field& field,
                                              t_fraction t_rectangular::*member) {
  return size_field(field.key, member, field.default_value, field.missing_value);
}
constexpr t_field<t_rectangular> engine_field(const t_rect_parameter_field& field,
                                              int32_t t_rectangular::*member) {
  return integer_field(field.key, member, field.default_value, field.missing_value);
}
constexpr t_field<t_rectangular> engine_field(const t_rect_parameter_field& field,
                                              uint8_t t_rectangular::*member) {
  // Any nonzero engine value counts as set.
  return byte_flag_field(field.key, member, field.default_value != 0, field.missing_value != 0);
}
constexpr t_field<t_rectangular> engine_field(const t_rect_parameter_field& field,
                                              int8_t t_rectangular::*member) {
  // Engine values are narrowed with static_cast, so the table entries for such codes must lie
  // within -128 to 127.
  return digit_code_field(field.key, member, static_cast<int8_t>(field.default_value),
                          static_cast<int8_t>(field.missing_value));
}

// precision defaults to 1e-6 here against 0.001 for bars, and max_digits_after_comma starts at 3
// but reads as 1 when missing.
constexpr t_field<t_rectangular> k_rectangular_fields[] = {
    engine_field(k_rect_random_seed, &t_rectangular::random_seed),
    finite_real_field("precision", &t_rectangular::precision, 1e-6, 1e-6),
    with_older_key(engine_field(k_rect_cutter_thickness, &t_rectangular::cutter_thickness),
                   "cutter_thickness_2d"),
    byte_flag_field("use_the_same_cutter_thickness_for_all_materials",
                    &t_rectangular::use_the_same_cutter_thickness_for_all_materials, true, true),
    engine_field(k_rect_minimal_break_width, &t_rectangular::minimal_break_width),
    engine_field(k_rect_minimal_break_length_2d, &t_rectangular::minimal_break_length_2d),
    engine_field(k_rect_size_tolerance, &t_rectangular::size_tolerance),
    engine_field(k_rect_maximal_cut_length, &t_rectangular::maximal_cut_length),
    with_older_key(engine_field(k_rect_minimal_useful_size, &t_rectangular::minimal_useful_size),
                   "minimal_useful_size_2d"),
    engine_field(k_rect_optimization_level, &t_rectangular::optimization_level),
    engine_field(k_rect_cut_all_strips_first, &t_rectangular::cut_all_strips_first),
    engine_field(k_rect_first_direction_multi_stages, &t_rectangular::first_direction_multi_stages),
    // A count read from a file below the engine's lowest is raised after the table is read.
    engine_field(k_rect_number_of_stages, &t_rectangular::number_of_stages),
    engine_field(k_rect_only_pieces_of_the_same_size_in_a_strip,
                 &t_rectangular::only_pieces_of_the_same_size_in_a_strip),
    engine_field(k_rect_single_piece_strips, &t_rectangular::single_piece_strips),
    engine_field(k_rect_waste_type, &t_rectangular::waste_type),
    engine_field(k_rect_which_optimization_engine, &t_rectangular::which_optimization_engine),
    byte_flag_field("subtract_band_thickness_from_part_size",
                    &t_rectangular::subtract_band_thickness_from_part_size, false, false),
    byte_flag_field("add_grinding_thickness_to_part_size",
                    &t_rectangular::add_grinding_thickness_to_part_size, false, false),
    size_field("edge_band_tollerance", &t_rectangular::edge_band_tollerance, 0, 0),
    byte_flag_field("trim_everything_from_beginning",
                    &t_rectangular::trim_everything_from_beginning, false, false),
    integer_field("max_digits_after_comma", &t_rectangular::max_digits_after_comma, 3, 1),
    byte_flag_field("force_waste_to_fractional", &t_rectangular::force_waste_to_fractional, true,
                    true),
    integer_field("num_threads", &t_rectangular::num_threads, 2, 2),
};

// Linking defaults to a distance of 0.01 with mixed layers allowed, and a file lacking these keys
// gives the same values.
constexpr t_field<t_linking_parameters> k_linking_fields[] = {
    finite_real_field("linking_distance", &t_linking_parameters::linking_distance, 0.01, 0.01),
    byte_flag_field("allow_mix_layers", &t_linking_parameters::allow_mix_layers, true, true),
};

}  // namespace

int32_t clamp_fractional_index(int32_t index) {
  // Keeps the index between the two limits, so the shift in fraction_count stays within what those
  // limits allow.
  if (index < k_min_fractional_index) return k_min_fractional_index;
  if (index > k_max_fractional_index) return k_max_fractional_index;
  return index;
}

// ---- t_linear_parameters ----

t_linear_parameters::t_linear_parameters() { reset(); }

// Sets each field to the first of its two values.
void t_linear_parameters::reset() { reset_fields(*this, k_linear_fields); }

bool t_linear_parameters::save_xml(pugi::xml_node element) const {
  save_fields(element, *this, k_linear_fields);
  return true;
}

bool t_linear_parameters::load_xml(pugi::xml_node element) {
  // Keys absent from the element read as each field's second value, not as the current setting.
  load_fields(element, *this, k_linear_fields);
  return true;
}

bool t_linear_parameters::holds_section(pugi::xml_node element) {
  // True when any key of the table appears in the element, which marks the older flat layout.
  return holds_any_field(element, k_linear_fields);
}

// ---- t_rectangular_parameters ----

t_rectangular_parameters::t_rectangular_parameters() { reset(); }

void t_rectangular_parameters::reset() { reset_fields(*this, k_rectangular_fields); }

bool t_rectangular_parameters::save_xml(pugi::xml_node element) const {
  save_fields(element, *this, k_rectangular_fields);
  return true;
}

bool t_rectangular_parameters::load_xml(pugi::xml_node element) {
  load_fields(element, *this, k_rectangular_fields);
  // rect_value_as_read runs only here, after the table, so reset and the constructor never pass
  // through it.
  number_of_stages = rect_value_as_read(k_rect_number_of_stages, number_of_stages);
  return true;
}

bool t_rectangular_parameters::holds_section(pugi::xml_node element) {
  return holds_any_field(element, k_rectangular_fields);
}

// ---- t_linking_parameters ----

t_linking_parameters::t_linking_parameters() { reset(); }

void t_linking_parameters::reset() { reset_fields(*this, k_linking_fields); }

bool t_linking_parameters::save_xml(pugi::xml_node element) const {
  save_fields(element, *this, k_linking_fields);
  return true;
}

bool t_linking_parameters::load_xml(pugi::xml_node element) {
  load_fields(element, *this, k_linking_fields);
  return true;
}

// ---- t_technical_parameters ----

t_technical_parameters::t_technical_parameters() {
  // linear and rectangular are already reset by their own constructors, which run before this
  // body.
  true_shape.set_defaults();
  reset_price_and_rounding();
  linking.reset();
}

void t_technical_parameters::reset_price_and_rounding() {
  // Price mode 0 and the default rounding index, the same values load_xml uses for missing keys.
  price_per_what = 0;
  round_to_fractional_index = k_default_fractional_index;
}

int32_t t_technical_parameters::fractional_index() const {
  // Clamped on every read as well, so even a member set directly yields an index in range.
  return clamp_fractional_index(round_to_fractional_index);
}

void t_technical_parameters::set_round_to_fractional_index(int32_t index) {
  round_to_fractional_index = clamp_fractional_index(index);
}

// Two shifted left by the index: index 3 gives 16, so sizes round to sixteenths, and index 0 gives
// halves.
int t_technical_parameters::fraction_count() const { return 2 << fractional_index(); }

bool t_technical_parameters::save_xml(pugi::xml_node element, bool with_linear,
                                      bool with_rectangular, bool with_true_shape) const {
  // Price mode and index are always written; each section is written only when asked for,
  // rectangular before linear.
  append_int_value(element, "price_per_what", price_per_what);
  // Writes the clamped index, so the file holds a value in range.
  append_int_value(element, "round_to_fractional_index", fractional_index());
  if (with_rectangular) rectangular.save_xml(element.append_child("rectangular"));
  if (with_linear) linear.save_xml(element.append_child("linear"));
  if (with_true_shape) {
    true_shape.write_xml(element.append_child("true_shape"));
    // The linking settings go with the true-shape section, under the element name dxf, and only
    // when that section is written.
    linking.save_xml(element.append_child("dxf"));
  }
  return true;
}

bool t_technical_parameters::load_xml(pugi::xml_node element) {
  // A missing price_per_what reads as 0 and a missing index as the default, which is then clamped.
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

  // These two sections have no flat fallback; when their child is absent their settings stay as
  // they were.
  if (pugi::xml_node section = element.child("true_shape")) true_shape.read_xml(section);
  if (pugi::xml_node section = element.child("dxf")) linking.load_xml(section);
  return true;
}

bool t_technical_parameters::save_file(const char* path, bool with_linear, bool with_rectangular,
                                       bool with_true_shape) const {
  // A null path returns false before anything is built.
  if (!path) return false;
  pugi::xml_document document;
  {
    // The locale is held only while save_xml turns numbers into text; the block ends before the
    // file write.
    t_c_numeric_locale c_locale;
    save_xml(document.append_child("data").append_child("technical_parameters"), with_linear,
             with_rectangular, with_true_shape);
  }
  // Returns what the atomic write reports; the settings' own save_xml always gives true.
  return save_xml_document_atomically(document, path);
}

bool t_technical_parameters::load_file(const char* path) {
  if (!path) return false;
  pugi::xml_document document;
  // A file that fails to load, or lacks data/technical_parameters, returns false with the settings
  // unchanged.
  if (!load_xml_file(document, path)) return false;
  pugi::xml_node element = document.child("data").child("technical_parameters");
  if (!element) return false;
  // Held while load_xml parses numbers from the element's text.
  t_c_numeric_locale c_locale;
  return load_xml(element);
}

bool t_technical_parameters::round_to_fractions() {
  const int count = fraction_count();
  // At most one linear size and one rectangular size move per call: the first loop stops at its
  // first change, and the second returns at its own.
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
