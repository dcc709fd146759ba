#include "core/fraction.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/decimal_text.h"
#include "core/int_fraction.h"
#include "core/fraction_text.h"
#include "core/text.h"
#include "core/wide_int.h"
#include "core/tolerance.h"

namespace {

constexpr double k_tolerance = 1e-6;
// No length, trim or area comes near this; larger typed values are mistakes, and
// keeping terms below it keeps every product of two terms inside 128 bits.
constexpr double k_absurd_magnitude = 1e15;

// Whole parts that can take part in exact integer arithmetic.
bool is_exact_integer(double w) {
  return std::isfinite(w) && std::fabs(w) < k_absurd_magnitude && std::floor(w) == w;
}

t_fraction plain_decimal(double v) {
  t_fraction f;
  f = v;
  return f;
}

// The fraction part of f as the signed rational n/d that the value rule adds to the
// whole part; false when the denominator is not positive.
bool signed_fraction_part(const t_fraction& f, t_wide_int& n, t_wide_int& d) {
  if (f.denominator <= 0) return false;
  n = sign_with_tolerance(f.whole) * static_cast<t_wide_int>(f.numerator);
  d = f.denominator;
  return true;
}

// Normal form of the value whole + n/d (d > 0). Non-negative values come out as the
// whole part plus a reduced proper fraction, exactly as the carrying rule makes them.
// A negative value keeps the value rule true: its whole part is the integer toward zero
// and the fraction part its magnitude, or a negative numerator under a zero whole.
t_fraction normal_form(double whole, t_wide_int n, t_wide_int d) {
  if (d <= 0) return plain_decimal(whole);
  t_wide_int g = wide_gcd(n, d);
  if (g > 1) {
    n /= g;
    d /= g;
  }
  if (n == 0) return plain_decimal(whole);
  t_wide_int q = floor_div(n, d);
  n -= q * d;
  whole += static_cast<double>(q);
  if (n == 0) return plain_decimal(whole);
  if (whole < -k_tolerance) {
    // whole + n/d with whole < 0 reads, by the value rule, as (whole + 1) - (d - n)/d.
    double raised = whole + 1;
    t_wide_int rest = d - n;
    if (raised < -k_tolerance) {
      whole = raised;
      n = rest;
    } else if (raised == 0) {
      whole = 0;
      n = -rest;
    } else {
      // A whole part with decimals between -1 and 0 has no mixed form.
      return plain_decimal(whole + static_cast<double>(n) / static_cast<double>(d));
    }
  }
  if (!fits_int64(n) || !fits_int64(d))
    return plain_decimal(whole + static_cast<double>(n) / static_cast<double>(d));
  t_fraction f;
  f.whole = whole;
  f.numerator = static_cast<int64_t>(n);
  f.denominator = static_cast<int64_t>(d);
  return f;
}

bool sane_magnitude(double x) { return std::isfinite(x) && std::fabs(x) < k_absurd_magnitude; }

// A decimal in the numeric locale in force that fills the whole text.
bool parse_decimal(const std::string& text, double& value) {
  const char* start = text.c_str();
  char* stop = nullptr;
  value = std::strtod(start, &stop);
  return stop != start && *stop == 0;
}

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && is_fraction_blank(text.back())) text.pop_back();
  return text;
}

