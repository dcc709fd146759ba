// The orders in which method 25 tries the pieces of a bar: 120 rows of 5 entries, built
// so that for every k from 1 to 5 the first k! rows are exactly the orders of the
// entries 0 .. k - 1, with the later entries in place.
#pragma once

constexpr int k_permutation_rows = 120;
constexpr int k_permutation_width = 5;

// Row r of the table (0 <= r < 120).
const int* permutation_row(int r);
