// The one quicksort every sort of the rectangular engine goes through. Records equal in
// every key end up in the order this scheme gives them, not in whatever order a library
// sort would leave them, and the searches' results depend on that order.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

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

// Puts individuals[lo..hi] in the order before(a, b) gives, by the quicksort above over
// their positions, so that individuals that rank equal end up in the same order on every
// platform; each individual is moved, never copied.
template <typename Individual, typename Before>
void rect_sort_individuals(std::vector<Individual>& individuals, int32_t lo, int32_t hi,
                           const Before& before) {
  if (lo < 0 || lo >= hi) return;
  std::vector<int32_t> position(static_cast<size_t>(hi) + 1);
  for (int32_t i = 0; i <= hi; i++) position[i] = i;
  rect_quicksort(
      lo, hi, [&position](int32_t i) { return position[i]; },
      [&individuals, &before](int32_t a, int32_t b) {
        return before(individuals[a], individuals[b]);
      },
      [&position](int32_t i, int32_t j) { std::swap(position[i], position[j]); });
  std::vector<Individual> sorted;
  sorted.reserve(static_cast<size_t>(hi - lo + 1));
  for (int32_t i = lo; i <= hi; i++) sorted.push_back(std::move(individuals[position[i]]));
  for (int32_t i = lo; i <= hi; i++) individuals[i] = std::move(sorted[i - lo]);
}
