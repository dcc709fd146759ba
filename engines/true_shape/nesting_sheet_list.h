// The nesting run's sheets with the bookkeeping of the run's sheet order: runs of
// identical sheets and runs of equal priority.
#pragma once
#include <cstdint>
#include <cstdio>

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

  // The sheet order is the input order.
  void init_sheet_order(int32_t* order) const;
  // Runs of neighbouring order positions of equal priority.
  void count_sheet_priority_runs(const int32_t* order);
  // group[i] for every order position: neighbours of the same shape share a number.
  void group_equal_sheets(const int32_t* order, double tolerance);
  // distinct_shapes, also written to *out_count: one sheet raster per run of one shape.
  void count_distinct_sheets(const int32_t* order, int32_t* out_count, double tolerance);
  // The largest box maximum x over the normalised sheets, unusable ones left out; 0
  // when there is none.
  double longest_sheet_extent() const;
  bool all_sheets_rectangular(double tolerance) const;
  // The smallest box height of the sheets as given, divided by 500.
  double smallest_sheet_height_step() const;
  t_nesting_sheet* sheet_at(int32_t i) const;
  void print(FILE* file) const;
};
