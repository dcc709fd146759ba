// Bottom-left placement on rasters: the interval search, the choice between a part's
// orientations, the cutter shift, the passes, and over random shapes the property that
// placed pieces never overlap and stay on the sheet.
#include "engines/true_shape/bottom_left_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "engines/true_shape/raster_shape.h"
#include "engines/true_shape/true_shape_optimizer.h"
#include "nesting_test_shapes.h"
#include "raster_test_shapes.h"

namespace {

using t_spans = std::vector<std::pair<int32_t, int32_t>>;

// Walks the list from head along next and copies each interval's start and end, so a band can be
// compared whole with EXPECT_EQ; an empty band gives an empty vector.
t_spans spans_of(const t_interval_list& list) {
  t_spans out;
  for (const t_interval* v = list.head; v; v = v->next) out.push_back({v->start, v->end});
  return out;
}

// Rasterizes a w by h rectangle with its corner at the origin, with the bounding box updated
// first. In sheet mode each band holds walls at both edges, e.g. a 30 wide sheet gives {0, 0} and
// {30, 30} with the gap between free. In part mode a band holds the part's own extent. The polygon
// is deleted after rasterizing and only the raster is returned.
t_raster_shape rectangle_raster(double w, double h, uint8_t mode) {
  t_polygon* p = test_polygon(rectangle_points(0, 0, w, h));
  p->update_bounding_box();
  t_raster_shape r;
  r.rasterize(p, nullptr, false, nullptr, 0, 1, 1e-6, 1, mode);
  delete p;
  return r;
}

// A raster of the given bands (band i holds spans[i]); L is the largest end.
t_raster_shape raster_of(const std::vector<t_spans>& bands) {
  // Starts from a 1 wide part raster with bands.size() bands, so num_rows and the row storage
  // match the request, then replaces every band's intervals; a band given empty stays empty.
  t_raster_shape model = rectangle_raster(1, static_cast<double>(bands.size()), kRasterPartMode);
  int32_t l = 0;
  for (size_t i = 0; i < bands.size(); i++) {
    model.rows[i].remove_all();
    for (const auto& s : bands[i]) {
      model.rows[i].append(s.first, s.second);
      l = std::max(l, s.second);
    }
  }
  // L is the largest interval end over all bands, e.g. bands {0, 3} and {0, 3} give L = 3.
  model.L = l;
  t_raster_shape copy(model);
  return copy;
}

TEST(BottomLeftPlacement, FillsASheetRowByRowAndTouchingIsAllowed) {
  t_raster_shape sheet = rectangle_raster(30, 6, kRasterSheetMode);
  ASSERT_EQ(spans_of(sheet.rows[0]), (t_spans{{0, 0}, {30, 30}}));
  t_raster_shape part = rectangle_raster(10, 3, kRasterPartMode);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0}, {10, 0}, {20, 0},
                                                             {0, 3}, {10, 3}, {20, 3}};
  for (const auto& e : expected) {
    // limit is the highest start row at which every band of the part still lies on the sheet: 6 -
    // 3 = 3 here.
    int32_t x = -1, row = -1, limit = sheet.num_rows - part.num_rows;
    ASSERT_TRUE(sheet.find_bottom_left_position(part, &x, &row, &limit));
    EXPECT_EQ(std::make_pair(x, row), e);
    // A successful search lowers limit to the row it found, and the part keeps the found position
    // in LowerBoundX and LowerBoundY for its next search.
    EXPECT_EQ(limit, row);
    EXPECT_EQ(part.LowerBoundX, x);
    EXPECT_EQ(part.LowerBoundY, row);
    // Merging blocks the part's ranges in the sheet, so the next search starts beyond them; the
    // next part fits at x 10 because ranges only touching at 10 do not overlap.
    sheet.merge_at(part, x, row);
  }
  int32_t x = -1, row = -1, limit = sheet.num_rows - part.num_rows;
  EXPECT_FALSE(sheet.find_bottom_left_position(part, &x, &row, &limit));
  // Row 5, inside the second strip of parts, is blocked from wall to wall, so its ranges join into
  // one span {0, 30}.
  EXPECT_EQ(spans_of(sheet.rows[5]), (t_spans{{0, 30}}));
}

