#include "core/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "core/tolerance.h"

namespace {
// Decimals of the shortest form of x, or -1 when even six do not make it exact.
int shortest_decimals(double x) {
  double y = x;
  for (int k = 0; k <= 6; ++k) {
    if (std::fabs(y - round_to_decimals(0, y)) <= 1e-6) return k;
    y *= 10;
  }
  return -1;
}
}  // namespace

void format_shortest_decimal(double x, char* buffer, size_t capacity) {
  if (!buffer || capacity == 0) return;
  int k = shortest_decimals(x);
  if (k >= 0)
    std::snprintf(buffer, capacity, "%.*lf", k, x);
  else
    std::snprintf(buffer, capacity, "%lf", x);
}

void format_shortest_decimal_wide(double x, wchar_t* buffer, size_t capacity) {
  if (!buffer || capacity == 0) return;
  // "%lf" of the largest double takes some 320 characters; swprintf leaves a buffer
  // that is too small undefined, so format in full first and copy what fits.
  wchar_t full[400];
  int k = shortest_decimals(x);
  int n = k >= 0 ? std::swprintf(full, 400, L"%.*lf", k, x) : std::swprintf(full, 400, L"%lf", x);
  if (n < 0) full[0] = 0;
  std::wcsncpy(buffer, full, capacity - 1);
  buffer[capacity - 1] = 0;
}

int count_decimals(double x, double tolerance) {
  if (!std::isfinite(x)) return 0;
  // Doubles of this size have no fractional digits at all.
  if (std::fabs(x) >= 4503599627370496.0) return 0;
  double y = x;
  for (int k = 0;; ++k) {
    if (std::fabs(y - round_to_decimals(0, y)) <= tolerance) return k;
    if (std::fabs(y) >= 4503599627370496.0) return k;
    y *= 10;
  }
}

char* format_trimmed_decimal(double x) {
  const size_t size = 50;
  char* text = new char[size];
  if (!std::isfinite(x) || std::fabs(x) >= 1e40) {
    // "%lf" of such a value does not fit; no zeros to trim in this form.
    std::snprintf(text, size, "%.15g", x);
    return text;
  }
  std::snprintf(text, size, "%lf", x);
  size_t n = std::strlen(text);
  // Only a text with a decimal separator has trailing zeros to drop; the separator is
  // whatever the locale put there, so look for the first non-digit after the sign.
  const char* p = text;
  if (*p == '-') ++p;
  while (*p >= '0' && *p <= '9') ++p;
  if (!*p) return text;
  while (n > 0 && text[n - 1] == '0') text[--n] = 0;
  if (n > 0 && (text[n - 1] < '0' || text[n - 1] > '9')) text[--n] = 0;
  return text;
}
