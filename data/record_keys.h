// The small arithmetic and the sort keys of the records of the parts and stock lists
// (their counted array is t_counted_array of data/owned_arrays.h).
#pragma once
#include <cstdint>

class t_fraction;
class t_string;

// a + b held within the 32-bit range.
int32_t saturating_add(int32_t a, int32_t b);
// A size that is exactly zero (no tolerance: a blank size, not a tiny one).
bool exactly_zero(const t_fraction& value);
// One rounding step of a size onto the grid 1/count: true when its value moved.
bool round_size(t_fraction& value, int count, bool up);

// Sort keys: -1, 0 or +1. Sizes compare within 1e-6, texts byte by byte (case matters).
int compare_size_keys(const t_fraction& a, const t_fraction& b);
int compare_int_keys(int a, int b);
int compare_text_keys(const t_string& a, const t_string& b);