TEST(BottomLeftPlacement, OverlapTestReportsWhereToGoOn) {
  // Band 0 is blocked at [4, 6] between the walls, band 1 only at the walls, and band 2 has no
  // range at all.
  t_raster_shape sheet = raster_of({{{0, 0}, {4, 6}, {30, 30}}, {{0, 0}, {30, 30}}, {}});
  t_raster_shape part = raster_of({{{0, 3}}, {{0, 3}}});
  int32_t next_x = -1, skip = -1;
  // At x 2 the part covers [2, 5], which overlaps [4, 6]; next_x is the blocked range's end 6, and
  // skip 0 says the search goes on in the same row.
  EXPECT_TRUE(sheet.overlaps_at(part, 2, 0, &next_x, &skip));
  EXPECT_EQ(next_x, 6);
  EXPECT_EQ(skip, 0);
  EXPECT_FALSE(sheet.overlaps_at(part, 6, 0, &next_x, &skip));
  EXPECT_FALSE(sheet.overlaps_at(part, 1, 0, &next_x, &skip)) << "touching [4, 6] at 4";
  // At x 28 the part covers [28, 31] and runs into the right wall, so next_x is the wall's end,
  // 30.
  EXPECT_TRUE(sheet.overlaps_at(part, 28, 0, &next_x, &skip));
  EXPECT_EQ(next_x, 30);
  // At row 1 the part's second band falls on band 2, which has no ranges; the test reports an
  // overlap with skip 1, so the search leaves the row.
  EXPECT_TRUE(sheet.overlaps_at(part, 0, 1, &next_x, &skip)) << "band 2 is not usable";
  EXPECT_EQ(skip, 1);
  // Past the last blocked range: the row is over.
  t_raster_shape open = raster_of({{{0, 0}}});
  t_raster_shape small = raster_of({{{0, 1}}});
  // The sheet's only range is [0, 0]; at x 5 the part is past every blocked range, and skip 1 ends
  // the row instead of returning a next x.
  EXPECT_TRUE(open.overlaps_at(small, 5, 0, &next_x, &skip));
  EXPECT_EQ(skip, 1);
  // A part wider than the sheet is never found.
  t_raster_shape wide = rectangle_raster(31, 1, kRasterPartMode);
  t_raster_shape empty_sheet = rectangle_raster(30, 6, kRasterSheetMode);
  int32_t x = 0, row = 0, limit = 5;
  // A 31 wide part cannot fit between walls 30 apart, so the search reports failure.
  EXPECT_FALSE(empty_sheet.find_bottom_left_position(wide, &x, &row, &limit));
  // Nor is a raster that could not be built.
  t_raster_shape refused;
  // A raster flagged unplaceable is refused by the search even on an empty sheet.
  refused.unplaceable = 1;
  EXPECT_FALSE(empty_sheet.find_bottom_left_position(refused, &x, &row, &limit));
}

// The leftmost x of the lowest row, from r0 on, at which the overlap test passes, trying
// every x: what the search must find, however it skips.
bool first_fit_by_trying_every_x(const t_raster_shape& sheet, const t_raster_shape& part,
                                 int32_t limit, int32_t* x, int32_t* row) {
  // Scans rows from 0 up to limit and, in each, every x from 0 to sheet.L - part.L, returning the
  // first position the overlap test accepts; being exhaustive it is the reference for the skipping
  // search.
  for (int32_t r = 0; r <= limit; r++) {
    for (int32_t cx = 0; cx <= sheet.L - part.L; cx++) {
      int32_t next_x = 0, skip = 0;
      if (!sheet.overlaps_at(part, cx, r, &next_x, &skip)) {
        *x = cx;
        *row = r;
        return true;
      }
    }
  }
  return false;
}

