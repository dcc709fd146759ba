// t_int_fraction: the mixed fraction with an integer whole part. Its arithmetic and
// comparisons are exact, without tolerance.
#pragma once
#include <cstddef>
#include <cstdint>

// Value rule: whole + s * numerator / denominator, s = -1 when whole < 0, else +1.
class t_int_fraction {
 public:
  int64_t numerator = 0;
  int64_t denominator = 1;
  int64_t whole = 0;

  t_int_fraction() = default;
  t_int_fraction(int64_t k) : whole(k) {}
  // Terms in this order; normalised when the denominator is positive.
  t_int_fraction(int64_t numerator, int64_t denominator, int64_t whole);

  bool normalize();
  double to_double() const;

  t_int_fraction operator+(const t_int_fraction& b) const;
  t_int_fraction operator-(const t_int_fraction& b) const;
  t_int_fraction operator*(const t_int_fraction& b) const;
  t_int_fraction operator*(int64_t k) const;
  // Quotient by a non-zero integer; dividing by zero leaves the value unchanged.
  t_int_fraction operator/(int64_t k) const;
  t_int_fraction& operator+=(const t_int_fraction& b);
  t_int_fraction& operator-=(const t_int_fraction& b);
  t_int_fraction& operator*=(const t_int_fraction& b);
  t_int_fraction& operator*=(int64_t k);
  t_int_fraction& operator/=(int64_t k);
  t_int_fraction& operator++();
  t_int_fraction& operator--();

  bool operator==(const t_int_fraction& b) const;
  bool operator!=(const t_int_fraction& b) const;
  bool operator<(const t_int_fraction& b) const;
  bool operator<=(const t_int_fraction& b) const;
  bool operator>(const t_int_fraction& b) const;
  bool operator>=(const t_int_fraction& b) const;

  // "%lld" for the whole part, then " numerator/denominator" when the numerator is not
  // zero; new arrays of 100 that the caller releases with delete[].
  char* to_text() const;
  wchar_t* to_wide_text() const;
  // The grammar of t_fraction::from_text with an integer whole part.
  bool from_text(const char* text);
  bool from_wide_text(const wchar_t* text);
};
