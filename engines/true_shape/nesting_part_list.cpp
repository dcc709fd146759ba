#include "engines/true_shape/nesting_part_list.h"

#include <new>

t_nesting_part_list::t_nesting_part_list()
    : count(0), parts(nullptr), group(nullptr), distinct_shapes(0), pair_groups(0) {}

bool t_nesting_part_list::resize(int32_t n) {
  clear();
  if (n <= 0) return true;
  parts = new (std::nothrow) t_nesting_part[n];
  group = new (std::nothrow) int32_t[n]();
  if (!parts || !group) {
    clear();
    return false;
  }
  count = n;
  return true;
}

void t_nesting_part_list::clear() {
  delete[] parts;
  delete[] group;
  parts = nullptr;
  group = nullptr;
  count = 0;
  distinct_shapes = 0;
  pair_groups = 0;
}
