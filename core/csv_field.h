// The field reader of the CSV importers.
#pragma once
#include <cstddef>

// Reads the field at the start of text up to the separator, a line feed or the end of
// the text. At the end of the text the field is not delivered: returns false, length is
// the number of characters scanned and field is not written. Otherwise copies the field
// into field (NUL-terminated, cut to capacity - 1 characters so the buffer is never
// overrun), sets length to the number of characters scanned and returns true; the caller
// advances by length + 1, past the separator or line feed.
bool next_csv_field(const char* text, char separator, char* field, size_t capacity, size_t& length);

// The same for a field buffer that is an array: its capacity is taken from its type, so
// a caller cannot hand over a buffer without its size.
template <size_t capacity, typename t_length>
bool next_csv_field(const char* text, char separator, char (&field)[capacity], t_length& length) {
  size_t scanned = 0;
  const bool found = next_csv_field(text, separator, field, capacity, scanned);
  length = static_cast<t_length>(scanned);
  return found;
}
