/*
 * Decides which table parts a sheet can take and supplies the fit test the decoders share.
 * find_runs groups neighbouring equal parts into runs that fit the sheet rectangle.
 * select_sheet_parts caps each run by the sheet's area, copies the kept entries into chosen, and
 * computes the piece estimate over the runs sorted by area with sort_values_with_ids. Both fit
 * tests reduce each axis to fits_along once the near and far edge requirements are known. The
 * remaining functions are standalone geometric and size comparisons.
 */
#include "engines/rectangular/sheet_part_selection.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/tolerance.h"
#include "engines/rectangular/rect_quicksort.h"

namespace {

// One axis of the fit test: usable is the rectangle's extent less the near trim.
bool fits_along(int64_t size, int64_t usable, int64_t far_trim, int64_t kerf,
                int64_t minimal_break) {
  // The rest beyond the piece must hold a kerf plus the minimal break, or the far trim when that
  // is larger: with usable 1000, far trim 10, kerf 4 and break 50 it needs 54, so sizes up to 946
  // pass here.
  const int64_t leftover_needed = far_trim > kerf + minimal_break ? far_trim : kerf + minimal_break;
  // With the same numbers 997 still fails, as it reaches into the far trim; with a far trim of 0,
  // 998 passes with a rest of 2, while 990 fails with a rest of 10.
  if (size <= usable - leftover_needed) return true;
  // A rest narrower than one kerf is cut away with the piece, but it must not reach into
  // the far trim.
  return size <= usable - far_trim && usable - size < kerf;
}

// A stretch of table entries of one size starting at first, all laid turned or all unturned; area
// is one part's length times width.
struct t_run {
  int32_t first;
  int32_t entries;
  bool turned;
  double area;
};

// The runs of parts that fit the sheet, in table order.
std::vector<t_run> find_runs(const t_rect_part* parts, int32_t n, const t_int_rect& rect,
                             const t_rect_stock& sheet,
                             const t_rect_technical_parameters& parameters) {
  std::vector<t_run> runs;
  int32_t a = 0;
  // Only a run's first entry is tested for fit; the followers of the same size are taken as
  // fitting alike.
  while (a < n) {
    const t_rect_part& p = parts[a];
    if (p.length <= 0 || p.width <= 0) {
      a++;
      continue;
    }
    bool turned;
    // Unturned is tried first, so a part that fits both ways gives an unturned run.
    if (piece_fits_in_waste(p.length, p.width, rect, 0, sheet, parameters)) {
      turned = false;
    } else if (p.allow_rotation != 0 &&
               piece_fits_in_waste(p.length, p.width, rect, 1, sheet, parameters)) {
      turned = true;
    } else {
      a++;
      continue;
    }
    // Followers need the same length and width, and for an unturned run also the same
    // allow_rotation.
    int32_t end = a + 1;
    while (end < n && parts[end].length == p.length && parts[end].width == p.width &&
           (turned || parts[end].allow_rotation == p.allow_rotation)) {
      end++;
    }
    runs.push_back(
        t_run{a, end - a, turned, static_cast<double>(p.length) * static_cast<double>(p.width)});
    a = end;
  }
  return runs;
}

}  // namespace

bool piece_fits_in_waste(int32_t length, int32_t width, const t_int_rect& rect, int32_t orientation,
                         const t_rect_stock& sheet, const t_rect_technical_parameters& parameters) {
  // Orientation 1 exchanges the axes: a 300 by 200 part then needs 200 along x and 300 along y.
  const int32_t sx = orientation == 0 ? length : width;
  const int32_t sy = orientation == 0 ? width : length;
  if (sx > rect.length || sy > rect.width) return false;
  const t_rect_trim& trim = sheet.trim;
  // A trim counts only on an edge the rectangle shares with the sheet; an inner rectangle carries
  // none.
  const int32_t left = rect.x1 == 0 ? trim.left_thick : 0;
  const int32_t top = rect.y1 == 0 ? trim.top_thick : 0;
  const int32_t right = rect.x2 == sheet.length ? trim.right_thick : 0;
  const int32_t bottom = rect.y2 == sheet.width ? trim.bottom_thick : 0;
  const int32_t kerf = parameters.cutter_thickness;
  // x is checked against the 2d minimal break length, y against the minimal break width.
  if (!fits_along(sx, static_cast<int64_t>(rect.length) - left, right, kerf,
                  parameters.minimal_break_length_2d)) {
    return false;
  }
  return fits_along(sy, static_cast<int64_t>(rect.width) - top, bottom, kerf,
                    parameters.minimal_break_width);
}

