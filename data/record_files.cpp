/*
 * Moves sizes and texts to and from CSV fields: sizes use the fraction text form, and an
 * unreadable size reads as a default-made fraction.
 */
#include "data/record_files.h"

#include "core/csv_field.h"

void write_csv_size(FILE* file, const t_fraction& value) {
  char text[k_fraction_text_size];
  value.write_text(text, sizeof text);
  fputs(text, file);
}

t_fraction csv_size(const std::string& text) {
  t_fraction value;
  if (!value.from_text(text.c_str())) value = t_fraction();
  return value;
}

std::string text_field(const t_string& text, char separator) {
  return csv_text_field(text.c_str(), separator);
}