TEST(BottomLeftPlacement, SearchFindsTheFirstFitOnCrowdedSheets) {
  // A fixed seed keeps the 300 sheets and parts the same on every run; SCOPED_TRACE reports it
  // with each failure.
  const uint32_t seed = 4321;
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  auto between = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(random);
  };
  for (int trial = 0; trial < 300; trial++) {
    SCOPED_TRACE(trial);
    // A sheet 60 wide with walls at both edges and scattered blocked ranges.
    std::vector<t_spans> sheet_bands(between(4, 12));
    for (t_spans& band : sheet_bands) {
      band.push_back({0, 0});
      // Each blocked range starts at x and ends at most 6 later, capped at 59 so it stays left of
      // the wall at 60; x then jumps to the end plus 2 to 14, so ranges never touch or overlap.
      for (int32_t x = between(1, 12); x < 55; x += between(2, 14)) {
        const int32_t end = std::min(59, x + between(0, 6));
        band.push_back({x, end});
        x = end;
      }
      band.push_back({60, 60});
    }
    // One time in six, one of the first four bands is emptied; sheets have at least four bands, so
    // the index is always valid.
    if (between(0, 5) == 0) sheet_bands[between(0, 3)].clear();  // an unusable band
    const t_raster_shape sheet = raster_of(sheet_bands);
    // A part of one or two spans per band, some bands empty.
    std::vector<t_spans> part_bands(between(1, 4));
    for (t_spans& band : part_bands) {
      if (between(0, 4) == 0) continue;
      const int32_t a = between(0, 4), b = a + between(0, 4);
      band.push_back({a, b});
      // The second span starts 1 to 3 past the first one's end and ends 4 to 8 past it, so the two
      // spans of a band never overlap.
      if (between(0, 2) == 0) band.push_back({b + between(1, 3), b + between(4, 8)});
    }
    t_raster_shape part = raster_of(part_bands);
    const int32_t limit = sheet.num_rows - part.num_rows;
    // A part taller than the sheet has no row to try and is skipped.
    if (limit < 0) continue;
    int32_t want_x = -1, want_row = -1;
    const bool want = first_fit_by_trying_every_x(sheet, part, limit, &want_x, &want_row);
    // The same search runs on a plain copy and on a copy that tracks its widest gaps; both must
    // return the brute force answer.
    for (const bool tracked : {false, true}) {
      SCOPED_TRACE(tracked ? "widest gaps tracked" : "plain");
      t_raster_shape working = sheet;
      if (tracked) working.track_widest_gaps();
      // The part is reused for both runs and a search writes the found position into these fields,
      // so they are reset before each run to give both the same start.
      part.LowerBoundX = 0;
      part.LowerBoundY = -1;
      int32_t x = -1, row = -1, row_limit = limit;
      ASSERT_EQ(working.find_bottom_left_position(part, &x, &row, &row_limit), want);
      if (want) {
        EXPECT_EQ(x, want_x);
        EXPECT_EQ(row, want_row);
      }
    }
  }
}

TEST(BottomLeftPlacement, TrackedWidestGapsFollowTheMerges) {
  // The same part placed again and again, with its search cache, on a tracked and on a
  // plain copy of the sheet: both fill it identically.
  t_raster_shape plain = rectangle_raster(40, 12, kRasterSheetMode);
  // The copy is made before tracking is switched on, so both sheets start with the same ranges.
  t_raster_shape tracked = plain;
  tracked.track_widest_gaps();
  // Band 0 is full across [0, 7] and bands 1 and 2 hold two posts with a gap from 2 to 5.
  t_raster_shape part_a = raster_of({{{0, 7}}, {{0, 2}, {5, 7}}, {{0, 2}, {5, 7}}});
  // Separate part copies keep separate search caches, one per sheet.
  t_raster_shape part_b = part_a;
  for (int32_t k = 0; k < 40; k++) {
    SCOPED_TRACE(k);
    // The limit is recomputed from the full heights each time, because the previous search lowered
    // it to the row it found.
    int32_t xa = -1, ra = -1, la = plain.num_rows - part_a.num_rows;
    int32_t xb = -1, rb = -1, lb = la;
    const bool a = plain.find_bottom_left_position(part_a, &xa, &ra, &la);
    ASSERT_EQ(tracked.find_bottom_left_position(part_b, &xb, &rb, &lb), a);
    if (!a) break;
    ASSERT_EQ(std::make_pair(xa, ra), std::make_pair(xb, rb));
    plain.merge_at(part_a, xa, ra);
    tracked.merge_at(part_b, xb, rb);
  }
}