bool fits_with_breaks(int32_t length, int32_t width, int32_t orientation, const t_int_rect& rect,
                      int32_t sheet_length, int32_t sheet_width, int32_t top_requirement,
                      int32_t left_trim, int32_t bottom_trim, int32_t right_trim,
                      int32_t minimal_break_width, int32_t minimal_break_length, int32_t kerf) {
  const int32_t sx = orientation == 0 ? length : width;
  const int32_t sy = orientation == 0 ? width : length;
  if (sx > rect.length || sy > rect.width) return false;
  int64_t left = 0;
  // At x = 0 with a left trim, the near side keeps the larger of the trim and a kerf plus the
  // minimal break length; without a left trim nothing is reserved there.
  if (rect.x1 == 0 && left_trim > 0) {
    const int64_t needed = static_cast<int64_t>(kerf) + minimal_break_length;
    left = left_trim > needed ? left_trim : needed;
  }
  const int64_t top = rect.y1 == 0 && top_requirement != 0 ? top_requirement : 0;
  const int32_t right = rect.x2 == sheet_length ? right_trim : 0;
  const int32_t bottom = rect.y2 == sheet_width ? bottom_trim : 0;
  return fits_along(sx, rect.length - left, right, kerf, minimal_break_length) &&
         fits_along(sy, rect.width - top, bottom, kerf, minimal_break_width);
}

void select_sheet_parts(const t_rect_part* parts, int32_t n, const t_int_rect& sheet_rect,
                        t_rect_part* chosen, int32_t& chosen_count, int32_t& estimate,
                        const t_rect_stock& sheet, const t_rect_technical_parameters& parameters) {
  chosen_count = 0;
  estimate = 0;
  if (!parts || n <= 0) return;
  const double sheet_area =
      static_cast<double>(sheet_rect.length) * static_cast<double>(sheet_rect.width);
  const std::vector<t_run> runs = find_runs(parts, n, sheet_rect, sheet, parameters);

  // How many entries of each run the sheet's area holds.
  std::vector<int32_t> taken(runs.size(), 0);
  // Each run is measured against the whole sheet area on its own, so with area 100 a run of 5
  // parts of area 30 takes 3 whatever other runs take.
  int32_t count = 0;
  for (size_t r = 0; r < runs.size(); r++) {
    double sum = 0;
    for (int32_t k = 0; k < runs[r].entries; k++) {
      if (sum + runs[r].area <= sheet_area) {
        sum += runs[r].area;
        taken[r]++;
        count++;
      }
    }
  }

  if (!runs.empty()) {
    const int32_t run_count = static_cast<int32_t>(runs.size());
    std::vector<double> areas(run_count);
    std::vector<int32_t> ids(run_count);
    for (int32_t r = 0; r < run_count; r++) {
      areas[r] = runs[r].area;
      ids[r] = r;
    }
    // Runs end up ordered by part area, smallest first, with ids giving their positions in runs.
    sort_values_with_ids(areas.data(), ids.data(), 0, run_count - 1);
    // Worked out in double and capped by the run's entries before it becomes an integer,
    // so the estimate never exceeds the number of table entries.
    double remaining = sheet_area;
    // Each run takes ceil(remaining / area) entries up to its size: area 100 with runs of area 30
    // (5 entries) and 60 (2) takes 4 of the first, remaining drops to -20 and the loop stops with
    // estimate 4.
    for (int32_t k = 0; k < run_count && compare_with_tolerance(remaining, 0, 0.01) > 0; k++) {
      const t_run& run = runs[ids[k]];
      double take = std::ceil(remaining / run.area);
      if (take > run.entries) take = run.entries;
      estimate += static_cast<int32_t>(take);
      remaining -= take * run.area;
    }
  }
  // estimate is already set here, so it is returned even when nothing is chosen or chosen is null.
  if (count == 0 || !chosen) return;

  for (size_t r = 0; r < runs.size(); r++) {
    for (int32_t k = 0; k < taken[r]; k++) {
      const t_rect_part& source = parts[runs[r].first + k];
      t_rect_part& target = chosen[chosen_count++];
      // A turned run is stored already turned, so the search sees the fitting orientation as the
      // part's own size.
      target.length = runs[r].turned ? source.width : source.length;
      target.width = runs[r].turned ? source.length : source.width;
      target.allow_rotation = source.allow_rotation;
      target.pre_rotated = runs[r].turned ? 1 : source.pre_rotated;
      target.index = source.index;
      target.user_id = source.user_id;
      target.fitting_stock_count = source.fitting_stock_count;
    }
  }
}

