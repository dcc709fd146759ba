// The sort keys of the nesting engine and their quicksorts. A swap of two keys swaps the
// same positions of the order arrays that travel with them.
#pragma once
#include <cstdint>

// Parts: b first (ascending), then v (descending), values within the tolerance count
// as equal and fall back to a (ascending).
struct t_part_sort_key {
  int32_t a;
  int32_t b;
  double v;
};

// Sorts keys[lo..hi] with Hoare's partition around the middle element; second_order may
// be null.
void quicksort_parts_by_key(t_part_sort_key* keys, int32_t* order, int32_t* second_order,
                            int32_t lo, int32_t hi, double tolerance);

// The second order, available to callers: a ascending, then v ascending (values within
// the tolerance equal), then c ascending.
struct t_group_sort_key {
  int32_t a;
  double v;
  int32_t c;
};

void quicksort_by_group_key(t_group_sort_key* keys, int32_t* order, int32_t lo, int32_t hi,
                            double tolerance);