// Reads the terms of s (blanks already trimmed, not empty) into parsed, which starts as
// 0 0/1 and receives each term only once it is known to be sound.
bool parse_terms(const std::string& s, t_fraction& parsed) {
  size_t slash = s.find('/');
  if (slash == std::string::npos) {
    double w = 0;
    bool whole_text = parse_decimal(s, w);
    if (!sane_magnitude(w)) return false;
    parsed.whole = w;
    return whole_text;
  }

  int64_t denominator = 0;
  if (!parse_whole_integer(s.substr(slash + 1), denominator)) return false;
  if (denominator <= 0 || static_cast<double>(denominator) >= k_absurd_magnitude) return false;

  std::string before = without_trailing_blanks(s.substr(0, slash));
  size_t space = before.find(' ');
  int64_t numerator = 0;
  if (space != std::string::npos) {
    std::string whole_text = before.substr(0, space);
    double w = 0;
    bool whole_ok = parse_decimal(whole_text, w);
    if (!sane_magnitude(w)) return false;
    parsed.denominator = denominator;
    parsed.whole = w;
    // Text glued to the whole part ("12abc 3/16") is no number.
    if (!whole_ok) return false;
    if (!parse_whole_integer(before.substr(space + 1), numerator)) return false;
    if (std::fabs(static_cast<double>(numerator)) >= k_absurd_magnitude) return false;
    bool minus_zero = w == 0 && whole_text[0] == '-';
    if (numerator < 0) {
      // Below one the sign can only live in the numerator, so "0 -3/4" (the written form
      // of minus three quarters) is a size; elsewhere the sign belongs to the whole part
      // and "2 -1/4" is none.
      if (w != 0 || minus_zero) return false;
    } else if (minus_zero) {
      // "-0 3/4" is minus three quarters too, held as 0 and -3/4.
      numerator = -numerator;
    }
  } else {
    if (!before.empty() && !parse_whole_integer(before, numerator)) return false;
    if (std::fabs(static_cast<double>(numerator)) >= k_absurd_magnitude) return false;
    parsed.denominator = denominator;
  }
  parsed.numerator = numerator;
  return sane_magnitude(parsed.to_double());
}

// The whole part when it is an integer within 1e-7.
bool integral_whole(double whole, long long& value) {
  if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18) return false;
  // The value rule counts a whole part this close to zero as positive; writing it as
  // "-0" would read back with the opposite sign.
  if (std::fabs(whole) <= 1e-6) {
    value = 0;
    return true;
  }
  long long truncated = static_cast<long long>(whole);
  if (std::fabs(whole - static_cast<double>(truncated)) > 1e-7) return false;
  value = truncated;
  return true;
}

enum t_whole_form { k_whole_integer, k_whole_shortest, k_whole_exact };

// How the whole part is written: an integer, the shortest decimal, or, where a fraction
// part follows and that rounding would carry the whole part across the value rule's sign
// line at -1e-6 (so that the fraction would read back with the other sign), every digit.
t_whole_form whole_form(double whole, bool has_fraction, long long& integer) {
  if (integral_whole(whole, integer)) return k_whole_integer;
  if (!has_fraction || !std::isfinite(whole)) return k_whole_shortest;
  char text[512];
  format_shortest_decimal(whole, text, sizeof text);
  if (sign_with_tolerance(std::strtod(text, nullptr)) != sign_with_tolerance(whole))
    return k_whole_exact;
  return k_whole_shortest;
}

// f with k added to its whole part. The fraction part stays as it is, unless the whole
// part crosses the value rule's sign line, where the same terms would read as another
// value.
t_fraction shifted_by_integer(const t_fraction& f, double k) {
  t_fraction r = f;
  r.whole += k;
  t_wide_int n = 0, d = 1;
  if (f.numerator == 0 || sign_with_tolerance(r.whole) == sign_with_tolerance(f.whole) ||
      !signed_fraction_part(f, n, d))
    return r;
  return normal_form(r.whole, n, d);
}

// The smallest n >= 1 with n / count >= part, compared as doubles (part in [0, 1]).
int64_t grid_steps_up(double part, int count) {
  int64_t n = static_cast<int64_t>(std::ceil(part * count));
  if (n < 1) n = 1;
  if (n > count) n = count;
  while (n > 1 && static_cast<double>(n - 1) / count >= part) --n;
  while (n < count && static_cast<double>(n) / count < part) ++n;
  return n;
}

// The largest g <= count - 1 with g / count <= part, compared as doubles (part >= 0).
int64_t grid_steps_down(double part, int count) {
  int64_t g = static_cast<int64_t>(std::floor(part * count));
  if (g < 0) g = 0;
  if (g > count - 1) g = count - 1;
  while (g < count - 1 && static_cast<double>(g + 1) / count <= part) ++g;
  while (g > 0 && static_cast<double>(g) / count > part) --g;
  return g;
}
}  // namespace

t_fraction::t_fraction(int64_t numerator_, int64_t denominator_, double whole_)
    : numerator(numerator_), denominator(denominator_), whole(whole_) {
  if (denominator > 0) normalize();
}

