// t_fraction: the exact mixed number behind every size of the data model. A size is a
// whole part plus an exact fraction, so twelve and three sixteenths stays 12 3/16, while
// a plain decimal (numerator 0) keeps its value in the whole part (12.5).
//
// Value rule: whole + s * numerator / denominator, s = -1 when whole < -1e-6, else +1.
// Arithmetic leaves results in normal form (reduced, 0 <= numerator < denominator for
// non-negative values, a zero numerator over 1); parsing and assignment keep the terms as
// written. Operands are normalised before arithmetic, so terms kept as typed (0 9/4)
// still give the right value. Comparisons work on values with the tolerance 1e-6.
#pragma once
#include <cstddef>
#include <cstdint>

class t_string;
class t_int_fraction;

// Capacity of the texts that to_text and to_wide_text hand out.
constexpr size_t k_fraction_text_size = 100;

// Kinds reported by t_fraction::parse_and_classify.
enum : int {
  k_size_kind_fraction = 0,
  k_size_kind_decimal = 1,
  k_size_kind_integer = 2,
};

class t_fraction {
 public:
  int64_t numerator = 0;
  int64_t denominator = 1;
  double whole = 0;

  t_fraction() = default;
  t_fraction(int k) : whole(k) {}
  // Terms in this order; normalised when the denominator is positive.
  t_fraction(int64_t numerator, int64_t denominator, double whole);
  // A double would silently truncate through t_fraction(int): assign it instead
  // (t_fraction f; f = 12.5;), which keeps it as a plain decimal.
  t_fraction(double) = delete;

  t_fraction& operator=(double x);

  // Reduces the terms and carries the excess into the whole part; true when any term
  // changed. A zero or negative denominator is left alone (false).
  bool normalize();
  double to_double() const;
  t_int_fraction to_int_fraction() const;

  t_fraction operator+(const t_fraction& b) const;
  t_fraction operator-(const t_fraction& b) const;
  // Exact when both whole parts are integers; a whole part with decimals makes the
  // product a plain decimal of the true value.
  t_fraction operator*(const t_fraction& b) const;
  // Adding a fraction to itself makes it the plain decimal 2 * value.
  t_fraction& operator+=(const t_fraction& b);
  t_fraction& operator-=(const t_fraction& b);
  t_fraction& operator*=(const t_fraction& b);

  t_fraction operator*(int k) const;
  t_fraction& operator*=(int k);
  // Integers move the whole part and keep the fraction part as it is (a plain double
  // would make a plain decimal).
  t_fraction operator+(int k) const;
  t_fraction operator-(int k) const;
  t_fraction& operator+=(int k);
  t_fraction& operator-=(int k);
  t_fraction& operator++();
  t_fraction operator++(int);
  t_fraction& operator--();
  t_fraction operator--(int);

  // Mixing with a double gives the plain decimal of the values.
  t_fraction operator+(double x) const;
  t_fraction operator-(double x) const;
  t_fraction operator*(double x) const;
  t_fraction& operator+=(double x);
  t_fraction& operator-=(double x);
  t_fraction& operator*=(double x);

  bool operator==(const t_fraction& b) const;
  bool operator!=(const t_fraction& b) const;
  bool operator<(const t_fraction& b) const;
  bool operator<=(const t_fraction& b) const;
  bool operator>(const t_fraction& b) const;
  bool operator>=(const t_fraction& b) const;
  bool operator==(double x) const;
  bool operator!=(double x) const;
  bool operator<(double x) const;
  bool operator<=(double x) const;
  bool operator>(double x) const;
  bool operator>=(double x) const;
  bool equals(const t_fraction& b, double tolerance) const;

  // Text form: the whole part (an integer when it is one within 1e-7, else the shortest
  // decimal of at most six places that is exact within 1e-6, else "%lf"), then, when the
  // numerator is not zero, " numerator/denominator". The decimal point follows the
  // numeric locale in force. The text is cut to fit the buffer, never overrun.
  void write_text(char* buffer, size_t capacity = k_fraction_text_size) const;
  // New char[k_fraction_text_size]; the caller releases it with delete[].
  char* to_text() const;
  // New wchar_t[k_fraction_text_size] with the same text, for the toolkit's controls.
  wchar_t* to_wide_text() const;
  t_string to_string() const;

  // Parses "12 3/16", "3/16", "12.5", "-2 3/4", "0 -3/4" (a decimal in the numeric locale
  // in force) into this value and returns true. Null, empty or blank text returns true
  // and leaves the value as it was. Rejected (false): text after a number, a denominator
  // of zero or less, a negative numerator after a whole part other than 0, values that
  // are not finite or of magnitude 1e15 or more. After a rejection the value holds 0 0/1 with only
  // the terms that were read and sound before the fault, never a broken one.
  bool from_text(const char* text);
  bool from_wide_text(const wchar_t* text);
  // The value becomes 0 0/1, then the parse of text (its success not reported); kind is
  // k_size_kind_fraction for a positive numerator or empty text, k_size_kind_integer for
  // an integral whole, else k_size_kind_decimal.
  void parse_and_classify(const wchar_t* text, int& kind);

  // Round the fraction part up (down) onto the grid 1/count (count > 0, a power of two
  // in practice); true when the value was rounded. A plain decimal is left alone. A
  // fraction part rounded onto a whole keeps count as its denominator.
  bool round_up_to(int count);
  bool round_up(int count) { return round_up_to(count); }
  bool round_down_to(int count);
  bool round_down(int count) { return round_down_to(count); }
  // After normalising: a non-zero numerator whose denominator differs from count.
  bool needs_rounding(int count) const;

  // Turns a plain decimal into a fraction over d (a double holding a positive integer).
  void decimal_to_fraction(double d);
  // Whether decimal_to_fraction(d) would land on the grid 1/count; the value is kept.
  bool decimal_fits_fraction(int count, double d) const;
};

// A point of two exact coordinates: the corners of cuts, wastes and placed rectangles.
struct t_fraction_point {
  t_fraction x;
  t_fraction y;
  bool operator==(const t_fraction_point& other) const { return x == other.x && y == other.y; }
  bool operator!=(const t_fraction_point& other) const { return !(*this == other); }
};
