/*
 * Implements the sheet record's array handling and the restating of its output cuts. assign
 * deep-copies the layout and the output cuts, while shallow_copy shares another record's arrays.
 * Both finish with copy_statistics. allocate, the grow calls and forget_arrays manage the arrays
 * that the layout's counts describe.
 */
#include "engines/rectangular/sheet_layout.h"

#include <vector>

namespace {

void zero_statistics(t_sheet_layout& layout) {
  layout.covered_area_by_parts_full = 0;
  layout.covered_area_percent = 0;
  layout.area_max1 = 0;
  layout.area_max2 = 0;
  layout.area_max3 = 0;
}

template <typename T>
T* grown_copy(const T* source, int32_t count, int32_t extra) {
  // Makes room for count plus extra elements; only the first count are copied from source.
  T* target = new T[count + extra];
  for (int32_t i = 0; i < count; i++) target[i] = source[i];
  return target;
}

// The statistics and the stock index, the fields beside the arrays that every copy takes.
void copy_statistics(t_sheet_layout& to, const t_sheet_layout& from) {
  to.last_x = from.last_x;
  to.last_y = from.last_y;
  to.covered_area_by_parts_full = from.covered_area_by_parts_full;
  to.covered_area_percent = from.covered_area_percent;
  to.area_max1 = from.area_max1;
  to.area_max2 = from.area_max2;
  to.area_max3 = from.area_max3;
  to.cut_waste = from.cut_waste;
  to.garbage_waste = from.garbage_waste;
  to.waste_surface = from.waste_surface;
  to.cut_length = from.cut_length;
  to.index_repository = from.index_repository;
}

}  // namespace

t_sheet_layout::t_sheet_layout()
    : last_x(0),
      last_y(0),
      covered_area_by_parts_full(0),
      covered_area_percent(0),
      area_max1(0),
      area_max2(0),
      area_max3(0),
      cut_waste(0),
      garbage_waste(0),
      waste_surface(0),
      cut_length(0),
      index_repository(-1),
      output_cuts(nullptr),
      num_output_cuts(0) {}

t_sheet_layout::~t_sheet_layout() {
  zero_statistics(*this);
  delete[] output_cuts;
  output_cuts = nullptr;
  num_output_cuts = 0;
}

void t_sheet_layout::assign(const t_sheet_layout& other) {
  if (this == &other) return;
  // The base part is copied first. Then this record's output cuts are freed and rebuilt as its own
  // copy.
  t_rect_layout::assign(other);
  delete[] output_cuts;
  output_cuts = nullptr;
  num_output_cuts = other.num_output_cuts;
  if (other.output_cuts && num_output_cuts > 0) {
    output_cuts = grown_copy(other.output_cuts, num_output_cuts, 0);
  } else {
    // A source without output cuts leaves none here and a count of 0.
    num_output_cuts = 0;
  }
  copy_statistics(*this, other);
}

void t_sheet_layout::build_output_cuts() {
  const int32_t n = num_cuts;
  if (n <= 0 || !cuts) return;
  delete[] output_cuts;
  output_cuts = grown_copy(cuts, n, 0);
  num_output_cuts = n;

  std::vector<int32_t> position(n);
  for (int32_t k = 0; k < n; k++) {
    // A horizontal cut is placed by its y, any other cut by its x.
    position[k] = cuts[k].is_horizontal() ? cuts[k].y1 : cuts[k].x1;
  }
  // Cut j is already relative when its turn comes, so along a chain of parallel cuts each
  // one ends up as the distance from the one before; a cut of a lower stage ends the
  // chain.
  for (int32_t j = 0; j + 1 < n; j++) {
    const int32_t level = cuts[j].level;
    for (int32_t m = j + 1; m < n; m++) {
      // Example: three vertical cuts of one level at x 100, 250 and 400. With j = 0 the later two
      // become 150 and 300. With j = 1 the last becomes 300 - 150 = 150, which gives 100, 150,
      // 150.
      if (cuts[m].level < level) break;
      // Only cuts whose level has the same parity as cut j are restated from it; the others are
      // skipped without ending the chain.
      if (cuts[m].level % 2 != level % 2) continue;
      // A cut whose position is not beyond cut j's keeps its value.
      if (position[m] - position[j] <= 0) continue;
      position[m] -= position[j];
      t_rect_cut& out = output_cuts[m];
      const t_rect_cut& base = output_cuts[j];
      if (cuts[j].is_horizontal()) {
        out.y1 -= base.y1;
        out.y2 -= base.y2;
      } else {
        out.x1 -= base.x1;
        out.x2 -= base.x2;
      }
    }
  }
}

void t_sheet_layout::allocate() {
  delete[] pieces;
  delete[] cuts;
  delete[] wastes;
  delete[] output_cuts;
  // Each array is sized to its count and is null for a count of 0. The old arrays must belong to
  // this record, since they are freed here.
  pieces = num_pieces > 0 ? new t_rect_piece[num_pieces] : nullptr;
  cuts = num_cuts > 0 ? new t_rect_cut[num_cuts] : nullptr;
  output_cuts = num_output_cuts > 0 ? new t_rect_cut[num_output_cuts] : nullptr;
  wastes = num_wastes > 0 ? new t_rect_waste[num_wastes] : nullptr;
  zero_statistics(*this);
}

void t_sheet_layout::grow_wastes(int32_t k) {
  if (k <= 0) return;
  // The new array holds num_wastes + k entries, with the first num_wastes copied; the caller
  // raises num_wastes itself.
  t_rect_waste* grown = grown_copy(wastes, num_wastes, k);
  delete[] wastes;
  wastes = grown;
}

void t_sheet_layout::grow_cuts_by_one() {
  t_rect_cut* grown = grown_copy(cuts, num_cuts, 1);
  delete[] cuts;
  cuts = grown;
}

// The counts stay as they were.
void t_sheet_layout::forget_arrays() {
  pieces = nullptr;
  cuts = nullptr;
  wastes = nullptr;
  output_cuts = nullptr;
}

void t_sheet_layout::shallow_copy(const t_sheet_layout& other) {
  if (this == &other) return;
  L = other.L;
  W = other.W;
  num_parts = other.num_parts;
  // From here this record and other point at the same arrays; output_cuts is not touched.
  pieces = other.pieces;
  num_pieces = other.num_pieces;
  cuts = other.cuts;
  num_cuts = other.num_cuts;
  wastes = other.wastes;
  num_wastes = other.num_wastes;
  copy_statistics(*this, other);
}

void print_layout_statistics(const t_sheet_layout& layout, FILE* file) {
  // Prints the layout first, then one line per statistic and the stock index.
  print_sheet_layout(layout, file);
  std::fprintf(file, "last_x = %d\n", layout.last_x);
  std::fprintf(file, "last_y = %d\n", layout.last_y);
  std::fprintf(file, "covered_area_by_parts_full  = %lf\n", layout.covered_area_by_parts_full);
  std::fprintf(file, "covered_area_percent  = %lf\n", layout.covered_area_percent);
  std::fprintf(file, "area_max1 = %lf\n", layout.area_max1);
  std::fprintf(file, "area_max2 = %lf\n", layout.area_max2);
  std::fprintf(file, "area_max3 = %lf\n", layout.area_max3);
  std::fprintf(file, "cut_waste = %lf\n", layout.cut_waste);
  std::fprintf(file, "garbage_waste = %lf\n", layout.garbage_waste);
  std::fprintf(file, "waste_surface = %lf\n", layout.waste_surface);
  std::fprintf(file, "cut_length = %lf\n", layout.cut_length);
  std::fprintf(file, "index_repository = %d\n", layout.index_repository);
}