t_fraction& t_fraction::operator=(double x) {
  whole = x;
  numerator = 0;
  denominator = 1;
  return *this;
}

bool t_fraction::normalize() {
  if (denominator <= 0) return false;
  t_wide_int n = 0, d = 1;
  signed_fraction_part(*this, n, d);
  t_fraction f = normal_form(whole, n, d);
  bool changed = f.numerator != numerator || f.denominator != denominator || f.whole != whole;
  *this = f;
  return changed;
}

double t_fraction::to_double() const {
  if (denominator == 0 || numerator == 0) return whole;
  return whole + sign_with_tolerance(whole) * static_cast<double>(numerator) /
                     static_cast<double>(denominator);
}

t_int_fraction t_fraction::to_int_fraction() const {
  int64_t w = 0;
  if (std::isfinite(whole) && std::fabs(whole) < 9.2e18) w = static_cast<int64_t>(whole);
  t_int_fraction result;
  result.whole = w;
  result.numerator = numerator;
  result.denominator = denominator;
  result.normalize();
  return result;
}

t_fraction t_fraction::operator+(const t_fraction& b) const {
  t_wide_int na, da, nb, db;
  if (!signed_fraction_part(*this, na, da) || !signed_fraction_part(b, nb, db))
    return plain_decimal(to_double() + b.to_double());
  t_wide_int n;
  if (__builtin_add_overflow(na * db, nb * da, &n))
    return plain_decimal(to_double() + b.to_double());
  return normal_form(whole + b.whole, n, da * db);
}

t_fraction t_fraction::operator-(const t_fraction& b) const {
  t_wide_int na, da, nb, db;
  if (!signed_fraction_part(*this, na, da) || !signed_fraction_part(b, nb, db))
    return plain_decimal(to_double() - b.to_double());
  t_wide_int n;
  if (__builtin_sub_overflow(na * db, nb * da, &n))
    return plain_decimal(to_double() - b.to_double());
  return normal_form(whole - b.whole, n, da * db);
}

t_fraction t_fraction::operator*(const t_fraction& b) const {
  t_wide_int na, da, nb, db;
  if (!is_exact_integer(whole) || !is_exact_integer(b.whole) ||
      !signed_fraction_part(*this, na, da) || !signed_fraction_part(b, nb, db))
    return plain_decimal(to_double() * b.to_double());
  // Both as improper fractions: (whole * d + signed n) / d.
  t_wide_int a = static_cast<t_wide_int>(whole) * da + na;
  t_wide_int c = static_cast<t_wide_int>(b.whole) * db + nb;
  t_wide_int n;
  if (__builtin_mul_overflow(a, c, &n)) return plain_decimal(to_double() * b.to_double());
  return normal_form(0, n, da * db);
}

t_fraction& t_fraction::operator+=(const t_fraction& b) {
  if (&b == this) return *this = plain_decimal(2 * to_double());
  return *this = *this + b;
}

t_fraction& t_fraction::operator-=(const t_fraction& b) { return *this = *this - b; }

t_fraction& t_fraction::operator*=(const t_fraction& b) { return *this = *this * b; }

t_fraction t_fraction::operator*(int k) const {
  t_wide_int n = 0, d = 1;
  if (!signed_fraction_part(*this, n, d)) return plain_decimal(to_double() * k);
  return normal_form(whole * k, n * k, d);
}

t_fraction& t_fraction::operator*=(int k) {
  if (k == 1) return *this;
  return *this = *this * k;
}

t_fraction t_fraction::operator+(int k) const { return shifted_by_integer(*this, k); }

t_fraction t_fraction::operator-(int k) const {
  return shifted_by_integer(*this, -static_cast<double>(k));
}

t_fraction& t_fraction::operator+=(int k) { return *this = *this + k; }

t_fraction& t_fraction::operator-=(int k) { return *this = *this - k; }

t_fraction& t_fraction::operator++() { return *this = *this + 1; }

t_fraction t_fraction::operator++(int) {
  t_fraction before = *this;
  ++*this;
  return before;
}

t_fraction& t_fraction::operator--() { return *this = *this - 1; }

t_fraction t_fraction::operator--(int) {
  t_fraction before = *this;
  --*this;
  return before;
}