// A part with two orientations given by hand: entry j uses raster j.
struct t_two_orientations {
  t_nesting_part part;
  t_raster_array rasters;
  t_two_orientations(const t_raster_shape& a, const t_raster_shape& b) {
    part.type = kNestingPolygon;
    part.num_rotations = 2;
    part.num_positions_1x = 2;
    part.index_grid = new t_grid_position[2];
    part.index_grid[0] = t_grid_position{0, 0, 0};
    part.index_grid[1] = t_grid_position{1, 1, 0};
    rasters.resize(2);
    rasters.rasters[0] = a;
    rasters.rasters[1] = b;
    // The copied rasters start their search cache at x 0.
    for (int32_t k = 0; k < 2; k++) rasters.rasters[k].LowerBoundX = 0;
  }
};

TEST(BottomLeftPlacement, ChoosesBetweenOrientations) {
  // An obstacle [0, 4] in band 0. Orientation 0 (one band) fits at x 4; orientation 1
  // (two bands, notched below) fits at x 0 in the same row, but its top is higher.
  const t_raster_shape sheet =
      raster_of({{{0, 4}, {30, 30}}, {{0, 0}, {30, 30}}, {{0, 0}, {30, 30}}});
  const t_raster_shape flat = raster_of({{{0, 10}}});
  // The notched orientation's lower band [6, 10] clears the obstacle at x 0, so it fits at row 0
  // with x 0 but reaches up to band 1, while flat fits at row 0 with x 4.
  const t_raster_shape notched = raster_of({{{6, 10}}, {{0, 10}}});
  const std::vector<uint8_t> both = {1, 1};
  {
    t_two_orientations o(flat, notched);
    int32_t x = -1, row = -1, entry = -1;
    ASSERT_TRUE(choose_orientation_by_bottom(sheet, false, o.part, o.rasters, both, 1, 3, 0, 1e-6,
                                             &x, &row, &entry));
    EXPECT_EQ(entry, 1) << "same row, smaller x";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(row, 0);
  }
  {
    t_two_orientations o(flat, notched);
    int32_t x = -1, row = -1, entry = -1;
    ASSERT_TRUE(choose_orientation_by_top(sheet, false, o.part, o.rasters, both, 1, 3, 0, 1e-6, &x,
                                          &row, &entry));
    EXPECT_EQ(entry, 0) << "the lower top";
    EXPECT_EQ(x, 4);
  }
  {
    t_two_orientations o(flat, flat);
    int32_t x = -1, row = -1, entry = -1;
    ASSERT_TRUE(choose_orientation_by_bottom(sheet, false, o.part, o.rasters, both, 1, 3, 0, 1e-6,
                                             &x, &row, &entry));
    EXPECT_EQ(entry, 0) << "equal x: the earlier entry";
    // Only the second orientation takes part in the second pass.
    t_two_orientations p(flat, notched);
    ASSERT_TRUE(choose_orientation_by_bottom(sheet, false, p.part, p.rasters, {1, 0}, 1, 3, 1, 1e-6,
                                             &x, &row, &entry));
    EXPECT_EQ(entry, 1);
    EXPECT_FALSE(choose_orientation_by_bottom(sheet, false, p.part, p.rasters, {1, 1}, 1, 3, 1,
                                              1e-6, &x, &row, &entry));
  }
  {
    // Circles take the first entry found at the lowest row.
    t_two_orientations o(flat, flat);
    int32_t x = -1, row = -1, entry = -1;
    ASSERT_TRUE(choose_orientation_by_top(sheet, true, o.part, o.rasters, both, 1, 3, 0, 1e-6, &x,
                                          &row, &entry));
    EXPECT_EQ(entry, 0);
  }
}

// A run set up by hand: parts with one orientation each, their rasters in the banks, one
// sheet whose raster is given.
struct t_hand_run {
  // Holds everything a call to place_parts_in_order reads: the parameters, the parts, one sheet,
  // the raster banks and the sheet raster; the working raster receives the merges.
  t_true_shape_technical_parameters parameters = test_parameters();
  t_nesting_part_list parts;
  t_nesting_sheet sheet;
  t_raster_bank contour_bank;
  t_raster_bank offset_bank;
  t_raster_array sheet_rasters;
  std::vector<int32_t> selected;
  t_raster_shape working;

