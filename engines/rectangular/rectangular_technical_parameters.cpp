/*
 * Implements the parameter record by walking the field table. The constructor stores each field's
 * default, and write_xml and read_xml go field by field in table order. set_rect_parameter applies
 * a field's setting rule before storing. member_value and store hide whether a field reaches an
 * int32 or a byte member.
 */
#include "engines/rectangular/rectangular_technical_parameters.h"

#include <pugixml.hpp>

#include "core/xml_values.h"
#include "engines/rectangular/rectangular_parameter_fields.h"

namespace {

int32_t member_value(const t_rect_technical_parameters& parameters,
                     const t_rect_parameter_field& field) {
  // A field without an integer pointer is read through its byte pointer, which widens to 0..255.
  return field.integer ? parameters.*field.integer : parameters.*field.byte;
}

void store(t_rect_technical_parameters& parameters, const t_rect_parameter_field& field,
           int32_t value) {
  if (field.integer)
    parameters.*field.integer = value;
  else
    parameters.*field.byte = static_cast<uint8_t>(value);
}

}  // namespace

t_rect_technical_parameters::t_rect_technical_parameters() {
  // The record's defaults from the table, for example 7000 for maximal_cut_length and 100 for
  // optimization_level.
  for (const t_rect_parameter_field* field : k_rect_parameter_fields)
    store(*this, *field, field->default_value);
}

bool t_rect_technical_parameters::write_xml(pugi::xml_node element) const {
  for (const t_rect_parameter_field* field : k_rect_parameter_fields) {
    const int32_t value = member_value(*this, *field);
    switch (field->form) {
      case t_rect_field_form::integer:
      case t_rect_field_form::flag:
        append_int_value(element, field->key, value);
        break;
      case t_rect_field_form::signed_flag:
      case t_rect_field_form::digit_code:
        // These forms write the byte as a signed value, so a stored 200 is written as -56.
        append_int_value(element, field->key, static_cast<int8_t>(value));
        break;
    }
  }
  return true;
}

bool t_rect_technical_parameters::read_xml(pugi::xml_node element) {
  for (const t_rect_parameter_field* field : k_rect_parameter_fields) {
    int32_t value = 0;
    switch (field->form) {
      case t_rect_field_form::integer:
        value = read_int_value(element, field->key, field->missing_value);
        break;
      case t_rect_field_form::flag:
      case t_rect_field_form::signed_flag:
        // Byte fields keep a missing_value of 0, so a missing flag reads as 0.
        value = read_flag_value(element, field->key, field->missing_value != 0) ? 1 : 0;
        break;
      case t_rect_field_form::digit_code:
        value = read_leading_digit_value(element, field->key, 0, field->missing_value);
        break;
    }
    // Only number_of_stages reads at least its lowest: a stored 0 becomes 1, while a missing one
    // has already taken 3.
    store(*this, *field, rect_value_as_read(*field, value));
  }
  return true;
}

void set_rect_parameter(t_rect_technical_parameters& parameters,
                        const t_rect_parameter_field& field, int32_t value) {
  switch (field.setting) {
    case t_rect_setting::as_given:
      break;
    case t_rect_setting::at_least:
      if (value < field.lowest) value = field.below_lowest;
      break;
    case t_rect_setting::flag:
      value = value > 0 ? 1 : 0;
      break;
    case t_rect_setting::byte_at_most:
      // The low byte comes first and then the cap: -1 becomes 255 and then 2 for
      // first_direction_multi_stages.
      value = static_cast<uint8_t>(value);
      if (value > field.highest) value = field.highest;
      break;
    case t_rect_setting::in_range_only:
      // A waste_type of 2 stores nothing, and the value held stays.
      if (value < field.lowest || value > field.highest) return;
      break;
  }
  store(parameters, field, value);
}
