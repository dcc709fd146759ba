/*
 * Places a candidate's ordered parts on one sheet by raster search. place_parts_in_order copies
 * the sheet's raster into working. For each part it asks choose_orientation_by_bottom (direction
 * 0) or choose_orientation_by_top (direction 1) for an orientation and position, records the
 * piece, and merges the part's grown raster into working so that later searches see it as
 * occupied. The first pass tries only orientations whose rotation choice is 1; a second pass gives
 * parts still unplaced their choice-0 orientations. Failed searches raise a raster's LowerBoundY,
 * a cache that reset_search_caches clears before every candidate.
 */
#include "engines/true_shape/bottom_left_placement.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/tolerance.h"

namespace {

bool takes_part(const std::vector<uint8_t>& choices, int32_t j, int32_t pass) {
  // An orientation past the end of the choice vector counts as choice 1, so it takes part only in
  // pass 0; a flag other than 0 or 1 never takes part.
  const uint8_t flag = j < static_cast<int32_t>(choices.size()) ? choices[j] : 1;
  return pass == 0 ? flag == 1 : flag == 0;
}

t_raster_shape* entry_raster(const t_nesting_part& part, const t_raster_array& rasters, int32_t j) {
  // Null when the part has no index grid or j is past its orientations; callers skip such entries.
  if (!part.index_grid || j >= part.num_positions_1x) return nullptr;
  return rasters.at(part.index_grid[j].grid_index);
}

// x starts at INT32_MAX so that the first position found at an equal y wins the leftmost
// tie-break; callers set best_y to the sheet height before searching.
struct t_choice {
  bool found = false;
  int32_t x = INT32_MAX;
  int32_t row = 0;
  int32_t entry = -1;
  double best_y = 0;

  void take(int32_t nx, int32_t nrow, int32_t j, double y) {
    found = true;
    x = nx;
    row = nrow;
    entry = j;
    best_y = y;
  }
};

bool choose_circle(const t_raster_shape& sheet, const t_nesting_part& part,
                   const t_raster_array& rasters, const std::vector<uint8_t>& choices, double step,
                   double sheet_height, int32_t pass, double precision, t_choice& c) {
  // Starting at the sheet height means only positions strictly below it, within precision, are
  // taken.
  c.best_y = sheet_height;
  for (int32_t j = 0; j < part.num_positions_1x; j++) {
    t_raster_shape* p = entry_raster(part, rasters, j);
    if (!p || !takes_part(choices, j, pass)) continue;
    // Circle orientations are each searched over the whole sheet height; no bound from earlier
    // entries narrows the search, and equal rows are not broken by x.
    int32_t row_limit = sheet.num_rows - p->num_rows;
    int32_t x = 0, row = 0;
    if (!sheet.find_bottom_left_position(*p, &x, &row, &row_limit)) continue;
    // Ties keep the earlier entry.
    if (compare_with_tolerance(row * step, c.best_y, precision) < 0) c.take(x, row, j, row * step);
  }
  return c.found;
}

}  // namespace

bool choose_orientation_by_bottom(const t_raster_shape& sheet, bool is_circle,
                                  const t_nesting_part& part, const t_raster_array& rasters,
                                  const std::vector<uint8_t>& choices, double step,
                                  double sheet_height, int32_t pass, double precision, int32_t* x,
                                  int32_t* row, int32_t* entry) {
  t_choice c;
  if (is_circle) {
    choose_circle(sheet, part, rasters, choices, step, sheet_height, pass, precision, c);
  } else {
    c.best_y = sheet_height;
    // bound carries the best row so far; while first is true nothing has been taken, and each
    // orientation searches up to its own top row.
    int32_t bound = -1;
    bool first = true;
    for (int32_t j = 0; j < part.num_positions_1x; j++) {
      t_raster_shape* p = entry_raster(part, rasters, j);
      if (!p || !takes_part(choices, j, pass)) continue;
      const int32_t own = sheet.num_rows - p->num_rows;
      if (own < 0) continue;
      const int32_t base = first ? own : bound;
      // Later orientations search no higher than the best row so far: with 100 sheet rows, entry 0
      // of 20 rows found at row 30 sets bound 30, so entry 1 of 10 rows searches up to row 30
      // instead of 90.
      int32_t row_limit = std::min(base, own);
      int32_t fx = 0, frow = 0;
      if (!sheet.find_bottom_left_position(*p, &fx, &frow, &row_limit)) {
        // Every row up to the limit is full for this raster during this run.
        if (p->LowerBoundY < row_limit) p->LowerBoundY = row_limit;
        // After a failure, bound becomes base: it is unchanged once something was taken, and is
        // this entry's own limit otherwise.
        bound = base;
        continue;
      }
      const double y = frow * step;
      const int cmp = compare_with_tolerance(y, c.best_y, precision);
      // A lower y wins; at equal y within precision, the smaller x wins.
      if (cmp < 0 || (cmp == 0 && fx < c.x)) {
        c.take(fx, frow, j, y);
        first = false;
      }
      bound = std::min(base, frow);
    }
  }
  if (!c.found) return false;
  *x = c.x;
  *row = c.row;
  *entry = c.entry;
  return true;
}