  // count parts, each using raster raster_of_part[i] of the banks.
  t_hand_run(const std::vector<int32_t>& raster_of_part, double sheet_height) {
    const int32_t n = static_cast<int32_t>(raster_of_part.size());
    parts.resize(n);
    for (int32_t i = 0; i < n; i++) {
      t_nesting_part& part = parts.parts[i];
      // Each part is described as a unit square, then given area 1, user data 100 + i and one
      // orientation whose grid entry names raster raster_of_part[i] in the banks.
      describe_polygon_part(part, rectangle_points(0, 0, 1, 1), 0);
      part.index = i;
      part.UserDefinedData = 100 + i;
      part.area = 1;
      part.num_rotations = 1;
      part.num_positions_1x = 1;
      part.index_grid = new t_grid_position[1];
      part.index_grid[0] = t_grid_position{raster_of_part[i], 0, 0};
      part.offsetted_polygons = new t_offset_polygon[1];
      selected.push_back(i);
    }
    describe_polygon_sheet(sheet, rectangle_points(0, 0, 30, sheet_height));
    // The normalized polygon is a copy of the sheet's initial polygon with its own bounding box
    // updated.
    sheet.normalized_polygon = new t_offset_polygon(*sheet.initial_polygon);
    sheet.normalized_polygon->update_bounding_box();
    // Grid index 0 makes the sheet use sheet_rasters entry 0.
    sheet.index_grid = 0;
    sheet_rasters.resize(1);
  }

  t_placement_setup setup(double step, double scale) const {
    // Bundles the parameters, the step and scale, and pointers to both banks and the sheet
    // rasters, all owned by the run, which must outlive the returned setup.
    return t_placement_setup{&parameters, step, scale, &contour_bank, &offset_bank, &sheet_rasters};
  }
};

TEST(BottomLeftPlacement, PlacesInOrderAndKeepsBelowTheSheetHeight) {
  // The raster offers 4 free rows of width 30, the sheet itself is only 2 high.
  t_hand_run run({0, 0, 0, 0}, 2);
  run.sheet_rasters.rasters[0] = rectangle_raster(30, 4, kRasterSheetMode);
  run.offset_bank.slots[0].resize(1);
  run.offset_bank.slots[0].rasters[0] = rectangle_raster(30, 1, kRasterPartMode);
  t_candidate_solution candidate;
  candidate.init(run.parts, run.selected.data(), 4);
  place_parts_in_order(candidate, run.parts, run.sheet, run.selected.data(), run.setup(1, 1),
                       run.working);
  // With step 1 a piece at row r is placed at offset_y r; the third part is found at row 2, but a
  // 1 high piece there would reach 3, above the sheet height 2.
  ASSERT_EQ(candidate.placed_count, 2);
  EXPECT_EQ(candidate.pieces[0].offset_y, 0);
  EXPECT_EQ(candidate.pieces[1].offset_y, 1);
  EXPECT_EQ(candidate.pieces[1].index, 1);
  EXPECT_EQ(candidate.pieces[1].UserDefinedData, 101);
  // The placed area is the sum of the placed parts' area fields, 1 + 1.
  EXPECT_EQ(candidate.placed_area, 2);
  // Row 1 now holds the second part's merge, full from wall to wall; row 2 keeps its walls only.
  EXPECT_EQ(spans_of(run.working.rows[1]), (t_spans{{0, 30}}));
  EXPECT_EQ(spans_of(run.working.rows[2]), (t_spans{{0, 0}, {30, 30}}))
      << "the third part was found at row 2 but not placed";
}

