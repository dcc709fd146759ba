#include "core/csv_field.h"

#include "core/blank_text.h"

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

namespace {
bool quote_open_at_end(const char* text, char separator, bool in_quotes) {
  if (!text) return in_quotes;
  bool at_field_start = !in_quotes;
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
}  // namespace

bool csv_quote_open(const char* text, char separator) {
  return text && quote_open_at_end(text, separator, false);
}

bool csv_quote_still_open(const char* text, char separator) {
  return quote_open_at_end(text, separator, true);
}

namespace {
// Scans the quoted field at the start of text, copying its characters into field up to
// room of them when field is given; the number of characters scanned.
size_t scan_quoted_field(const char* text, char separator, char* field, size_t room,
                         size_t& copied) {
  size_t n = 1;
  copied = 0;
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
    if (field && copied < room) field[copied++] = text[n];
    ++n;
  }
  return n;
}
}  // namespace

bool next_quoted_csv_field(const char* text, char separator, char* field, size_t capacity,
                           size_t& length) {
  if (!text || text[0] != '"') return next_csv_field(text, separator, field, capacity, length);
  size_t copied = 0;
  // The field is written only once it is known to end before the text does, so a quote
  // never closed leaves the caller's buffer as it was.
  length = scan_quoted_field(text, separator, nullptr, 0, copied);
  if (!text[length]) return false;
  if (!field || capacity == 0) return true;
  scan_quoted_field(text, separator, field, capacity - 1, copied);
  field[copied] = 0;
  return true;
}

bool csv_field_quoted_in_part(const char* text, char separator) {
  if (!text || text[0] != '"') return false;
  size_t n = 1;
  while (text[n]) {
    if (text[n] == '"') {
      if (text[n + 1] != '"') break;
      ++n;  // a doubled quote stands for one
    }
    ++n;
  }
  if (!text[n]) return false;  // a quote never closed is refused, not read
  for (++n; text[n] && text[n] != separator && text[n] != '\n'; ++n)
    if (!is_blank_char(text[n])) return true;
  return false;
}
