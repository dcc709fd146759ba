/*
 * Helpers for reading fraction text: the four blank characters, trimming them from both ends, and
 * a strict base-10 integer parse.
 */
#include "core/fraction_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

bool is_fraction_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string without_surrounding_blanks(const char* text) {
  const char* begin = text;
  while (is_fraction_blank(*begin)) ++begin;
  const char* end = begin + std::strlen(begin);
  while (end > begin && is_fraction_blank(end[-1])) --end;
  return std::string(begin, end);
}

bool parse_whole_integer(const std::string& text, int64_t& value) {
  const char* start = text.c_str();
  char* stop = nullptr;
  errno = 0;
  long long v = std::strtoll(start, &stop, 10);
  // Rejects an empty parse, any trailing characters (trailing blanks included) and values outside
  // the long long range.
  if (stop == start || *stop != 0 || errno == ERANGE) return false;
  value = v;
  return true;
}
