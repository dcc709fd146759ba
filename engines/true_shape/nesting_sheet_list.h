// The nesting run's sheets with the bookkeeping of the run's sheet order: runs of
// identical sheets and runs of equal priority.
#pragma once
#include <cstdint>

#include "engines/true_shape/nesting_sheet.h"

class t_nesting_sheet_list {
public:
  int32_t count;
  t_nesting_sheet* sheets;
  int32_t* group;  // per order position: its run of identical sheets
  int32_t distinct_shapes;
  int32_t priority_runs;
  int32_t* priority_run_last;  // last order position of each priority run
  int32_t* priority_run_of;    // priority run of each order position

  t_nesting_sheet_list();
  t_nesting_sheet_list(const t_nesting_sheet_list&) = delete;
  t_nesting_sheet_list& operator=(const t_nesting_sheet_list&) = delete;
  ~t_nesting_sheet_list() { clear(); }

  // Replaces the sheets by n constructed ones and a zeroed group array (none for n <= 0).
  // False, with the list empty, when memory runs out.
  bool resize(int32_t n);
  void clear();
};
