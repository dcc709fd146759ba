/*
 * Writes and reads t_fraction sizes and one-digit flags as child elements of a pugixml node, and
 * narrows integers read from a file to a signed byte.
 */
#include "data/size_xml_values.h"

#include <pugixml.hpp>

#include "core/fraction.h"

bool append_fraction_value(pugi::xml_node node, const char* key, const t_fraction& value) {
  char text[k_fraction_text_size];
  value.write_text(text, sizeof text);
  pugi::xml_node child = node.append_child(key);
  if (!child) return false;
  return child.text().set(text);
}

bool read_fraction_value(pugi::xml_node node, const char* key, t_fraction& value,
                         const t_fraction& missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) {
    value = missing_value;
    return false;
  }
  // Parse into a copy: a rejected text must not leave half-read terms behind.
  t_fraction parsed = value;
  // The result of from_text only decides whether value changes; the function still returns true
  // because the element was present.
  if (parsed.from_text(child.text().get())) value = parsed;
  return true;
}

uint8_t read_digit_flag_value(pugi::xml_node node, const char* key, uint8_t empty_value,
                              uint8_t missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) return missing_value;
  const char* text = child.text().get();
  if (!text || !*text) return empty_value;
  // The first character is compared as unsigned, so a byte above 127 counts as set; "-1" starts
  // with '-', which lies below '0', so it clears the flag.
  return static_cast<unsigned char>(*text) > '0' ? 1 : 0;
}

int8_t clamp_to_int8(int32_t value) {
  if (value > INT8_MAX) return INT8_MAX;
  if (value < INT8_MIN) return INT8_MIN;
  return static_cast<int8_t>(value);
}
