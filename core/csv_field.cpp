#include "core/csv_field.h"

bool next_csv_field(const char* text, char separator, char* field, size_t capacity,
                    size_t& length) {
  length = 0;
  if (!text) return false;
  size_t n = 0;
  while (text[n] && text[n] != separator && text[n] != '\n') ++n;
  length = n;
  if (!text[n]) return false;
  if (!field || capacity == 0) return true;
  size_t copied = n < capacity - 1 ? n : capacity - 1;
  for (size_t i = 0; i < copied; ++i) field[i] = text[i];
  field[copied] = 0;
  return true;
}

std::string csv_text_field(const char* text, char separator) {
  if (!text) return std::string();
  bool quoted = false;
  for (const char* c = text; *c; ++c)
    if (*c == separator || *c == '"' || *c == '\n' || *c == '\r') quoted = true;
  if (!quoted) return text;
  std::string field = "\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"') field += '"';
    field += *c;
  }
  field += '"';
  return field;
}

bool csv_quote_open(const char* text, char separator) {
  if (!text) return false;
  bool at_field_start = true;
  bool in_quotes = false;
  for (const char* c = text; *c; ++c) {
    if (in_quotes) {
      if (*c != '"') continue;
      if (c[1] == '"') {
        ++c;
        continue;
      }
      in_quotes = false;
    } else if (at_field_start && *c == '"') {
      in_quotes = true;
    }
    at_field_start = !in_quotes && (*c == separator || *c == '\n');
  }
  return in_quotes;
}

bool next_quoted_csv_field(const char* text, char separator, char* field, size_t capacity,
                           size_t& length) {
  if (!text || text[0] != '"') return next_csv_field(text, separator, field, capacity, length);
  length = 0;
  size_t n = 1;
  size_t copied = 0;
  const size_t room = field && capacity > 0 ? capacity - 1 : 0;
  bool in_quotes = true;
  while (text[n] && (in_quotes || (text[n] != separator && text[n] != '\n'))) {
    if (in_quotes && text[n] == '"') {
      if (text[n + 1] != '"') {
        in_quotes = false;
        ++n;
        continue;
      }
      ++n;  // a doubled quote stands for one
    }
    if (copied < room) field[copied++] = text[n];
    ++n;
  }
  length = n;
  if (!text[n]) return false;
  if (field && capacity > 0) field[copied] = 0;
  return true;
}