TEST(BottomLeftPlacement, AnIdenticalPartAfterAFailedOneIsSkipped) {
  // Parts 0 and 1 share their raster. Part 0 may only go in the second pass, part 1 only
  // in the first: part 1 would fit in the first pass, but follows its failed twin.
  t_hand_run run({0, 0}, 6);
  run.sheet_rasters.rasters[0] = rectangle_raster(30, 6, kRasterSheetMode);
  run.offset_bank.slots[0].resize(1);
  // Both parts use raster 0 of slot 0, a 10 by 3 rectangle that fits on a 30 by 6 sheet several
  // times over.
  run.offset_bank.slots[0].rasters[0] = rectangle_raster(10, 3, kRasterPartMode);
  t_candidate_solution candidate;
  candidate.init(run.parts, run.selected.data(), 2);
  candidate.rotation_choices[0] = {0};
  candidate.rotation_choices[1] = {1};
  place_parts_in_order(candidate, run.parts, run.sheet, run.selected.data(), run.setup(1, 1),
                       run.working);
  ASSERT_EQ(candidate.placed_count, 1);
  EXPECT_EQ(candidate.pieces[0].index, 0);
  // Without the twin rule both would be placed, as two different parts are.
  t_hand_run other({0, 1}, 6);
  other.sheet_rasters.rasters[0] = rectangle_raster(30, 6, kRasterSheetMode);
  other.offset_bank.slots[0].resize(2);
  other.offset_bank.slots[0].rasters[0] = rectangle_raster(10, 3, kRasterPartMode);
  other.offset_bank.slots[0].rasters[1] = rectangle_raster(10, 3, kRasterPartMode);
  t_candidate_solution second;
  second.init(other.parts, other.selected.data(), 2);
  second.rotation_choices[0] = {0};
  second.rotation_choices[1] = {1};
  place_parts_in_order(second, other.parts, other.sheet, other.selected.data(), other.setup(1, 1),
                       other.working);
  EXPECT_EQ(second.placed_count, 2);
}

TEST(BottomLeftPlacement, CutterTypeOneMergesTheGrownRasterShiftedBack) {
  t_hand_run run({0}, 20);
  run.parameters.cutter_type = 1;
  run.parameters.cutter_diameter = 2;
  run.parameters.resolution = 1.5;
  run.sheet_rasters.rasters[0] = rectangle_raster(100, 20, kRasterSheetMode);
  run.contour_bank.slots[0].resize(1);
  // With cutter type 1 the search uses the contour raster, and the grown offset raster is what
  // gets merged.
  run.contour_bank.slots[0].rasters[0] = rectangle_raster(10, 4, kRasterPartMode);
  // The grown raster, distinct per band so that the shift shows.
  run.offset_bank.slots[0].resize(1);
  run.offset_bank.slots[0].rasters[0] =
      raster_of({{{0, 16}}, {{1, 16}}, {{2, 16}}, {{3, 16}}, {{4, 16}}, {{5, 16}}});
  t_candidate_solution candidate;
  candidate.init(run.parts, run.selected.data(), 1);
  const double scale = 10;
  place_parts_in_order(candidate, run.parts, run.sheet, run.selected.data(), run.setup(1, scale),
                       run.working);
  ASSERT_EQ(candidate.placed_count, 1);
  // H = 2 bands: grown band 2 lands on band 0, moved left by trunc(2 x 1.5 x 10) = 30.
  EXPECT_EQ(spans_of(run.working.rows[0]), (t_spans{{-28, -14}, {0, 0}, {100, 100}}));
  EXPECT_EQ(spans_of(run.working.rows[3]), (t_spans{{-25, -14}, {0, 0}, {100, 100}}));
  // Grown bands 2 to 5 land on rows 0 to 3; six bands minus a two band shift leave nothing for row
  // 4.
  EXPECT_EQ(spans_of(run.working.rows[4]), (t_spans{{0, 0}, {100, 100}}));
}

// The property test over the whole preparation: random parts (arcs, holes, circles),
// random orders, orientation flags, both directions and both cutter types.

struct t_placed {
  const t_raster_shape* raster;  // what the search used
  const t_raster_shape* grown;   // what was merged
  int32_t x;
  int32_t row;
};

