/*
 * One character test decides blankness; both text checks and the trimming go through it, so all
 * three agree on the same six characters.
 */
#include "core/blank_text.h"

bool is_blank_char(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool is_blank_text(const std::string& text) {
  for (char c : text)
    if (!is_blank_char(c)) return false;
  return true;
}

bool is_blank_text(const char* text) {
  // A null pointer counts as blank, as empty text does.
  if (!text) return true;
  for (; *text; ++text)
    if (!is_blank_char(*text)) return false;
  return true;
}

std::string without_blanks(const std::string& text) {
  size_t first = 0;
  size_t end = text.size();
  while (first < end && is_blank_char(text[first])) ++first;
  while (end > first && is_blank_char(text[end - 1])) --end;
  return text.substr(first, end - first);
}
