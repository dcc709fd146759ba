// Tolerance comparisons and the small numeric helpers shared by the data model, the
// shape model and the engines. Sizes, angles and money are never compared with a bare
// == or <: every comparison names its tolerance (1e-6 almost everywhere).
#pragma once
#include <cmath>
#include <cstdint>

constexpr double k_pi = 3.141592653589793;

// |a - b| <= eps. Both are inline: the engines' inner loops compare this way.
inline bool equal_with_tolerance(double a, double b, double eps) { return std::fabs(a - b) <= eps; }
// 0 when equal within eps, -1 when a < b, +1 when a > b or when either is not a number.
inline int compare_with_tolerance(double a, double b, double eps) {
  if (std::fabs(a - b) <= eps) return 0;
  if (a < b) return -1;
  return 1;
}
// -1 when x < -1e-6, else +1: zero and tiny negatives count as positive.
int sign_with_tolerance(double x);

template <typename T>
inline T min_value(T a, T b) {
  return a < b ? a : b;
}
template <typename T>
inline T max_value(T a, T b) {
  return a > b ? a : b;
}

// Inverse sine, cosine and square root that treat arguments just outside their domain
// (by rounding) as lying on its edge instead of returning a not-a-number.
double safe_asin(double x, double eps);
double safe_acos(double x, double eps);
double safe_sqrt(double x, double eps);

// x rounded half away from zero to n decimals.
double round_to_decimals(int n, double x);
// Ceiling of x * 10^n that ignores a fractional excess of at most 1e-10.
int64_t ceil_scaled(int n, double x);
// floor(x + 0.5); saturates at the 64-bit range, and a not-a-number gives 0.
int64_t round_to_long(double x);
// A count or sum worked out in 64 bits, held within the 32-bit range instead of
// wrapping round.
int32_t saturate_to_int32(int64_t x);
// x truncated toward zero to n decimals (0 <= n <= 9); other n leave x unchanged.
double truncate_to_decimals(int n, double x);
// x in "%lf" in a new char[25] that the caller releases with delete[]. Values too large
// for that form are written in exponent notation so the text always fits.
char* double_to_string(double x);

double degrees_to_radians(double x);
double radians_to_degrees(double x);
