/*
 * Sorts a raw byte array with the caller's comparator and exchanges neighbours byte by byte, so it
 * needs no element type.
 */
#include "core/bubble_sort.h"

void swap_bytes(void* a, void* b, size_t n) {
  unsigned char* x = static_cast<unsigned char*>(a);
  unsigned char* y = static_cast<unsigned char*>(b);
  for (size_t i = 0; i < n; ++i) {
    unsigned char t = x[i];
    x[i] = y[i];
    y[i] = t;
  }
}

bool bubble_sort(void* array, int count, size_t element_size, t_bubble_compare compare) {
  // Fewer than two elements, or a null array or comparator, return false with nothing touched.
  if (count < 2 || !array || !compare) return false;
  unsigned char* base = static_cast<unsigned char*>(array);
  bool moved = false;
  int lower = 0;
  for (;;) {
    int last_exchange = -1;
    // Each pass goes downward and carries the element that belongs lowest in the unsorted range to
    // its bottom.
    for (int i = count - 2; i >= lower; --i) {
      unsigned char* left = base + static_cast<size_t>(i) * element_size;
      unsigned char* right = left + element_size;
      if (compare(left, right) < 0) {
        swap_bytes(left, right, element_size);
        last_exchange = i;
        moved = true;
      }
    }
    if (last_exchange < 0) break;
    // Everything below the lowest exchange of this pass is already in order.
    lower = last_exchange;
  }
  return moved;
}
