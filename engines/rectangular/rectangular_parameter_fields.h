// The rectangular engine's technical parameters described once: key, the record's default,
// the value a file without the key gives, how the component's setters bound a value, and
// how the engine's debug XML writes and reads it. The engine record's constructor,
// write_xml and read_xml and the setters go through this table; the settings section of
// the same name takes its keys, defaults and missing values from it. The table's order is
// the engine's order of writing.
#pragma once
#include <cstdint>

#include "engines/rectangular/rectangular_technical_parameters.h"

// The engine's written form of a field, as its files always had it.
enum class t_rect_field_form : uint8_t {
  integer,      // "%d", read as an integer
  flag,         // a byte written unsigned, read as "the integer is above 0"
  signed_flag,  // a byte written as a signed byte, read as "the integer is above 0"
  digit_code,   // a byte written as a signed byte, read as the digit the text starts with
};

// What a setter does with the value it is given.
enum class t_rect_setting : uint8_t {
  as_given,       // stored as given (a byte field keeps the low byte)
  at_least,       // below lowest stores below_lowest
  flag,           // above 0 stores 1, anything else 0
  byte_at_most,   // the low byte, and above highest stores highest
  in_range_only,  // outside lowest..highest the value held stays
};

struct t_rect_parameter_field {
  const char* key = nullptr;
  t_rect_field_form form = t_rect_field_form::integer;
  // The member, through the pointer of its width; the other stays null.
  int32_t t_rect_technical_parameters::*integer = nullptr;
  uint8_t t_rect_technical_parameters::*byte = nullptr;
  int32_t default_value = 0;
  int32_t missing_value = 0;
  t_rect_setting setting = t_rect_setting::as_given;
  int32_t lowest = 0;
  int32_t highest = 0;
  int32_t below_lowest = 0;
  // A value read from a file below lowest is taken as lowest.
  bool read_at_least = false;
};

constexpr t_rect_parameter_field rect_integer_field(const char* key,
                                                    int32_t t_rect_technical_parameters::*member,
                                                    int32_t default_value, int32_t missing_value) {
  t_rect_parameter_field field;
  field.key = key;
  field.integer = member;
  field.default_value = default_value;
  field.missing_value = missing_value;
  return field;
}

constexpr t_rect_parameter_field rect_byte_field(const char* key, t_rect_field_form form,
                                                 uint8_t t_rect_technical_parameters::*member) {
  t_rect_parameter_field field;
  field.key = key;
  field.form = form;
  field.byte = member;
  return field;
}

constexpr t_rect_parameter_field set_as(t_rect_parameter_field field, t_rect_setting setting,
                                        int32_t lowest, int32_t highest, int32_t below_lowest) {
  field.setting = setting;
  field.lowest = lowest;
  field.highest = highest;
  field.below_lowest = below_lowest;
  return field;
}

// Sizes: a negative one becomes 0.
constexpr t_rect_parameter_field rect_size_field(const char* key,
                                                 int32_t t_rect_technical_parameters::*member,
                                                 int32_t default_value) {
  return set_as(rect_integer_field(key, member, default_value, default_value),
                t_rect_setting::at_least, 0, 0, 0);
}

using t_rect_parameters = t_rect_technical_parameters;

constexpr t_rect_parameter_field k_rect_random_seed =
    rect_integer_field("random_seed", &t_rect_parameters::random_seed, 0, 0);
constexpr t_rect_parameter_field k_rect_cutter_thickness =
    rect_size_field("cutter_thickness", &t_rect_parameters::cutter_thickness, 0);
constexpr t_rect_parameter_field k_rect_minimal_break_width =
    rect_size_field("minimal_break_width", &t_rect_parameters::minimal_break_width, 0);
constexpr t_rect_parameter_field k_rect_minimal_break_length_2d =
    rect_size_field("minimal_break_length_2d", &t_rect_parameters::minimal_break_length_2d, 0);
