/*
 * Owns a raster's storage: an array of interval-list bands and an array of contour nodes, which
 * clear frees and allocate sizes. Copies and mirrors reset the placement search cache through
 * copy_sizes and drop widest-gap tracking. right_contact_offset and combine_side_by_side join two
 * rasters horizontally, and print writes a readable dump of bands, nodes and sizes.
 */
#include "engines/true_shape/raster_shape.h"

#include <algorithm>
#include <cinttypes>

t_raster_shape::t_raster_shape()
    : rows(nullptr),
      num_rows(0),
      polygon_nodes(nullptr),
      node_count(0),
      L(0),
      W(0),
      LowerBoundX(-1),
      LowerBoundY(-1),
      step(1.0),
      scale(1.0),
      max_x(0),
      height(0),
      unplaceable(0),
      allocated_rows(0) {}

t_raster_shape::t_raster_shape(const t_raster_shape& other) : t_raster_shape() { *this = other; }

// Frees both arrays but leaves L, W, scale, height and unplaceable as they were; only step goes
// back to 1.
void t_raster_shape::clear() {
  delete[] rows;
  delete[] polygon_nodes;
  rows = nullptr;
  polygon_nodes = nullptr;
  allocated_rows = 0;
  num_rows = 0;
  node_count = 0;
  step = 1.0;
  widest_gaps.clear();
}

// Starts with clear, so the old arrays are freed, and a count of zero or less leaves that array
// null. num_rows stays 0 here; callers set it through copy_sizes.
void t_raster_shape::allocate(int32_t bands, int32_t nodes) {
  clear();
  if (bands > 0) {
    rows = new t_interval_list[bands];
    allocated_rows = bands;
  }
  if (nodes > 0) polygon_nodes = new t_raster_node[nodes];
  node_count = nodes > 0 ? nodes : 0;
}

void t_raster_shape::copy_sizes(const t_raster_shape& source) {
  num_rows = source.num_rows;
  L = source.L;
  W = source.W;
  step = source.step;
  scale = source.scale;
  height = source.height;
  unplaceable = source.unplaceable;
  // The search cache belonged to the source's placements, so the copy starts with it unset.
  LowerBoundX = -1;
  LowerBoundY = -1;
}

t_raster_shape& t_raster_shape::operator=(const t_raster_shape& other) {
  if (this == &other) return *this;
  // The working copy of a sheet is assigned once per placement run: keep the storage
  // when the sizes agree.
  if (allocated_rows == other.num_rows && node_count == other.node_count) {
    for (int32_t i = 0; i < allocated_rows; i++) rows[i].remove_all();
  } else {
    allocate(other.num_rows, other.node_count);
  }
  for (int32_t i = 0; i < other.num_rows; i++) rows[i] = other.rows[i];
  for (int32_t k = 0; k < other.node_count; k++) polygon_nodes[k] = other.polygon_nodes[k];
  copy_sizes(other);
  max_x = other.max_x;
  // Gap tracking is not copied, so track_widest_gaps must be called again on the copy.
  widest_gaps.clear();
  return *this;
}

void t_raster_shape::make_unplaceable() {
  clear();
  L = 0;
  W = 0;
  max_x = 0;
  unplaceable = 1;
}

void t_raster_shape::mirror_columns(const t_raster_shape& source) {
  if (this == &source) return;
  allocate(source.num_rows, source.node_count);
  copy_sizes(source);
  for (int32_t i = 0; i < num_rows; i++) {
    for (const t_interval* v = source.rows[i].head; v; v = v->next) {
      // A band interval (s, e) becomes (L - e, L - s). The source is walked left to right, so
      // inserting each at position 0 leaves the result ascending: with L = 100, (10, 20) and (50,
      // 70) give (30, 50) then (80, 90).
      rows[i].insert_at(0, L - v->end, L - v->start, 0);
    }
  }
  for (int32_t k = 0; k < node_count; k++) {
    polygon_nodes[k].row = source.polygon_nodes[k].row;
    polygon_nodes[k].x = L - source.polygon_nodes[k].x;
  }
}