void sort_values_with_ids(double* values, int32_t* ids, int32_t lo, int32_t hi) {
  if (!values) return;
  // The key, a less-than that treats values within 0.01 as equal, and a swap that moves ids only
  // when ids is given are handed to rect_quicksort.
  rect_quicksort(
      lo, hi, [values](int32_t i) { return values[i]; },
      [](double a, double b) { return compare_with_tolerance(a, b, 0.01) < 0; },
      [values, ids](int32_t i, int32_t j) {
        std::swap(values[i], values[j]);
        if (ids) std::swap(ids[i], ids[j]);
      });
}

int32_t part_matches_piece(const t_rect_part* parts, int32_t count, int32_t i,
                           const t_rect_piece& piece) {
  const int32_t p = piece.part_index;
  // Both the entry and the piece's source part index must lie inside the table.
  if (!parts || i < 0 || i >= count || p < 0 || p >= count) return 0;
  const t_rect_part& entry = parts[i];
  const t_rect_part& source = parts[p];
  if (entry.length == source.length && entry.width == source.width) return 1;
  if (entry.allow_rotation != 0 && entry.length == source.width && entry.width == source.length) {
    return 2;
  }
  return 0;
}

bool segments_meet_across_cut(const t_int_rect& s, const t_int_rect& t, const t_rect_cut& cut) {
  const int32_t k = cut.thickness;
  // Horizontal segments need a vertical cut and the same y: s from x 0 to 100 with kerf 4 meets t
  // starting at x 104, in either order.
  const bool s_horizontal = s.y1 == s.y2;
  const bool t_horizontal = t.y1 == t.y2;
  if (s_horizontal && t_horizontal && cut.is_vertical() && s.y1 == t.y1) {
    return t.x1 == s.x2 + k || s.x1 == t.x2 + k;
  }
  const bool s_vertical = s.x1 == s.x2;
  const bool t_vertical = t.x1 == t.x2;
  if (s_vertical && t_vertical && cut.is_horizontal() && s.x1 == t.x1) {
    return t.y1 == s.y2 + k || s.y1 == t.y2 + k;
  }
  return false;
}

bool compare_size_pairs(int32_t a, int32_t b, int32_t c, int32_t d, int32_t limit) {
  // Limit 10: (5, 20) has one value below, (12, 15) none, so (12, 15) against (5, 20) is true; on
  // a tie (12, 30) wins over (15, 20) by its smaller value.
  const int first_below = (a < limit ? 1 : 0) + (b < limit ? 1 : 0);
  const int second_below = (c < limit ? 1 : 0) + (d < limit ? 1 : 0);
  if (first_below != second_below) return first_below < second_below;
  const int32_t first_small = min_value(a, b);
  const int32_t second_small = min_value(c, d);
  if (first_small != second_small) return first_small < second_small;
  return max_value(a, b) > max_value(c, d);
}

bool int_rects_overlap(const t_int_rect& r, const t_int_rect& s) {
  // Coordinate sums are twice the centres and lengths are full extents, so the test runs at double
  // scale in int64; rectangles that only touch, x 0 to 10 and 10 to 20, give dx 20, not below 20,
  // so no overlap.
  const int64_t dx = std::llabs(static_cast<int64_t>(r.x1) + r.x2 - s.x1 - s.x2);
  const int64_t dy = std::llabs(static_cast<int64_t>(r.y1) + r.y2 - s.y1 - s.y2);
  return dx < static_cast<int64_t>(r.length) + s.length &&
         dy < static_cast<int64_t>(r.width) + s.width;
}
