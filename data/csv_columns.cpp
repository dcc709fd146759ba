/*
 * Writes and reads CSV fields through overloads chosen by the field's type, so a column table
 * handles every field the same way. Numbers are written with printf formats and read with the XML
 * readers' parsers. Texts go through csv_text_field with the separator and come back as read.
 */
#include "data/csv_columns.h"

#include <cmath>
#include <cstdlib>

#include "core/csv_field.h"
#include "core/xml_values.h"

std::string text_field(const t_string& text, char separator) {
  return csv_text_field(text.c_str(), separator);
}

void write_csv_size(FILE* file, const t_fraction& value) {
  char text[k_fraction_text_size];
  value.write_text(text, sizeof text);
  fputs(text, file);
}

t_fraction csv_size(const std::string& text) {
  t_fraction value;
  // A text that does not parse gives a default-built fraction, not a partly read one.
  if (!value.from_text(text.c_str())) value = t_fraction();
  return value;
}

void write_csv_value(FILE* file, const t_fraction& value, char) { write_csv_size(file, value); }
void write_csv_value(FILE* file, int32_t value, char) { fprintf(file, "%d", value); }
void write_csv_value(FILE* file, int8_t value, char) { fprintf(file, "%d", value); }
void write_csv_value(FILE* file, uint8_t value, char) { fprintf(file, "%d", value); }
// "%lf" writes six decimals, the same as the XML files do.
void write_csv_value(FILE* file, double value, char) { fprintf(file, "%lf", value); }
void write_csv_value(FILE* file, const t_string& value, char separator) {
  fputs(text_field(value, separator).c_str(), file);
}

void read_csv_value(const std::string& text, t_fraction& value) { value = csv_size(text); }
void read_csv_value(const std::string& text, int32_t& value) {
  value = int_from_text(text.c_str());
}
void read_csv_value(const std::string& text, int8_t& value) {
  // Byte columns read back as 0/1 flags: "5" gives 1 and "-3" gives 0, whatever number was
  // written.
  value = int_from_text(text.c_str()) > 0 ? 1 : 0;
}
void read_csv_value(const std::string& text, uint8_t& value) {
  value = int_from_text(text.c_str()) > 0 ? 1 : 0;
}
void read_csv_value(const std::string& text, double& value) {
  char* end = nullptr;
  const double read = strtod(text.c_str(), &end);
  // A text with no number or a non-finite one leaves the value as it was.
  if (end != text.c_str() && std::isfinite(read)) value = read;
}
void read_csv_value(const std::string& text, t_string& value) { value = text.c_str(); }
