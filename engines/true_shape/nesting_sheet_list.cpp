/*
 * Holds the run's sheets with a per-position group array and derives bookkeeping from an order, an
 * array of sheet indices. It finds groups of neighbouring identical sheets, the count of distinct
 * runs, and runs of equal priority. Every comparison is between neighbours in that order, so equal
 * sheets that are not adjacent land in different runs. The order must hold count valid indices,
 * and the group and priority arrays are indexed by order position, not by sheet index.
 */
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
  // A non-positive n leaves the list empty and is not a failure.
  if (n <= 0) return true;
  sheets = new (std::nothrow) t_nesting_sheet[n];
  // Zero-initialised by the empty parentheses. If either allocation fails, clear frees the other.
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

void t_nesting_sheet_list::init_sheet_order(int32_t* order) const {
  for (int32_t i = 0; order && i < count; i++) order[i] = i;
}

void t_nesting_sheet_list::count_sheet_priority_runs(const int32_t* order) {
  delete[] priority_run_last;
  delete[] priority_run_of;
  priority_run_last = nullptr;
  priority_run_of = nullptr;
  priority_runs = 0;
  if (!order || count <= 0) return;
  // The first pass counts the runs so both arrays can be sized, and the second fills them.
  // Example: priorities 2,2,5,5,5,1 in order give 3 runs, priority_run_last {1,4,5} and
  // priority_run_of {0,0,1,1,1,2}.
  priority_runs = 1;
  for (int32_t k = 0; k + 1 < count; k++) {
    if (sheets[order[k]].priority != sheets[order[k + 1]].priority) priority_runs++;
  }
  priority_run_last = new int32_t[priority_runs];
  priority_run_of = new int32_t[count];
  int32_t run = 0;
  for (int32_t k = 0; k < count; k++) {
    priority_run_of[k] = run;
    const bool last_of_run =
        k + 1 == count || sheets[order[k]].priority != sheets[order[k + 1]].priority;
    if (last_of_run) priority_run_last[run++] = k;
  }
}

void t_nesting_sheet_list::group_equal_sheets(const int32_t* order, double tolerance) {
  if (!group || !order || count <= 0) return;
  group[0] = 0;
  for (int32_t i = 1; i < count; i++) {
    const bool same = sheets[order[i]].same_shape(sheets[order[i - 1]], tolerance);
    // The number rises by one at each change of shape, so shapes A,A,B,A give 0,0,1,2.
    group[i] = same ? group[i - 1] : group[i - 1] + 1;
  }
}

void t_nesting_sheet_list::count_distinct_sheets(const int32_t* order, int32_t* out_count,
                                                 double tolerance) {
  distinct_shapes = 0;
  if (order && count > 0) {
    distinct_shapes = 1;
    for (int32_t i = 1; i < count; i++) {
      // Uses the same neighbour comparison as group_equal_sheets, so the result is one more than
      // the last group number.
      if (!sheets[order[i]].same_shape(sheets[order[i - 1]], tolerance)) distinct_shapes++;
    }
  }
  if (out_count) *out_count = distinct_shapes;
}

double t_nesting_sheet_list::longest_sheet_extent() const {
  double longest = 0;
  for (int32_t i = 0; i < count; i++) {
    const t_nesting_sheet& sheet = sheets[i];
    if (sheet.unusable) continue;
    double extent = 0;
    if (sheet.normalized_polygon) {
      // Normalised boxes start at the origin, so max.x is the width.
      extent = sheet.normalized_polygon->box.max.x;
    } else if (sheet.normalized_circle) {
      extent = sheet.normalized_circle->box.max.x;
    }
    if (extent > longest) longest = extent;
  }
  return longest;
}

bool t_nesting_sheet_list::all_sheets_rectangular(double tolerance) const {
  for (int32_t i = 0; i < count; i++) {
    if (!sheets[i].is_rectangle(tolerance)) return false;
  }
  return true;
}

double t_nesting_sheet_list::smallest_sheet_height_step() const {
  bool found = false;
  double smallest = 0;
  for (int32_t i = 0; i < count; i++) {
    const t_nesting_sheet& sheet = sheets[i];
    if (!sheet.initial_polygon && !sheet.initial_circle) continue;
    // Reads the box's W. The result is 0 when no sheet has an initial shape. Example: W values
    // 1000 and 2500 give 2.
    const double height = sheet.initial_box().W;
    if (!found || height < smallest) smallest = height;
    found = true;
  }
  return smallest / 500;
}

t_nesting_sheet* t_nesting_sheet_list::sheet_at(int32_t i) const {
  return sheets && i >= 0 && i < count ? &sheets[i] : nullptr;
}

void t_nesting_sheet_list::print(FILE* file) const {
  std::fprintf(file, "STOCK COUNT = %d\n", count);
  for (int32_t i = 0; i < count; i++) {
    std::fprintf(file, "STOCK #%d\n", i);
    sheets[i].print(file);
  }
}
