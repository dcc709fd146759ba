/*
 * Sorts the engine's part and group keys with one shared quicksort that carries up to two order
 * arrays along. It also builds the run's part order by box area. sort_parts_and_sheets fills one
 * key per part, sorts the keys together with part_order, and so leaves part_order holding part
 * positions in run order.
 */
#include "engines/true_shape/nesting_part_order.h"

#include <utility>

#include "core/tolerance.h"
#include "engines/true_shape/nesting_part_list.h"

namespace {

// Example: with equal b, part areas 12.0 and 11.9999 and a tolerance of 0.001 compare equal on v,
// so the key with the smaller a goes first. Otherwise a larger v goes first.
bool comes_before(const t_part_sort_key& key, const t_part_sort_key& pivot, double tolerance) {
  if (key.b != pivot.b) return key.b < pivot.b;
  const int order = compare_with_tolerance(key.v, pivot.v, tolerance);
  if (order != 0) return order > 0;
  return key.a < pivot.a;
}

bool comes_before(const t_group_sort_key& key, const t_group_sort_key& pivot, double tolerance) {
  if (key.a != pivot.a) return key.a < pivot.a;
  const int order = compare_with_tolerance(key.v, pivot.v, tolerance);
  if (order != 0) return order < 0;
  return key.c < pivot.c;
}

// Hoare's partition; the scans also stop at the ends, since comparisons within a
// tolerance need not be transitive.
template <class Key>
void quicksort(Key* keys, int32_t* order, int32_t* second_order, int32_t lo, int32_t hi,
               double tolerance) {
  while (lo < hi) {
    // The pivot is copied by value, because the swaps below move the key it was taken from.
    const Key pivot = keys[lo + (hi - lo) / 2];
    int32_t i = lo, j = hi;
    while (i <= j) {
      while (i < hi && comes_before(keys[i], pivot, tolerance)) i++;
      while (j > lo && comes_before(pivot, keys[j], tolerance)) j--;
      // The swap also happens when i equals j; stepping both past each other then ends the loop.
      if (i <= j) {
        std::swap(keys[i], keys[j]);
        if (order) std::swap(order[i], order[j]);
        if (second_order) std::swap(second_order[i], second_order[j]);
        i++;
        j--;
      }
    }
    // Recurse into the smaller side, loop over the larger, to keep the stack shallow.
    if (j - lo < hi - i) {
      if (lo < j) quicksort(keys, order, second_order, lo, j, tolerance);
      lo = i;
    } else {
      if (i < hi) quicksort(keys, order, second_order, i, hi, tolerance);
      hi = j;
    }
  }
}

// A polygon's box is used before a circle's. Example: a box with L 4 and W 3 gives 12.
double box_area_of(const t_nesting_part& part) {
  const t_bounding_box* box = part.initial_polygon  ? &part.initial_polygon->box
                              : part.initial_circle ? &part.initial_circle->box
                                                    : nullptr;
  // A part without a usable shape has no area to sort by.
  if (!box || part.unplaceable) return 0;
  return box->L * box->W;
}

}  // namespace

void quicksort_parts_by_key(t_part_sort_key* keys, int32_t* order, int32_t* second_order,
                            int32_t lo, int32_t hi, double tolerance) {
  quicksort(keys, order, second_order, lo, hi, tolerance);
}

void quicksort_by_group_key(t_group_sort_key* keys, int32_t* order, int32_t lo, int32_t hi,
                            double tolerance) {
  quicksort(keys, order, static_cast<int32_t*>(nullptr), lo, hi, tolerance);
}

void t_nesting_part_list::sort_parts_and_sheets(int32_t* part_order, double precision) const {
  if (!part_order || count <= 0) return;
  t_part_sort_key* keys = new t_part_sort_key[count];
  for (int32_t i = 0; i < count; i++) {
    // b is 0 for every key, so it never decides the order. a is the part's own index, so equal
    // areas fall back to that index rather than to the position.
    keys[i] = {parts[i].index, 0, box_area_of(parts[i])};
    part_order[i] = i;
  }
  quicksort_parts_by_key(keys, part_order, nullptr, 0, count - 1, precision);
  delete[] keys;
}
