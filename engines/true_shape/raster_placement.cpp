// The interval tests of bottom-left placement: a part raster against a sheet raster
// into which the parts placed so far have been merged.
#include <cstdint>

#include "engines/true_shape/raster_shape.h"

namespace {

// a + b kept within the int32 range.
int32_t shifted(int32_t a, int32_t b) {
  const int64_t s = static_cast<int64_t>(a) + b;
  if (s > INT32_MAX) return INT32_MAX;
  if (s < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(s);
}

}  // namespace

bool t_raster_shape::overlaps_at(const t_raster_shape& p, int32_t x, int32_t row, int32_t* next_x,
                                 int32_t* row_skip) const {
  auto no_room_in_row = [&]() {
    *row_skip = 1;
    *next_x = 0;
    return true;
  };
  // The quick test of the contour points first: a few list walks can reject a position
  // before the band-by-band test.
  if (p.node_count > 0 && p.node_count < p.num_rows) {
    for (int32_t k = 0; k < p.node_count; k++) {
      const int32_t band = row + p.polygon_nodes[k].row;
      if (band < 0 || band >= num_rows || !rows[band].head) return no_room_in_row();
      const int32_t px = shifted(p.polygon_nodes[k].x, x);
      const t_interval* v = rows[band].head;
      while (v && v->end <= px) v = v->next;
      if (!v) return no_room_in_row();
      if (v->start < px) {
        *next_x = shifted(v->end, -p.polygon_nodes[k].x);
        *row_skip = 0;
        return true;
      }
    }
  }
  for (int32_t i = 0; i < p.num_rows; i++) {
    const t_interval* part = p.rows[i].head;
    if (!part) continue;
    const int32_t band = row + i;
    if (band < 0 || band >= num_rows || !rows[band].head) return no_room_in_row();
    const t_interval* sheet = rows[band].head;
    for (; part; part = part->next) {
      const int32_t s = shifted(part->start, x);
      const int32_t e = shifted(part->end, x);
      while (sheet && sheet->end <= s) sheet = sheet->next;
      if (!sheet) return no_room_in_row();
      if (sheet->start < e) {
        *next_x = shifted(sheet->end, -part->start);
        *row_skip = 0;
        return true;
      }
    }
  }
  return false;
}

bool t_raster_shape::find_bottom_left_position(t_raster_shape& p, int32_t* x, int32_t* row,
                                               int32_t* row_limit) const {
  // A raster without bands (a shape that could not be rasterised) has nothing that
  // could conflict, and must never count as fitting.
  if (p.unplaceable || p.num_rows <= 0 || num_rows <= 0) return false;
  const int32_t r0 = p.LowerBoundY == -1 ? 0 : p.LowerBoundY;
  if (r0 > *row_limit) return false;
  const int64_t x_end = static_cast<int64_t>(L) - p.L;
  for (int64_t r = r0;; r++) {
    int64_t cx = (r == p.LowerBoundY || p.LowerBoundY == -1) ? p.LowerBoundX : 0;
    if (cx < 0) cx = 0;
    while (cx <= x_end) {
      int32_t next_x = 0, row_skip = 0;
      if (!overlaps_at(p, static_cast<int32_t>(cx), static_cast<int32_t>(r), &next_x, &row_skip)) {
        *x = static_cast<int32_t>(cx);
        *row = static_cast<int32_t>(r);
        p.LowerBoundX = *x;
        p.LowerBoundY = *row;
        *row_limit = *row;
        return true;
      }
      if (row_skip > 0) {
        r += row_skip - 1;
        break;
      }
      // The next x always lies right of the conflict; a step that does not advance
      // would never end.
      cx = next_x > cx ? next_x : cx + 1;
    }
    if (r >= *row_limit) return false;
  }
}

void t_raster_shape::merge_at(const t_raster_shape& p, int32_t x, int32_t row) {
  for (int32_t i = 0; i < p.num_rows; i++) {
    const int64_t target = static_cast<int64_t>(row) + i;
    if (target < 0) continue;
    if (target >= num_rows) break;
    rows[target].merge_shifted(p.rows[i], x);
  }
}
