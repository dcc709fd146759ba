// 128-bit integer helpers of the exact fraction arithmetic: products of two 64-bit terms
// never overflow here, and results are checked before they go back into 64 bits.
#pragma once
#include <cstdint>

typedef __int128 t_wide_int;

inline t_wide_int wide_abs(t_wide_int v) { return v < 0 ? -v : v; }

inline t_wide_int wide_gcd(t_wide_int a, t_wide_int b) {
  a = wide_abs(a);
  b = wide_abs(b);
  while (b != 0) {
    t_wide_int r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// Quotient rounded toward minus infinity; d > 0.
inline t_wide_int floor_div(t_wide_int n, t_wide_int d) {
  t_wide_int q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

inline bool fits_int64(t_wide_int v) { return v >= INT64_MIN && v <= INT64_MAX; }
