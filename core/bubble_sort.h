// The in-place, stable bubble sort that the parts and stock lists use on their arrays.
#pragma once
#include <cstddef>

// Receives pointers to two neighbouring elements, left then right; the pair is exchanged
// when the result is negative. An ascending order therefore needs a comparator that is
// negative when the left element is the greater one.
typedef int (*t_bubble_compare)(const void* left, const void* right);

// Sorts count elements of element_size bytes each; true when any element moved.
bool bubble_sort(void* array, int count, size_t element_size, t_bubble_compare compare);

// Exchanges n bytes between a and b.
void swap_bytes(void* a, void* b, size_t n);
