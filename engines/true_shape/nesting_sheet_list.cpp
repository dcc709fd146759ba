#include "engines/true_shape/nesting_sheet_list.h"

#include <new>

t_nesting_sheet_list::t_nesting_sheet_list()
    : count(0),
      sheets(nullptr),
      group(nullptr),
      distinct_shapes(0),
      priority_runs(0),
      priority_run_last(nullptr),
      priority_run_of(nullptr) {}

bool t_nesting_sheet_list::resize(int32_t n) {
  clear();
  if (n <= 0) return true;
  sheets = new (std::nothrow) t_nesting_sheet[n];
  group = new (std::nothrow) int32_t[n]();
  if (!sheets || !group) {
    clear();
    return false;
  }
  count = n;
  return true;
}

void t_nesting_sheet_list::clear() {
  delete[] sheets;
  delete[] group;
  delete[] priority_run_last;
  delete[] priority_run_of;
  sheets = nullptr;
  group = nullptr;
  priority_run_last = nullptr;
  priority_run_of = nullptr;
  count = 0;
  distinct_shapes = 0;
  priority_runs = 0;
}