t_fraction t_fraction::operator+(double x) const { return plain_decimal(to_double() + x); }

t_fraction t_fraction::operator-(double x) const { return plain_decimal(to_double() - x); }

t_fraction t_fraction::operator*(double x) const { return plain_decimal(to_double() * x); }

t_fraction& t_fraction::operator+=(double x) { return *this = *this + x; }

t_fraction& t_fraction::operator-=(double x) { return *this = *this - x; }

t_fraction& t_fraction::operator*=(double x) { return *this = *this * x; }

bool t_fraction::operator==(const t_fraction& b) const {
  return equal_with_tolerance(to_double(), b.to_double(), k_tolerance);
}

bool t_fraction::operator!=(const t_fraction& b) const { return !(*this == b); }

bool t_fraction::operator<(const t_fraction& b) const {
  return compare_with_tolerance(to_double(), b.to_double(), k_tolerance) < 0;
}

bool t_fraction::operator<=(const t_fraction& b) const {
  return compare_with_tolerance(to_double(), b.to_double(), k_tolerance) <= 0;
}

bool t_fraction::operator>(const t_fraction& b) const {
  return compare_with_tolerance(to_double(), b.to_double(), k_tolerance) > 0;
}

bool t_fraction::operator>=(const t_fraction& b) const {
  return compare_with_tolerance(to_double(), b.to_double(), k_tolerance) >= 0;
}

bool t_fraction::operator==(double x) const {
  return equal_with_tolerance(to_double(), x, k_tolerance);
}

bool t_fraction::operator!=(double x) const { return !(*this == x); }

bool t_fraction::operator<(double x) const {
  return compare_with_tolerance(to_double(), x, k_tolerance) < 0;
}

bool t_fraction::operator<=(double x) const {
  return compare_with_tolerance(to_double(), x, k_tolerance) <= 0;
}

bool t_fraction::operator>(double x) const {
  return compare_with_tolerance(to_double(), x, k_tolerance) > 0;
}

bool t_fraction::operator>=(double x) const {
  return compare_with_tolerance(to_double(), x, k_tolerance) >= 0;
}

bool t_fraction::equals(const t_fraction& b, double tolerance) const {
  return equal_with_tolerance(to_double(), b.to_double(), tolerance);
}

void t_fraction::write_text(char* buffer, size_t capacity) const {
  if (!buffer || capacity == 0) return;
  // Built in full, then cut to the caller's buffer.
  char text[512];
  long long w = 0;
  t_whole_form form = whole_form(whole, numerator != 0, w);
  if (form == k_whole_integer)
    std::snprintf(text, sizeof text, "%lld", w);
  else if (form == k_whole_shortest)
    format_shortest_decimal(whole, text, sizeof text);
  else
    std::snprintf(text, sizeof text, "%.17g", whole);
  if (numerator != 0) {
    size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, " %lld/%lld", static_cast<long long>(numerator),
                  static_cast<long long>(denominator));
  }
  std::snprintf(buffer, capacity, "%s", text);
}

char* t_fraction::to_text() const {
  char* text = new char[k_fraction_text_size];
  write_text(text, k_fraction_text_size);
  return text;
}

wchar_t* t_fraction::to_wide_text() const {
  wchar_t full[512];
  long long w = 0;
  t_whole_form form = whole_form(whole, numerator != 0, w);
  int n = 0;
  if (form == k_whole_integer)
    n = std::swprintf(full, 512, L"%lld", w);
  else if (form == k_whole_shortest)
    format_shortest_decimal_wide(whole, full, 512);
  else
    n = std::swprintf(full, 512, L"%.17g", whole);
  if (n < 0) full[0] = 0;
  if (numerator != 0) {
    size_t used = std::wcslen(full);
    if (std::swprintf(full + used, 512 - used, L" %lld/%lld", static_cast<long long>(numerator),
                      static_cast<long long>(denominator)) < 0)
      full[used] = 0;
  }
  wchar_t* text = new wchar_t[k_fraction_text_size];
  std::wcsncpy(text, full, k_fraction_text_size - 1);
  text[k_fraction_text_size - 1] = 0;
  return text;
}

t_string t_fraction::to_string() const {
  char text[k_fraction_text_size];
  write_text(text, sizeof text);
  return t_string(text);
}

