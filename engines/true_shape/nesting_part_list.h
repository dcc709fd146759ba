// The nesting run's parts with the bookkeeping of the run's part order: which
// neighbouring parts are identical, how many distinct shapes and pairs there are.
#pragma once
#include <cstdint>

#include "engines/true_shape/nesting_part.h"

class t_nesting_part_list {
public:
  int32_t count;
  t_nesting_part* parts;
  int32_t* group;  // per order position: its run of identical parts
  int32_t distinct_shapes;
  int32_t pair_groups;  // runs of at least two identical parts

  t_nesting_part_list();
  t_nesting_part_list(const t_nesting_part_list&) = delete;
  t_nesting_part_list& operator=(const t_nesting_part_list&) = delete;
  ~t_nesting_part_list() { clear(); }

  // Replaces the parts by n constructed ones and a zeroed group array (none for n <= 0).
  // False, with the list empty, when memory runs out.
  bool resize(int32_t n);
  void clear();
};