constexpr t_rect_parameter_field k_rect_size_tolerance =
    rect_size_field("size_tolerance", &t_rect_parameters::size_tolerance, 0);
// 0 switches the limit off.
constexpr t_rect_parameter_field k_rect_maximal_cut_length =
    rect_size_field("maximal_cut_length", &t_rect_parameters::maximal_cut_length, 7000);
constexpr t_rect_parameter_field k_rect_minimal_useful_size =
    rect_integer_field("minimal_useful_size", &t_rect_parameters::minimal_useful_size, 0, 0);
constexpr t_rect_parameter_field k_rect_optimization_level =
    set_as(rect_integer_field("optimization_level", &t_rect_parameters::optimization_level, 100, 1),
           t_rect_setting::at_least, 1, 0, 1);
constexpr t_rect_parameter_field k_rect_cut_all_strips_first = rect_byte_field(
    "cut_all_strips_first", t_rect_field_form::flag, &t_rect_parameters::cut_all_strips_first);
constexpr t_rect_parameter_field k_rect_first_direction_multi_stages =
    set_as(rect_byte_field("first_direction_multi_stages", t_rect_field_form::digit_code,
                           &t_rect_parameters::first_direction_multi_stages),
           t_rect_setting::byte_at_most, 0, 2, 0);
// A missing count means three stages, a stored one below 1 means one; a setter makes a
// count below 1 two.
constexpr t_rect_parameter_field k_rect_number_of_stages = [] {
  auto field =
      set_as(rect_integer_field("number_of_stages", &t_rect_parameters::number_of_stages, 0, 3),
             t_rect_setting::at_least, 1, 0, 2);
  field.read_at_least = true;
  return field;
}();
constexpr t_rect_parameter_field k_rect_only_pieces_of_the_same_size_in_a_strip =
    set_as(rect_byte_field("only_pieces_of_the_same_size_in_a_strip", t_rect_field_form::flag,
                           &t_rect_parameters::only_pieces_of_the_same_size_in_a_strip),
           t_rect_setting::flag, 0, 1, 0);
constexpr t_rect_parameter_field k_rect_single_piece_strips = rect_byte_field(
    "single_piece_strips", t_rect_field_form::signed_flag, &t_rect_parameters::single_piece_strips);
constexpr t_rect_parameter_field k_rect_waste_type = set_as(
    rect_byte_field("waste_type", t_rect_field_form::digit_code, &t_rect_parameters::waste_type),
    t_rect_setting::in_range_only, 0, 1, 0);
// Only stored; the caller picks the run operation.
constexpr t_rect_parameter_field k_rect_which_optimization_engine =
    rect_byte_field("which_optimization_engine", t_rect_field_form::digit_code,
                    &t_rect_parameters::which_optimization_engine);

constexpr const t_rect_parameter_field* k_rect_parameter_fields[] = {
    &k_rect_random_seed,
    &k_rect_cutter_thickness,
    &k_rect_minimal_break_width,
    &k_rect_minimal_break_length_2d,
    &k_rect_size_tolerance,
    &k_rect_maximal_cut_length,
    &k_rect_minimal_useful_size,
    &k_rect_optimization_level,
    &k_rect_cut_all_strips_first,
    &k_rect_first_direction_multi_stages,
    &k_rect_number_of_stages,
    &k_rect_only_pieces_of_the_same_size_in_a_strip,
    &k_rect_single_piece_strips,
    &k_rect_waste_type,
    &k_rect_which_optimization_engine,
};

// A value read from a file, with the field's rule for stored values below its lowest.
constexpr int32_t rect_value_as_read(const t_rect_parameter_field& field, int32_t value) {
  return field.read_at_least && value < field.lowest ? field.lowest : value;
}

// Stores value in the record's member under the field's setting rule.
void set_rect_parameter(t_rect_technical_parameters& parameters,
                        const t_rect_parameter_field& field, int32_t value);
