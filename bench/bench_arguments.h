// Strict reading of the numbers the benchmark programs take, on the command line and in
// their instance files: the whole text must be the number and lie in the range allowed,
// so that "abc" or "5x" is refused instead of running as 0 or 5 and measuring something
// nobody asked for. A refused option is told in one line on stderr that names the option
// and the text given; the program then ends with k_usage_status.
#pragma once
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// The exit status of a command line the program cannot act on. A run that goes wrong
// (an input it cannot read, a layout it cannot write) ends with 1.
constexpr int k_usage_status = 2;

// strtoll and strtod skip white space before the number; a number given with it is not
// the whole text.
inline bool starts_as_number(const std::string& text) {
  return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

// True when the whole of `text` is a whole number in [low, high]; `value` is set only then.
inline bool parse_whole_number(const std::string& text, long long low, long long high,
                               long long& value) {
  if (!starts_as_number(text)) return false;
  char* end = nullptr;
  errno = 0;
  const long long number = std::strtoll(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno != 0 || number < low || number > high)
    return false;
  value = number;
  return true;
}

// True when the whole of `text` is a finite real number; `value` is set only then.
inline bool parse_real_number(const std::string& text, double& value) {
  if (!starts_as_number(text)) return false;
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(number)) return false;
  value = number;
  return true;
}

// The value of a whole-number option, in [low, high]; false after saying why not.
template <typename T>
bool read_whole_option(const char* option, const std::string& text, T low, T high, T& value) {
  long long number = 0;
  if (parse_whole_number(text, static_cast<long long>(low), static_cast<long long>(high), number)) {
    value = static_cast<T>(number);
    return true;
  }
  std::fprintf(stderr, "%s takes a whole number from %lld to %lld, not %s\n", option,
               static_cast<long long>(low), static_cast<long long>(high), text.c_str());
  return false;
}

// Whether a real option's lowest value is allowed itself, or only what lies above it.
enum class t_lowest { included, excluded };

// The value of a real option, not below `low` (above it when `lowest` excludes it); false
// after saying why not.
inline bool read_real_option(const char* option, const std::string& text, double low,
                             t_lowest lowest, double& value) {
  double number = 0;
  if (parse_real_number(text, number) &&
      (lowest == t_lowest::included ? number >= low : number > low)) {
    value = number;
    return true;
  }
  std::fprintf(stderr, "%s takes a number %s %g, not %s\n", option,
               lowest == t_lowest::included ? "not below" : "above", low, text.c_str());
  return false;
}

// Why an input named on the command line gives nothing to read.
inline const char* input_problem(const std::string& path) {
  std::error_code error;
  const bool there = std::filesystem::exists(path, error);
  return there || error ? "cannot be read" : "does not exist";
}
