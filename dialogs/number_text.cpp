/*
 * Tells whether all of a C string reads as a base-10 integer or a floating number, storing the
 * value read even on failure; an empty string passes, as 0.
 */
#include "dialogs/number_text.h"

#include <cstdlib>

bool is_integer_text(const char* text, long* value) {
  if (!text) return false;
  char* end = nullptr;
  long read = std::strtol(text, &end, 10);
  if (value) *value = read;
  return *end == '\0';
}

bool is_number_text(const char* text, double* value) {
  if (!text) return false;
  char* end = nullptr;
  double read = std::strtod(text, &end);
  if (value) *value = read;
  return *end == '\0';
}
