// The one quicksort every sort of the rectangular engine goes through. Records equal in
// every key end up in the order this scheme gives them, not in whatever order a library
// sort would leave them, and the searches' results depend on that order.
#pragma once
#include <cstdint>

// Sorts the inclusive range [lo, hi]. key_at(i) gives the value compared at position i
// (the pivot is a copy of the value in the middle); before(a, b) is true when a comes
// strictly before b; exchange(i, j) swaps positions i and j together with every
// companion array. Nothing happens for an empty or single range.
template <typename KeyAt, typename Before, typename Exchange>
void rect_quicksort(int32_t lo, int32_t hi, const KeyAt& key_at, const Before& before,
                    const Exchange& exchange) {
  if (lo < 0 || lo >= hi) return;
  const auto pivot = key_at(lo + (hi - lo) / 2);
  int32_t i = lo;
  int32_t j = hi;
  do {
    while (before(key_at(i), pivot)) i++;
    while (before(pivot, key_at(j))) j--;
    if (i <= j) {
      exchange(i, j);
      i++;
      j--;
    }
  } while (i <= j);
  if (lo < j) rect_quicksort(lo, j, key_at, before, exchange);
  if (i < hi) rect_quicksort(i, hi, key_at, before, exchange);
}
