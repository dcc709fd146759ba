// The XML values of the parts, stock and settings records that the interface value
// helpers (data/interface_xml_values.h) do not cover: sizes as t_fraction text and the
// old one-digit flags of the part rows. The caller holds the "C" numeric locale around a
// whole file.
#pragma once
#include <cstdint>

namespace pugi {
class xml_node;
}
class t_fraction;

// Appends a child element named key holding the size's text; false when it could not
// be added.
bool append_fraction_value(pugi::xml_node node, const char* key, const t_fraction& value);

// A present element is parsed into value; a text that does not parse (or a blank one)
// leaves value as it was. A missing element sets missing_value. True when the element
// was present.
bool read_fraction_value(pugi::xml_node node, const char* key, t_fraction& value,
                         const t_fraction& missing_value);

// The old part-row flags hold one digit. Anything whose first character lies above '0'
// counts as set ("2" and "true" give 1, never 2 or 68); a first character at or below
// '0' clears it; an empty text gives empty_value and a missing element missing_value.
uint8_t read_digit_flag_value(pugi::xml_node node, const char* key, uint8_t empty_value,
                              uint8_t missing_value);

// Clamps an integer read from a file into the range of a signed byte field.
int8_t clamp_to_int8(int32_t value);
