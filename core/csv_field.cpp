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
