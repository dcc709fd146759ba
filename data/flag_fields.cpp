#include "data/flag_fields.h"

#include <string>

#include "core/blank_text.h"

namespace {

// The 0 or 1 that text spells as a plain decimal: a sign, digits, a point and zeros
// ("01", "+1", "-0", "1.0"); -1 for anything else, an exponent or "10" included.
int value_spelled(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t first_digit = i;
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value != 0) return -1;
    if (text[i] == '1')
      value = 1;
    else if (text[i] != '0')
      return -1;
  }
  if (i == first_digit) return -1;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] == '0') ++i;
  }
  if (i != text.size()) return -1;
  return negative && value != 0 ? -1 : value;
}

}  // namespace

pugi::xml_node flag_element(pugi::xml_node row, const t_flag_field& flag) {
  // As load_field picks it.
  if (pugi::xml_node element = row.child(flag.key)) return element;
  if (flag.older_key) return row.child(flag.older_key);
  return pugi::xml_node();
}

bool flag_reads_as_spelled(pugi::xml_node row, const t_flag_field& flag) {
  pugi::xml_node element = flag_element(row, flag);
  if (!element) return true;
  const std::string text = without_blanks(element.text().get());
  if (text.empty()) return true;
  const int spelled = value_spelled(text);
  return spelled >= 0 && spelled == flag.read(row, element.name(), flag.field);
}
