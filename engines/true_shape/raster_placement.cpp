// The interval tests of bottom-left placement: a part raster against a sheet raster
// into which the parts placed so far have been merged.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engines/true_shape/raster_shape.h"

namespace {

// a + b kept within the int32 range.
int32_t shifted(int32_t a, int32_t b) {
  const int64_t s = static_cast<int64_t>(a) + b;
  if (s > INT32_MAX) return INT32_MAX;
  if (s < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(s);
}

// The outcome of testing one quick-test node or one part band at an x.
enum class t_test : uint8_t { free, conflict, no_room_in_row };

// Where the walks of one row have got to: per quick-test node and per part band, the
// first interval of the sheet band at which the walk for the node, or for the band's
// first interval, stopped; null before the first walk, which starts at the head. Within
// a row x only grows, so every interval a walk passed also ends at or left of where the
// next walk starts, and the walk may resume there: the outcome is that of a walk from the
// head, without walking a crowded band again for every x tried.
struct t_row_cursors {
  std::vector<const t_interval*> nodes;
  std::vector<const t_interval*> bands;
  // The walks of overlaps_at reach the nodes and the bands in order, so only a prefix of
  // each array is set; a new row clears just that prefix.
  int32_t nodes_used = 0;
  int32_t bands_used = 0;

  explicit t_row_cursors(const t_raster_shape& p)
      : nodes(p.node_count > 0 ? p.node_count : 0, nullptr),
        bands(p.num_rows > 0 ? p.num_rows : 0, nullptr) {}
  void restart() {
    std::fill(nodes.begin(), nodes.begin() + nodes_used, nullptr);
    std::fill(bands.begin(), bands.begin() + bands_used, nullptr);
    nodes_used = bands_used = 0;
  }
};

// Node k of p at x on band row of the sheet: a conflict when the point lies strictly
// inside a blocked range; next_x is then where it would touch the range's end.
t_test test_node(const t_raster_shape& sheet, const t_raster_shape& p, int32_t k, int32_t x,
                 int32_t row, int32_t* next_x, t_row_cursors* cursors) {
  const int32_t band = row + p.polygon_nodes[k].row;
  if (band < 0 || band >= sheet.num_rows || !sheet.rows[band].head) return t_test::no_room_in_row;
  const int32_t px = shifted(p.polygon_nodes[k].x, x);
  const t_interval* v = cursors && cursors->nodes[k] ? cursors->nodes[k] : sheet.rows[band].head;
  while (v && v->end <= px) v = v->next;
  if (cursors) {
    cursors->nodes[k] = v;
    cursors->nodes_used = std::max(cursors->nodes_used, k + 1);
  }
  if (!v) return t_test::no_room_in_row;
  if (v->start < px) {
    *next_x = shifted(v->end, -p.polygon_nodes[k].x);
    return t_test::conflict;
  }
  return t_test::free;
}

// Band i of p at x on band row + i of the sheet, walking both lists together.
t_test test_band(const t_raster_shape& sheet, const t_raster_shape& p, int32_t i, int32_t x,
                 int32_t row, int32_t* next_x, t_row_cursors* cursors) {
  const t_interval* part = p.rows[i].head;
  if (!part) return t_test::free;
  const int32_t band = row + i;
  if (band < 0 || band >= sheet.num_rows || !sheet.rows[band].head) return t_test::no_room_in_row;
  const t_interval* at = cursors && cursors->bands[i] ? cursors->bands[i] : sheet.rows[band].head;
  for (; part; part = part->next) {
    const int32_t s = shifted(part->start, x);
    const int32_t e = shifted(part->end, x);
    while (at && at->end <= s) at = at->next;
    if (cursors && part == p.rows[i].head) {
      cursors->bands[i] = at;
      cursors->bands_used = std::max(cursors->bands_used, i + 1);
    }
    if (!at) return t_test::no_room_in_row;
    if (at->start < e) {
      *next_x = shifted(at->end, -part->start);
      return t_test::conflict;
    }
  }
  return t_test::free;
}

// What stopped the last test: a node, a band or nothing.
struct t_blocker {
  enum : uint8_t { none, node, band } kind = none;
  int32_t index = 0;
};

// overlaps_at, telling which node or band stopped it.
bool overlaps(const t_raster_shape& sheet, const t_raster_shape& p, int32_t x, int32_t row,
              int32_t* next_x, int32_t* row_skip, t_row_cursors* cursors, t_blocker* blocker) {
  auto stopped = [&](t_test outcome, uint8_t kind, int32_t index) {
    if (outcome == t_test::no_room_in_row) {
      *row_skip = 1;
      *next_x = 0;
    } else {
      *row_skip = 0;
    }
    if (blocker) *blocker = {kind == t_blocker::node ? t_blocker::node : t_blocker::band, index};
    return true;
  };
  // The quick test of the contour points first: a few list walks can reject a position
  // before the band-by-band test.
  if (p.node_count > 0 && p.node_count < p.num_rows) {
    for (int32_t k = 0; k < p.node_count; k++) {
      const t_test outcome = test_node(sheet, p, k, x, row, next_x, cursors);
      if (outcome != t_test::free) return stopped(outcome, t_blocker::node, k);
    }
  }
  for (int32_t i = 0; i < p.num_rows; i++) {
    const t_test outcome = test_band(sheet, p, i, x, row, next_x, cursors);
    if (outcome != t_test::free) return stopped(outcome, t_blocker::band, i);
  }
  return false;
}

// Per band of a part, the widest of its intervals: a band fits at no x of a sheet band
// whose widest room is narrower. Empty when the part reaches left of x = 0, where the
// room before a sheet band's first range would have no left end.
std::vector<int32_t> widest_intervals(const t_raster_shape& p) {
  std::vector<int32_t> widest(p.num_rows > 0 ? p.num_rows : 0, INT32_MIN);
  for (int32_t i = 0; i < p.num_rows; i++) {
    for (const t_interval* v = p.rows[i].head; v; v = v->next) {
      if (v->start < 0) return {};
      const int64_t width = static_cast<int64_t>(v->end) - v->start;
      if (width > widest[i])
        widest[i] = width > INT32_MAX ? INT32_MAX : static_cast<int32_t>(width);
    }
  }
  return widest;
}

}  // namespace

bool t_raster_shape::overlaps_at(const t_raster_shape& p, int32_t x, int32_t row, int32_t* next_x,
                                 int32_t* row_skip) const {
  return overlaps(*this, p, x, row, next_x, row_skip, nullptr, nullptr);
}

// Within a row, an x fits when every node test and every band test passes, and every x a
// failed test skips fails that same test: the search therefore finds the leftmost x that
// passes all tests whichever test it asks first. It asks first the node or band that
// stopped the previous x, which tends to stop the next x as well (a neighbour's edge
// reaching over several x steps), and only then runs the full test in its usual order.
bool t_raster_shape::find_bottom_left_position(t_raster_shape& p, int32_t* x, int32_t* row,
                                               int32_t* row_limit) const {
  // A raster without bands (a shape that could not be rasterised) has nothing that
  // could conflict, and must never count as fitting.
  if (p.unplaceable || p.num_rows <= 0 || num_rows <= 0) return false;
  const int32_t r0 = p.LowerBoundY == -1 ? 0 : p.LowerBoundY;
  if (r0 > *row_limit) return false;
  const int64_t x_end = static_cast<int64_t>(L) - p.L;
  t_row_cursors cursors(p);
  // Rows in which some band of the part is wider than every room of its sheet band are
  // passed over without trying an x: no x could fit there. The band that ruled out the
  // last row is asked first.
  const bool filter = static_cast<int32_t>(widest_gaps.size()) == num_rows;
  const std::vector<int32_t> widest = filter ? widest_intervals(p) : std::vector<int32_t>();
  int32_t narrow_band = 0;
  auto too_narrow = [&](int64_t r) {
    if (widest.empty()) return false;
    auto fails = [&](int32_t i) {
      if (widest[i] == INT32_MIN) return false;  // nothing of the part in this band
      const int64_t band = r + i;
      return band >= num_rows || widest_gaps[band] < widest[i];
    };
    if (fails(narrow_band)) return true;
    for (int32_t i = 0; i < p.num_rows; i++) {
      if (fails(i)) {
        narrow_band = i;
        return true;
      }
    }
    return false;
  };
  for (int64_t r = r0;; r++) {
    if (too_narrow(r)) {
      if (r >= *row_limit) return false;
      continue;
    }
    int64_t cx = (r == p.LowerBoundY || p.LowerBoundY == -1) ? p.LowerBoundX : 0;
    if (cx < 0) cx = 0;
    cursors.restart();
    t_blocker blocker;
    const int32_t row32 = static_cast<int32_t>(r);
    while (cx <= x_end) {
      const int32_t x32 = static_cast<int32_t>(cx);
      int32_t next_x = 0, row_skip = 0;
      t_test first = t_test::free;
      if (blocker.kind == t_blocker::node) {
        first = test_node(*this, p, blocker.index, x32, row32, &next_x, &cursors);
      } else if (blocker.kind == t_blocker::band) {
        first = test_band(*this, p, blocker.index, x32, row32, &next_x, &cursors);
      }
      if (first == t_test::no_room_in_row) {
        row_skip = 1;
      } else if (first == t_test::free &&
                 !overlaps(*this, p, x32, row32, &next_x, &row_skip, &cursors, &blocker)) {
        *x = x32;
        *row = row32;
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
  const bool tracked = static_cast<int32_t>(widest_gaps.size()) == num_rows;
  for (int32_t i = 0; i < p.num_rows; i++) {
    const int64_t target = static_cast<int64_t>(row) + i;
    if (target < 0) continue;
    if (target >= num_rows) break;
    rows[target].merge_shifted(p.rows[i], x);
    if (tracked) update_widest_gap(static_cast<int32_t>(target));
  }
}

void t_raster_shape::track_widest_gaps() {
  widest_gaps.assign(num_rows > 0 ? num_rows : 0, INT32_MIN);
  for (int32_t band = 0; band < num_rows; band++) update_widest_gap(band);
}

void t_raster_shape::update_widest_gap(int32_t band) {
  const t_interval* v = rows[band].head;
  int32_t widest = INT32_MIN;
  if (v) {
    widest = v->start;
    for (; v->next; v = v->next) {
      const int64_t gap = static_cast<int64_t>(v->next->start) - v->end;
      if (gap > widest) widest = gap > INT32_MAX ? INT32_MAX : static_cast<int32_t>(gap);
    }
  }
  widest_gaps[band] = widest;
}
