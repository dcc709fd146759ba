/*
 * Numeric helpers: clamped inverse trigonometry and square root, decimal rounding and truncation,
 * 64-bit conversions that saturate instead of being undefined, and bounded formatting of doubles.
 */
#include "core/tolerance.h"

#include <cmath>
#include <cstdio>

// A not-a-number fails the comparison and gives +1.
int sign_with_tolerance(double x) { return x < -1e-6 ? -1 : 1; }

double safe_asin(double x, double eps) {
  // Written as !(x < 1) so that a not-a-number also takes this branch and gives pi / 2, as x at or
  // above 1 does.
  if (!(x < 1) || std::fabs(x - 1) <= eps) return k_pi / 2;
  if (x < -1 || std::fabs(x + 1) <= eps) return -k_pi / 2;
  return std::asin(x);
}

double safe_acos(double x, double eps) {
  if (!(x < 1) || std::fabs(x - 1) <= eps) return 0;
  if (x < -1 || std::fabs(x + 1) <= eps) return k_pi;
  return std::acos(x);
}

double safe_sqrt(double x, double eps) {
  if (x < 0 || std::fabs(x) <= eps) return 0;
  return std::sqrt(x);
}

double round_to_decimals(int n, double x) {
  // The extra power of ten keeps one more digit, so that adding 5 and cutting it off rounds half
  // away from zero. For example, n = 2 and x = 1.235 give 1235, then 1240, then 124, then 1.24.
  double scaled = x * std::pow(10.0, n + 1);
  scaled += x >= 0 ? 5 : -5;
  return std::trunc(scaled / 10) / std::pow(10.0, n);
}

namespace {
// The 64-bit conversion of a double is undefined outside the range; saturate instead.
int64_t to_int64_saturated(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9.2233720368547748e18) return INT64_MAX;
  if (x <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<int64_t>(x);
}
}  // namespace

int64_t ceil_scaled(int n, double x) {
  double y = x * std::pow(10.0, n);
  int64_t truncated = to_int64_saturated(y);
  // Raises a truncation toward zero to the ceiling only for a positive fraction above 1e-10. For
  // example, n = 2 and x = 1.231 give 124, while x = -1.231 gives -123.
  if (y - static_cast<double>(truncated) > 1e-10 && truncated != INT64_MAX) ++truncated;
  return truncated;
}

int64_t round_to_long(double x) { return to_int64_saturated(std::floor(x + 0.5)); }

int32_t saturate_to_int32(int64_t x) {
  if (x > INT32_MAX) return INT32_MAX;
  if (x < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(x);
}

double truncate_to_decimals(int n, double x) {
  static const double powers[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (n < 0 || n > 9) return x;
  double scaled = x * powers[n];
  // Beyond 2^63 there are no decimals left to cut.
  if (!(std::fabs(scaled) < 9.2e18)) return x;
  return static_cast<double>(static_cast<int64_t>(scaled)) / powers[n];
}

char* double_to_string(double x) {
  const size_t size = 25;
  char* text = new char[size];
  // "%lf" of 1e16 or more needs more than 24 characters.
  if (std::isfinite(x) && std::fabs(x) < 1e16)
    std::snprintf(text, size, "%lf", x);
  else
    std::snprintf(text, size, "%.17g", x);  // at most 24 characters
  return text;
}

double degrees_to_radians(double x) { return x * k_pi / 180; }

double radians_to_degrees(double x) { return x * 180 / k_pi; }
