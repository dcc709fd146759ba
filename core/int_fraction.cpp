/*
 * Exact mixed-fraction arithmetic. Each operation turns its operands into one improper fraction in
 * a wide integer, combines them with overflow-checked products, and brings the result back through
 * normal_form. A non-positive denominator marks a value as broken, and operations then return the
 * left operand unchanged. A result that overflows becomes zero. from_text reads terms without
 * normalising them.
 */
#include "core/int_fraction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/fraction_text.h"
#include "core/text.h"
#include "core/wide_int.h"

namespace {

// Zero counts as positive, so a negative value below one in magnitude carries its sign in the
// numerator.
int value_sign(int64_t whole) { return whole < 0 ? -1 : 1; }

// The value as one improper fraction a/d (d > 0); false for a broken denominator.
bool improper(const t_int_fraction& f, t_wide_int& a, t_wide_int& d) {
  if (f.denominator <= 0) return false;
  d = f.denominator;
  // Example: whole -2, numerator 1, denominator 4 gives -8 - 1 = -9, that is -9/4.
  a = static_cast<t_wide_int>(f.whole) * d +
      value_sign(f.whole) * static_cast<t_wide_int>(f.numerator);
  return true;
}

// Normal form of n/d (d > 0), with the value rule's reading of negative values: the
// whole part toward zero and the fraction's magnitude, or a negative numerator under a
// zero whole. A value whose terms do not fit 64 bits comes out as 0 0/1.
t_int_fraction normal_form(t_wide_int n, t_wide_int d) {
  t_int_fraction f;
  if (d <= 0) return f;
  t_wide_int g = wide_gcd(n, d);
  if (g > 1) {
    n /= g;
    d /= g;
  }
  // For a negative value, the rounded-down whole part lies one too far from zero; the step below
  // moves it back and takes the fraction's magnitude. Example: -9/4 gives -3 and remainder 3,
  // which becomes -2 and 4 - 3 = 1, so -2 1/4; -1/4 becomes 0 -1/4.
  t_wide_int whole = floor_div(n, d);
  n -= whole * d;
  if (n != 0 && whole < 0) {
    whole += 1;
    n = whole == 0 ? -(d - n) : d - n;
  }
  if (n == 0) d = 1;
  if (!fits_int64(whole) || !fits_int64(n) || !fits_int64(d)) return f;
  f.whole = static_cast<int64_t>(whole);
  f.numerator = static_cast<int64_t>(n);
  f.denominator = static_cast<int64_t>(d);
  return f;
}

int compare(const t_int_fraction& a, const t_int_fraction& b) {
  t_wide_int na, da, nb, db;
  // A broken denominator on either side makes the two compare equal, so == is then true and <
  // false.
  if (!improper(a, na, da) || !improper(b, nb, db)) return 0;
  // Both sides fit: each term is below 2^63, so a product stays below 2^126.
  t_wide_int left, right;
  if (__builtin_mul_overflow(na, db, &left) || __builtin_mul_overflow(nb, da, &right)) {
    long double x = static_cast<long double>(na) / static_cast<long double>(da);
    long double y = static_cast<long double>(nb) / static_cast<long double>(db);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  return left < right ? -1 : left > right ? 1 : 0;
}

void write(const t_int_fraction& f, char* text, size_t capacity) {
  if (f.numerator != 0)
    std::snprintf(text, capacity, "%lld %lld/%lld", static_cast<long long>(f.whole),
                  static_cast<long long>(f.numerator), static_cast<long long>(f.denominator));
  else
    std::snprintf(text, capacity, "%lld", static_cast<long long>(f.whole));
}
}  // namespace

t_int_fraction::t_int_fraction(int64_t numerator_, int64_t denominator_, int64_t whole_)
    : numerator(numerator_), denominator(denominator_), whole(whole_) {
  // With a zero or negative denominator the three terms are kept exactly as given.
  if (denominator > 0) normalize();
}

bool t_int_fraction::normalize() {
  t_wide_int a, d;
  if (!improper(*this, a, d)) return false;
  t_int_fraction f = normal_form(a, d);
  // True only when a term changed; a value already in normal form, such as 1 1/2, gives false.
  bool changed = f.whole != whole || f.numerator != numerator || f.denominator != denominator;
  *this = f;
  return changed;
}

double t_int_fraction::to_double() const {
  if (denominator == 0 || numerator == 0) return static_cast<double>(whole);
  return static_cast<double>(whole) +
         value_sign(whole) * static_cast<double>(numerator) / static_cast<double>(denominator);
}

t_int_fraction t_int_fraction::operator+(const t_int_fraction& b) const {
  t_wide_int na, da, nb, db, left, right, n;
  // When only b is broken, the result is still this value unchanged.
  if (!improper(*this, na, da) || !improper(b, nb, db)) return *this;
  if (__builtin_mul_overflow(na, db, &left) || __builtin_mul_overflow(nb, da, &right) ||
      __builtin_add_overflow(left, right, &n))
    return t_int_fraction();
  return normal_form(n, da * db);
}

t_int_fraction t_int_fraction::operator-(const t_int_fraction& b) const {
  t_wide_int na, da, nb, db, left, right, n;
  if (!improper(*this, na, da) || !improper(b, nb, db)) return *this;
  if (__builtin_mul_overflow(na, db, &left) || __builtin_mul_overflow(nb, da, &right) ||
      __builtin_sub_overflow(left, right, &n))
    return t_int_fraction();
  return normal_form(n, da * db);
}

t_int_fraction t_int_fraction::operator*(const t_int_fraction& b) const {
  t_wide_int na, da, nb, db, n;
  if (!improper(*this, na, da) || !improper(b, nb, db)) return *this;
  if (__builtin_mul_overflow(na, nb, &n)) return t_int_fraction();
  return normal_form(n, da * db);
}

t_int_fraction t_int_fraction::operator*(int64_t k) const {
  t_wide_int a, d, n;
  if (!improper(*this, a, d)) return *this;
  if (__builtin_mul_overflow(a, static_cast<t_wide_int>(k), &n)) return t_int_fraction();
  return normal_form(n, d);
}

t_int_fraction t_int_fraction::operator/(int64_t k) const {
  t_wide_int a, d;
  if (k == 0 || !improper(*this, a, d)) return *this;
  // The sign moves to the numerator so the denominator stays positive. Example: 1 1/2 / -3 gives
  // -3/6, reduced to -1/2, that is 0 -1/2.
  if (k < 0) a = -a;
  return normal_form(a, d * wide_abs(k));
}

t_int_fraction& t_int_fraction::operator+=(const t_int_fraction& b) { return *this = *this + b; }
t_int_fraction& t_int_fraction::operator-=(const t_int_fraction& b) { return *this = *this - b; }
t_int_fraction& t_int_fraction::operator*=(const t_int_fraction& b) { return *this = *this * b; }
t_int_fraction& t_int_fraction::operator*=(int64_t k) { return *this = *this * k; }
t_int_fraction& t_int_fraction::operator/=(int64_t k) { return *this = *this / k; }
t_int_fraction& t_int_fraction::operator++() { return *this = *this + t_int_fraction(1); }
t_int_fraction& t_int_fraction::operator--() { return *this = *this - t_int_fraction(1); }

bool t_int_fraction::operator==(const t_int_fraction& b) const { return compare(*this, b) == 0; }
bool t_int_fraction::operator!=(const t_int_fraction& b) const { return compare(*this, b) != 0; }
bool t_int_fraction::operator<(const t_int_fraction& b) const { return compare(*this, b) < 0; }
bool t_int_fraction::operator<=(const t_int_fraction& b) const { return compare(*this, b) <= 0; }
bool t_int_fraction::operator>(const t_int_fraction& b) const { return compare(*this, b) > 0; }
bool t_int_fraction::operator>=(const t_int_fraction& b) const { return compare(*this, b) >= 0; }

char* t_int_fraction::to_text() const {
  char* text = new char[100];
  write(*this, text, 100);
  return text;
}

wchar_t* t_int_fraction::to_wide_text() const {
  char narrow[100];
  write(*this, narrow, sizeof narrow);
  wchar_t* text = new wchar_t[100];
  size_t i = 0;
  // The written text holds only ASCII, so widening each byte keeps it; the i < 99 bound leaves
  // room for the terminator.
  for (; narrow[i] && i < 99; ++i) text[i] = static_cast<unsigned char>(narrow[i]);
  text[i] = 0;
  return text;
}

bool t_int_fraction::from_text(const char* text) {
  // Null or blank text leaves the value untouched and counts as success.
  if (!text) return true;
  const std::string s = without_surrounding_blanks(text);
  if (s.empty()) return true;
  *this = t_int_fraction();
  size_t slash = s.find('/');
  if (slash == std::string::npos) return parse_whole_integer(s, whole);

  int64_t d = 0;
  if (!parse_whole_integer(s.substr(slash + 1), d) || d <= 0) return false;
  std::string before = s.substr(0, slash);
  while (!before.empty() && is_fraction_blank(before.back())) before.pop_back();
  size_t space = before.find(' ');
  int64_t n = 0;
  if (space != std::string::npos) {
    std::string whole_text = before.substr(0, space);
    int64_t w = 0;
    if (!parse_whole_integer(whole_text, w)) return false;
    // Whole part and denominator are stored before the numerator is parsed, so a bad numerator
    // leaves them set with numerator 0.
    denominator = d;
    whole = w;
    if (!parse_whole_integer(before.substr(space + 1), n)) return false;
    // A written -0 passes its sign to the numerator: "-0 1/4" reads as 0 -1/4.
    bool minus_zero = w == 0 && whole_text[0] == '-';
    if (n < 0) {
      // Only a zero whole part leaves the sign to the numerator ("0 -1/4").
      if (w != 0 || minus_zero) return false;
    } else if (minus_zero) {
      n = -n;
    }
  } else if (!before.empty() && !parse_whole_integer(before, n)) {
    return false;
  }
  denominator = d;
  // The terms are kept as read, not normalised: "6/4" stays 0 6/4 until normalize is called.
  numerator = n;
  return true;
}

bool t_int_fraction::from_wide_text(const wchar_t* text) {
  if (!text) return true;
  t_string narrow(text);
  return from_text(narrow.c_str());
}