bool rasters_conflict(const t_raster_shape& a, int32_t ax, int32_t arow, const t_raster_shape& b,
                      int32_t bx, int32_t brow) {
  // Band i of a sits at row arow + i and meets band j = arow + i - brow of b; bands with no
  // partner in b are skipped.
  for (int32_t i = 0; i < a.num_rows; i++) {
    const int32_t j = arow + i - brow;
    if (j < 0 || j >= b.num_rows) continue;
    for (const t_interval* u = a.rows[i].head; u; u = u->next) {
      for (const t_interval* v = b.rows[j].head; v; v = v->next) {
        // Offsets are added in 64 bits so that large interval ends plus a shift cannot overflow 32
        // bits.
        const int64_t us = int64_t{u->start} + ax, ue = int64_t{u->end} + ax;
        const int64_t vs = int64_t{v->start} + bx, ve = int64_t{v->end} + bx;
        // The comparison is strict, so ranges that only share an end point, such as [0, 4] and [4,
        // 6], do not conflict, as the overlap test allows.
        if (us < ve && vs < ue) return true;
      }
    }
  }
  return false;
}

void describe_random_part(t_nesting_part& part, const t_test_shape& shape, double step,
                          uint8_t mirror) {
  const int32_t holes = static_cast<int32_t>(shape.holes.size());
  if (shape.is_circle) {
    describe_circle_part(part, shape.circle.center.x, shape.circle.center.y, shape.circle.radius,
                         step, holes);
  } else {
    // The three point outline is overwritten next by the test shape's polygon, both as initial and
    // as second polygon.
    describe_polygon_part(part, {{0, 0}, {1, 0}, {0, 1}}, step, holes, mirror);
    *part.initial_polygon = shape.polygon;
    *part.second_polygon = shape.polygon;
  }
  for (int32_t h = 0; h < holes; h++) {
    part.initial_holes[h] = shape.holes[h];
    // Every hole is marked fillable in both flags and copied to the second holes as well.
    part.initial_holes[h].AllowFillHole = part.initial_holes[h]._AllowFillHole = 1;
    part.second_holes[h] = part.initial_holes[h];
  }
}