void t_raster_shape::mirror_rows(const t_raster_shape& source) {
  if (this == &source) return;
  allocate(source.num_rows, source.node_count);
  copy_sizes(source);
  const int32_t n = num_rows;
  // When the height is not a whole number of bands, the mirrored shape's band i spans
  // the top of source band n - 2 - i as well as the bottom of band n - 1 - i.
  const bool partial = source.height > 0 && n > 0 && source.height < n * source.step * (1 - 1e-12);
  for (int32_t i = 0; i < n; i++) {
    rows[i] = source.rows[n - 1 - i];
    if (partial && n - 2 - i >= 0) rows[i].merge_shifted(source.rows[n - 2 - i], 0);
  }
  for (int32_t k = 0; k < node_count; k++) {
    polygon_nodes[k].row = n - 1 - source.polygon_nodes[k].row;
    polygon_nodes[k].x = source.polygon_nodes[k].x;
  }
}

// Tails are the rightmost intervals of sorted bands. When no band has an interval, max_x stays 0.
void t_raster_shape::update_max_x() {
  max_x = 0;
  bool any = false;
  for (int32_t i = 0; i < num_rows; i++) {
    if (!rows[i].tail) continue;
    if (!any || rows[i].tail->end > max_x) max_x = rows[i].tail->end;
    any = true;
  }
}

int32_t t_raster_shape::right_contact_offset(const t_raster_shape& b, int32_t k) const {
  int64_t best = 0;
  const int32_t bands = std::min(b.num_rows, num_rows - k);
  for (int32_t i = 0; i < bands; i++) {
    if (i + k < 0) continue;
    const t_interval_list& a_band = rows[i + k];
    const t_interval_list& b_band = b.rows[i];
    if (!a_band.tail || !b_band.head) continue;
    // The 64-bit difference cannot overflow. A band of this raster ending at 50 against a band of
    // b starting at 10 needs a shift of 40; the largest need, never below 0, is clamped to
    // INT32_MAX.
    const int64_t h = static_cast<int64_t>(a_band.tail->end) - b_band.head->start;
    if (h > best) best = h;
  }
  return static_cast<int32_t>(std::min<int64_t>(best, INT32_MAX));
}

void t_raster_shape::combine_side_by_side(t_raster_shape& result, const t_raster_shape& a,
                                          const t_raster_shape& b, int32_t dx, int32_t k) {
  const int32_t bands = std::max(a.num_rows, k + b.num_rows);
  // Only the bands of result are replaced; its nodes, L and the other sizes keep their old values.
  delete[] result.rows;
  result.rows = bands > 0 ? new t_interval_list[bands] : nullptr;
  result.allocated_rows = bands > 0 ? bands : 0;
  result.num_rows = bands > 0 ? bands : 0;
  for (int32_t i = 0; i < a.num_rows; i++) result.rows[i] = a.rows[i];
  for (int32_t i = 0; i < b.num_rows; i++) {
    if (k + i >= 0) result.rows[k + i].append_shifted(b.rows[i], dx);
  }
}

void t_raster_shape::print(FILE* file) const {
  std::fprintf(file, "num rows = %d: ", num_rows);
  for (int32_t i = 0; i < num_rows; i++) {
    std::fprintf(file, "%d: ", i);
    for (const t_interval* v = rows[i].head; v; v = v->next) {
      std::fprintf(file, "(%d %d)", v->start, v->end);
    }
    std::fprintf(file, "\n");
  }
  std::fprintf(file, "polygon nodes = %d=\n", node_count);
  for (int32_t k = 0; k < node_count; k++) {
    std::fprintf(file, "%d %d %d\n", k, polygon_nodes[k].row, polygon_nodes[k].x);
  }
  std::fprintf(file, "L = %d\nW = %d\n", L, W);
  std::fprintf(file, "LowerBoundX = %d\nLowerBoundY = %d\n", LowerBoundX, LowerBoundY);
  std::fprintf(file, "step = %lf\nscale = %lf\n", step, scale);
}

bool t_raster_shape::append_to_file(const char* path) const {
  FILE* file = std::fopen(path, "a");
  if (!file) return false;
  print(file);
  // False when the file cannot be opened or closing it fails.
  return std::fclose(file) == 0;
}