bool choose_orientation_by_top(const t_raster_shape& sheet, bool is_circle,
                               const t_nesting_part& part, const t_raster_array& rasters,
                               const std::vector<uint8_t>& choices, double step,
                               double sheet_height, int32_t pass, double precision, int32_t* x,
                               int32_t* row, int32_t* entry) {
  t_choice c;
  if (is_circle) {
    choose_circle(sheet, part, rasters, choices, step, sheet_height, pass, precision, c);
  } else {
    // One unit above the sheet height, so a part whose top reaches exactly the sheet's top can
    // still be chosen; candidates here compete by their top edge.
    c.best_y = sheet_height + 1.0;
    int32_t top_bound = sheet.num_rows;
    for (int32_t j = 0; j < part.num_positions_1x; j++) {
      t_raster_shape* p = entry_raster(part, rasters, j);
      if (!p || !takes_part(choices, j, pass)) continue;
      // top_bound is the lowest top found so far, in bands; a raster taller than it cannot end
      // lower and is skipped.
      if (top_bound - p->num_rows < 0) continue;
      // The limit keeps this orientation's top at or below top_bound: with 100 rows, entry 0 of 20
      // rows at row 30 gives top 50, so entry 1 of 10 rows searches only up to row 40.
      int32_t row_limit = top_bound - p->num_rows;
      int32_t fx = 0, frow = 0;
      if (!sheet.find_bottom_left_position(*p, &fx, &frow, &row_limit)) {
        if (p->LowerBoundY < row_limit) p->LowerBoundY = row_limit;
        continue;
      }
      // The top edge in shape units: the found row plus the raster's height in bands, times the
      // step.
      const double top = (static_cast<double>(frow) + p->num_rows) * step;
      const int cmp = compare_with_tolerance(top, c.best_y, precision);
      if (cmp < 0 || (cmp == 0 && fx < c.x)) c.take(fx, frow, j, top);
      top_bound = std::min(top_bound, frow + p->num_rows);
    }
  }
  if (!c.found) return false;
  *x = c.x;
  *row = c.row;
  *entry = c.entry;
  return true;
}

void record_placed_piece(const t_nesting_part& part, int32_t rotation, uint8_t mirrored,
                         t_nesting_piece& piece, int32_t x,
                         const t_true_shape_technical_parameters& parameters, double y,
                         double scale, t_bounding_box& box) {
  piece.type = part.type;
  piece.index = part.index;
  piece.UserDefinedData = part.UserDefinedData;
  piece.rotation_index = rotation;
  piece.mirrored = mirrored;
  // x arrives in raster units and is divided by scale into shape units; y is already in shape
  // units.
  piece.offset_x = x / scale;
  piece.offset_y = y;
  double length = 0, width = 0;
  // The size stays 0 by 0 when the circle or polygons are missing or the rotation is out of range.
  if (part.type == kNestingCircle) {
    if (part.offsetted_circle) length = width = 2 * part.offsetted_circle->radius;
  } else if (part.offsetted_polygons && rotation >= 0 && rotation < part.num_rotations) {
    length = part.offsetted_polygons[rotation].box.L;
    width = part.offsetted_polygons[rotation].box.W;
  }
  box.extend(length, width, parameters.starting_corner, parameters.starting_direction != 0,
             piece.offset_x, y, parameters.precision);
}