bool t_fraction::from_text(const char* text) {
  if (!text) return true;
  const std::string trimmed = without_surrounding_blanks(text);
  if (trimmed.empty()) return true;
  t_fraction parsed;
  bool ok = parse_terms(trimmed, parsed);
  // A rejected value never keeps a term that would make it infinite or absurd.
  if (!ok && !sane_magnitude(parsed.to_double())) parsed = t_fraction();
  *this = parsed;
  return ok;
}

bool t_fraction::from_wide_text(const wchar_t* text) {
  if (!text) return true;
  // Characters the locale cannot express turn into '?', which no number contains.
  t_string narrow(text);
  return from_text(narrow.c_str());
}

void t_fraction::parse_and_classify(const wchar_t* text, int& kind) {
  *this = t_fraction();
  if (text && *text) from_wide_text(text);
  if (numerator > 0) {
    kind = k_size_kind_fraction;
    return;
  }
  if (!text || !*text) {
    kind = k_size_kind_fraction;
    return;
  }
  double nearest = std::trunc(whole + 0.5);
  kind = std::fabs(whole - nearest) <= 1e-6 ? k_size_kind_integer : k_size_kind_decimal;
}

namespace {

// Normalises f; false when its fraction part is none or already counts in steps of
// 1/count (or count is no grid), else the part's magnitude.
bool fraction_part_off_grid(t_fraction& f, int count, double& part) {
  if (count <= 0) return false;
  f.normalize();
  if (f.numerator == 0 || f.denominator == count || f.denominator <= 0) return false;
  part = static_cast<double>(wide_abs(f.numerator)) / static_cast<double>(f.denominator);
  return true;
}

// The fraction part becomes steps / count; its sign stays.
void set_fraction_part_on_grid(t_fraction& f, int64_t steps, int count) {
  int sign = f.numerator < 0 ? -1 : 1;
  f.numerator = sign * steps;
  f.denominator = count;
  if (steps != 0) f.normalize();
}

}  // namespace

bool t_fraction::round_up_to(int count) {
  double part = 0;
  if (!fraction_part_off_grid(*this, count, part)) return false;
  // The magnitude of the fraction part goes up; its sign stays.
  int64_t steps = grid_steps_up(part, count);
  if (steps >= count) {
    whole += (numerator < 0 || whole < -k_tolerance) ? -1 : 1;
    steps = 0;
  }
  set_fraction_part_on_grid(*this, steps, count);
  return true;
}

bool t_fraction::round_down_to(int count) {
  double part = 0;
  if (!fraction_part_off_grid(*this, count, part)) return false;
  set_fraction_part_on_grid(*this, grid_steps_down(part, count), count);
  return true;
}

bool t_fraction::needs_rounding(int count) const {
  t_fraction f = *this;
  f.normalize();
  return f.numerator != 0 && f.denominator != count;
}

void t_fraction::decimal_to_fraction(double d) {
  if (numerator != 0) return;
  if (!std::isfinite(d) || d < 1 || d >= 9.2e18) return;
  double v = to_double();
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return;
  double truncated = std::trunc(v);
  double steps = std::floor(std::fabs(v - truncated) * d + 0.5);
  whole = truncated;
  numerator = static_cast<int64_t>(steps);
  // Below one the sign can only live in the numerator.
  if (truncated == 0 && v < 0) numerator = -numerator;
  denominator = static_cast<int64_t>(d);
  if (numerator == 0) denominator = 1;
  if (denominator > 0) normalize();
}

bool t_fraction::decimal_fits_fraction(int count, double d) const {
  if (numerator != 0) return true;
  if (count <= 0) return false;
  if (!std::isfinite(d) || d < 1 || d >= 9.2e18) return false;
  double v = to_double();
  if (!std::isfinite(v)) return false;
  t_fraction part;
  part = std::fabs(v - std::trunc(v));
  part.decimal_to_fraction(d);
  double fraction = part.numerator == 0 ? 0.0
                                        : static_cast<double>(part.numerator) /
                                              static_cast<double>(part.denominator);
  for (int i = 0; i < count; ++i)
    if (std::fabs(fraction - static_cast<double>(i) / count) <= 1e-6) return true;
  return false;
}
