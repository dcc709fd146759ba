#include "data/record_keys.h"

#include <cstring>

#include "core/fraction.h"
#include "core/text.h"
#include "core/tolerance.h"

int32_t saturating_add(int32_t a, int32_t b) {
  return saturate_to_int32(static_cast<int64_t>(a) + b);
}

bool exactly_zero(const t_fraction& value) { return value.to_double() == 0.0; }

bool round_size(t_fraction& value, int count, bool up) {
  const double before = value.to_double();
  const bool rounded = up ? value.round_up_to(count) : value.round_down_to(count);
  // Rounding a value that already lies on the grid only rewrites its terms; counting
  // that as a change would make "round until false" loop for ever.
  return rounded && value.to_double() != before;
}

int compare_size_keys(const t_fraction& a, const t_fraction& b) {
  return compare_with_tolerance(a.to_double(), b.to_double(), 1e-6);
}

int compare_int_keys(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compare_text_keys(const t_string& a, const t_string& b) {
  const int c = strcmp(a.c_str(), b.c_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