namespace {

// Parts that share their rasters are identical for placement: the same search would
// give the same answer.
bool same_rasters(const t_nesting_part& a, const t_nesting_part& b) {
  // Only the orientation count and the first orientation's grid index are compared.
  return a.num_positions_1x > 0 && a.num_positions_1x == b.num_positions_1x && a.index_grid &&
         b.index_grid && a.index_grid[0].grid_index == b.index_grid[0].grid_index;
}

double sheet_height_of(const t_nesting_sheet& sheet) {
  // A circle sheet is as high as its diameter and a polygon sheet as its box W; a missing shape
  // gives 0, and then nothing is placed because no y is below 0.
  if (sheet.type == kNestingCircle) {
    return sheet.normalized_circle ? 2 * sheet.normalized_circle->radius : 0;
  }
  return sheet.normalized_polygon ? sheet.normalized_polygon->box.W : 0;
}

// Every search of a candidate starts from fresh lower bounds.
void reset_search_caches(const t_raster_bank& search_bank) {
  // Both slots of the bank are cleared, though placement searches only slot 0.
  for (const t_raster_array* slot : {&search_bank.slots[0], &search_bank.slots[1]}) {
    for (int32_t k = 0; k < slot->count; k++) {
      slot->rasters[k].LowerBoundX = 0;
      slot->rasters[k].LowerBoundY = -1;
    }
  }
}

// The grown shape reaches H bands and H x resolution further than the plain contour
// (the second cutter type only; none otherwise).
void grown_shape_shift(const t_true_shape_technical_parameters& parameters, double scale,
                       int32_t& shift_rows, int32_t& shift_x) {
  if (parameters.cutter_type != 1) return;
  // h rounds cutter_diameter / resolution up to whole bands and treats a quotient within precision
  // of a whole number as exact: diameter 2.5 and resolution 1 give n 2 and h 3, so shift_rows is 3
  // and, with scale 2, shift_x is 6.
  const double n = std::trunc(parameters.cutter_diameter / parameters.resolution);
  const double h = equal_with_tolerance(n * parameters.resolution, parameters.cutter_diameter,
                                        parameters.precision)
                       ? n
                       : n + 1;
  shift_rows = static_cast<int32_t>(h);
  shift_x = static_cast<int32_t>(std::trunc(h * scale * parameters.resolution));
}

}  // namespace

void place_parts_in_order(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                          const t_nesting_sheet& sheet, const int32_t* selected,
                          const t_placement_setup& setup, t_raster_shape& working) {
  const t_true_shape_technical_parameters& parameters = *setup.parameters;
  const double sheet_height = sheet_height_of(sheet);
  candidate.placed_count = 0;
  candidate.placed_area = 0;
  candidate.layout_box.reset();
  const t_raster_shape* sheet_raster = setup.sheet_rasters->at(sheet.index_grid);
  // With no sheet raster, or an unusable sheet, the candidate is left with nothing placed.
  if (!sheet_raster || sheet.unusable) return;
  working = *sheet_raster;
  working.track_widest_gaps();

  // Searches use the contour rasters for any nonzero cutter type and the offset rasters otherwise,
  // but the merged footprint always comes from the offset rasters.
  const t_raster_bank& search_bank =
      parameters.cutter_type != 0 ? *setup.contour_bank : *setup.offset_bank;
  const t_raster_array& search = search_bank.slots[0];
  const t_raster_array& grown = setup.offset_bank->slots[0];
  reset_search_caches(search_bank);
  int32_t shift_rows = 0, shift_x = 0;
  grown_shape_shift(parameters, setup.scale, shift_rows, shift_x);

  const int32_t count = candidate.part_count;
  std::vector<uint8_t> placed(count, 0);
  // placed is indexed by order position; the second pass runs only while some part is still
  // unplaced.
  for (int32_t pass = 0; pass < 2 && candidate.placed_count < count; pass++) {
    for (int32_t i = 0; i < count; i++) {
      if (placed[i]) continue;
      const int32_t position = candidate.order[i];
      const t_nesting_part& part = parts.parts[selected[position]];
      // A part right after an unplaced part with the same rasters is skipped, since the same
      // search would fail again.
      if (i > 0 && !placed[i - 1] &&
          same_rasters(part, parts.parts[selected[candidate.order[i - 1]]])) {
        continue;
      }
      const bool circle = part.type == kNestingCircle;
      const std::vector<uint8_t>& choices = candidate.rotation_choices[position];
      int32_t x = 0, row = 0, entry = -1;
      bool found = false;
      // A direction other than 0 or 1 finds nothing, so no part is placed.
      if (candidate.direction == 0) {
        found = choose_orientation_by_bottom(working, circle, part, search, choices, setup.step,
                                             sheet_height, pass, parameters.precision, &x, &row,
                                             &entry);
      } else if (candidate.direction == 1) {
        found =
            choose_orientation_by_top(working, circle, part, search, choices, setup.step,
                                      sheet_height, pass, parameters.precision, &x, &row, &entry);
      }
      if (!found) continue;
      const double y = row * setup.step;
      // Positions starting at or beyond the sheet height are rejected whichever chooser found
      // them.
      if (!(y < sheet_height)) continue;
      const t_grid_position& position_entry = part.index_grid[entry];
      // Pieces are written in placement order at placed_count, so candidate.pieces needs room for
      // part_count entries.
      record_placed_piece(part, position_entry.relative_rotation_index, position_entry.mirrored,
                          candidate.pieces[candidate.placed_count], x, parameters, y, setup.scale,
                          candidate.layout_box);
      candidate.placed_count++;
      candidate.placed_area += part.area;
      const t_raster_shape* merged = grown.at(position_entry.grid_index);
      // The grown raster is merged shifted back by shift_x and shift_rows, the grown shape's extra
      // reach; a missing grown raster leaves working unchanged.
      if (merged) working.merge_at(*merged, x - shift_x, row - shift_rows);
      placed[i] = 1;
    }
  }
}