TEST(BottomLeftPlacement, PlacedPiecesNeverOverlapAndStayOnTheSheet) {
  std::mt19937 rng(424242);
  std::uniform_real_distribution<double> u(0, 1);
  for (int trial = 0; trial < 24; trial++) {
    SCOPED_TRACE(trial);
    t_true_shape_optimizer optimizer;
    // The trial number picks every option: direction from trial % 2, cutter type from (trial / 4)
    // % 2, no cutter diameter when (trial / 4) % 3 is 0, and resolution 1.0 or 0.55.
    const int direction = trial % 2;
    optimizer.parameters = test_parameters(trial % 4, (trial / 2) % 2);
    optimizer.parameters.cutter_type = (trial / 4) % 2;
    optimizer.parameters.cutter_diameter = (trial / 4) % 3 == 0 ? 0 : 0.7;
    optimizer.parameters.resolution = trial % 3 == 0 ? 1.0 : 0.55;
    const int32_t n = 10 + trial % 7;
    optimizer.parts.resize(n);
    optimizer.sheets.resize(1);
    for (int32_t i = 0; i < n; i++) {
      t_nesting_part& part = optimizer.parts.parts[i];
      const t_test_shape shape = random_test_shape(rng, 6 + 8 * u(rng), i % 4);
      describe_random_part(part, shape, u(rng) < 0.5 ? 90 : 45, u(rng) < 0.5 ? 1 : 0);
      part.index = i;
    }
    t_nesting_sheet& sheet = optimizer.sheets.sheets[0];
    // Every fifth trial uses a round sheet with a round hole; the others a five cornered sheet
    // with a rectangular hole.
    if (trial % 5 == 4) {
      describe_circle_sheet(sheet, 30, 30, 30, 0, 1);
      set_circle_hole(sheet.initial_holes[0], 30, 30, 6, 0);
    } else {
      describe_polygon_sheet(sheet, {{0, 0}, {60, 0}, {60, 35}, {30, 45}, {0, 35}}, 1);
      set_polygon_hole(sheet.initial_holes[0], rectangle_points(20, 10, 30, 18), 0);
    }
    sheet.index = 0;
    optimizer.stop_requested = 0;
    optimizer.stopped = 0;
    // Preparation builds the scale, the part order, the raster banks and the sheet raster that
    // placement reads below.
    optimizer.prepare(nullptr);
    ASSERT_EQ(optimizer.sheets.count, 1);
    ASSERT_EQ(optimizer.sheet_rasters.count, 1);

    std::vector<int32_t> selected(n);
    for (int32_t i = 0; i < n; i++) selected[i] = optimizer.part_order[i];
    t_candidate_solution candidate;
    candidate.init(optimizer.parts, selected.data(), n);
    candidate.direction = static_cast<uint8_t>(direction);
    std::shuffle(candidate.order.begin(), candidate.order.end(), rng);
    for (auto& choices : candidate.rotation_choices) {
      // About 70 percent of the orientation flags are 1 and the rest 0, so both passes get some
      // orientations.
      for (auto& c : choices) c = u(rng) < 0.7 ? 1 : 0;
    }
    const double step = optimizer.parameters.resolution;
    const t_placement_setup setup{&optimizer.parameters,  step,
                                  optimizer.scale,        &optimizer.contour_bank,
                                  &optimizer.offset_bank, &optimizer.sheet_rasters};
    place_parts_in_order(candidate, optimizer.parts, sheet, selected.data(), setup,
                         optimizer.working_raster);
    EXPECT_GT(candidate.placed_count, 1);

    const bool cutter = optimizer.parameters.cutter_type == 1;
    const t_raster_array& search =
        cutter ? optimizer.contour_bank.slots[0] : optimizer.offset_bank.slots[0];
    int32_t shift_rows = 0, shift_x = 0;
    if (cutter) {
      const double q = optimizer.parameters.cutter_diameter / step;
      // shift_rows is the cutter diameter in whole bands, rounded up unless the division is exact
      // within 1e-6: diameter 0.7 and step 0.55 give trunc 1.27 = 1, plus 1 = 2; diameter 0 gives
      // 0.
      shift_rows =
          static_cast<int32_t>(std::trunc(q)) +
          (std::fabs(std::trunc(q) * step - optimizer.parameters.cutter_diameter) <= 1e-6 ? 0 : 1);
      // The column shift follows the engine's rule: shift_rows x scale x step, truncated.
      shift_x = static_cast<int32_t>(std::trunc(shift_rows * optimizer.scale * step));
    }
    const t_raster_shape& sheet_raster = optimizer.sheet_rasters.rasters[sheet.index_grid];
    std::vector<t_placed> placed;
    for (int32_t k = 0; k < candidate.placed_count; k++) {
      const t_nesting_piece& piece = candidate.pieces[k];
      const t_nesting_part& part = optimizer.parts.parts[piece.index];
      int32_t grid = -1;
      // Finds the grid entry whose rotation and mirror match the piece; if several match, the last
      // wins.
      for (int32_t e = 0; e < part.num_positions_1x; e++) {
        if (part.index_grid[e].relative_rotation_index == piece.rotation_index &&
            part.index_grid[e].mirrored == piece.mirrored) {
          grid = part.index_grid[e].grid_index;
        }
      }
      ASSERT_GE(grid, 0);
      t_placed p{&search.rasters[grid], &optimizer.offset_bank.slots[0].rasters[grid],
                 static_cast<int32_t>(std::llround(piece.offset_x * optimizer.scale)),
                 static_cast<int32_t>(std::llround(piece.offset_y / step))};
      EXPECT_GE(p.x, 0);
      EXPECT_GE(p.row, 0);
      EXPECT_LE(int64_t{p.x} + p.raster->L, sheet_raster.L);
      EXPECT_LE(p.row + p.raster->num_rows, sheet_raster.num_rows);
      EXPECT_FALSE(rasters_conflict(*p.raster, p.x, p.row, sheet_raster, 0, 0))
          << "piece " << k << " on the sheet's blocked ranges";
      for (const t_placed& q : placed) {
        // Earlier pieces were merged as their grown rasters shifted back by the cutter shift, so
        // that is what a new piece's search raster must clear; without a cutter the shift is zero.
        EXPECT_FALSE(
            rasters_conflict(*p.raster, p.x, p.row, *q.grown, q.x - shift_x, q.row - shift_rows))
            << "piece " << k << " overlaps an earlier one";
      }
      placed.push_back(p);
    }
    // Stops at the first failing trial so one fault does not flood the output.
    if (HasFailure()) return;
  }
}

}  // namespace
