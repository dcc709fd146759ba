// The solution of a pass: totals, copies, merging, the debug dump, and the two rankings
// that decide which pass and which sheet layout are kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engines/rectangular/layout_solution.h"
#include "tests/support/temp_home.h"

namespace {

// The fields the ranking reads, the rest zero.
struct t_pass {
  // The defaults make the base pass that most cases alter: one piece, 1000 covered, 100 uncovered,
  // no surfmax values or wastes, and a 2000 x 1000 last sheet with both extents at 0.
  int32_t pieces = 1;
  double covered = 1000;
  double uncovered = 100;
  double surfmax1 = 0, surfmax2 = 0, surfmax3 = 0;
  int32_t wastes = 0;
  int32_t last_x = 0, last_y = 0, length = 2000, width = 1000;
};

// Copies a pass onto the solution; the uncovered figure lands in waste_plus_cuts_coverage.
void fill(t_layout_solution& s, const t_pass& p) {
  s.num_pieces = p.pieces;
  s.covered_area = p.covered;
  s.waste_plus_cuts_coverage = p.uncovered;
  s.surfmax1 = p.surfmax1;
  s.surfmax2 = p.surfmax2;
  s.surfmax3 = p.surfmax3;
  s.num_wastes = p.wastes;
  s.last_sheet_last_x = p.last_x;
  s.last_sheet_last_y = p.last_y;
  s.last_sheet_Length = p.length;
  s.last_sheet_Width = p.width;
}

// Builds a heap sheet with the given size, full covered area and piece count. The tests hand it to
// append_sheet and never delete it themselves, and the pieces array is made only when the count is
// positive.
t_sheet_layout* new_sheet(int32_t L, int32_t W, double covered, int32_t pieces) {
  t_sheet_layout* sheet = new t_sheet_layout;
  sheet->L = L;
  sheet->W = W;
  sheet->covered_area_by_parts_full = covered;
  sheet->num_pieces = pieces;
  sheet->pieces = pieces > 0 ? new t_rect_piece[pieces] : nullptr;
  return sheet;
}

// Grows the waste array by one on each call, copying the old entries before freeing them, so every
// earlier waste keeps its length and width.
void add_waste(t_sheet_layout& sheet, int32_t length, int32_t width) {
  t_rect_waste* grown = new t_rect_waste[sheet.num_wastes + 1];
  for (int32_t i = 0; i < sheet.num_wastes; i++) grown[i] = sheet.wastes[i];
  grown[sheet.num_wastes].length = length;
  grown[sheet.num_wastes].width = width;
  delete[] sheet.wastes;
  sheet.wastes = grown;
  sheet.num_wastes++;
}

// Grows the cut array the same way; the new cut's level is left as the new entry has it.
void add_cut(t_sheet_layout& sheet, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
             int32_t thickness) {
  t_rect_cut* grown = new t_rect_cut[sheet.num_cuts + 1];
  for (int32_t i = 0; i < sheet.num_cuts; i++) grown[i] = sheet.cuts[i];
  t_rect_cut& cut = grown[sheet.num_cuts];
  cut.x1 = x1;
  cut.y1 = y1;
  cut.x2 = x2;
  cut.y2 = y2;
  cut.thickness = thickness;
  delete[] sheet.cuts;
  sheet.cuts = grown;
  sheet.num_cuts++;
}

}  // namespace

// A pass without pieces loses to any pass with pieces. Covered area decides when it differs by
// 0.001, but not when it differs by 0.00005. Uncovered area decides next: a candidate 0.002 or
// 0.005 lower wins and one 0.02 higher loses. One 0.005 higher counts as equal, so larger surfmax
// values or fewer wastes decide instead. A candidate equal all through loses, so a tie keeps the
// incumbent.
TEST(LayoutSolution, RanksPassesByTheFirstCriterionThatSeparatesThem) {
  struct Case {
    const char* name;
    t_pass candidate;
    t_pass incumbent;
    uint8_t engine_0;
    uint8_t waste_type;
    uint8_t first_direction;
    bool wins;
  };
  t_pass base;
  t_pass no_pieces;
  no_pieces.pieces = 0;
  no_pieces.covered = 0;
  t_pass more_covered = base;
  more_covered.covered = 1000.001;
  t_pass covered_within = base;
  covered_within.covered = 1000.00005;
  t_pass uncovered_005 = covered_within;
  uncovered_005.uncovered = 100.005;
  t_pass uncovered_005_surf = uncovered_005;
  uncovered_005_surf.surfmax1 = 50;
  t_pass base_surf = base;
  base_surf.surfmax1 = 50;
  t_pass base_wastes = base;
  base_wastes.wastes = 1;
  t_pass uncovered_smaller = base;
  uncovered_smaller.uncovered = 99.998;
  t_pass uncovered_larger = base;
  uncovered_larger.uncovered = 100.02;
  t_pass surf2 = base;
  surf2.surfmax2 = 1;
  t_pass surf3 = base;
  surf3.surfmax3 = 1;
  t_pass fewer_wastes = base;
  t_pass more_wastes = base;
  more_wastes.wastes = 3;
  // Under waste type 1, a 2000 x 1000 last sheet is ranked by its extent along the length, so
  // last_x 1200 beats 1300. With engine_0 at 0 the first direction picks the axis: y for 0, where
  // 800 beats 900, and x for 1. On a square sheet the smaller extent counts: 600 for square_a
  // against 650 for square_b.
  t_pass x1200 = base;
  x1200.last_x = 1200;
  x1200.last_y = 900;
  t_pass x1300 = base;
  x1300.last_x = 1300;
  x1300.last_y = 800;
  // square_equal ties square_a at a minimum of 600 and leads it on surfmax1, yet the test expects
  // it to lose: a tie of minima ends the ranking against the candidate.
  t_pass square_a = base;
  square_a.length = square_a.width = 1000;
  square_a.last_x = 900;
  square_a.last_y = 600;
  t_pass square_b = square_a;
  square_b.last_x = 650;
  square_b.last_y = 700;
  t_pass square_equal = square_a;
  square_equal.last_x = 600;
  square_equal.last_y = 950;
  square_equal.surfmax1 = 500;

  const Case cases[] = {
      {"incumbent without pieces", base, no_pieces, 1, 0, 0, true},
      {"both without pieces", no_pieces, no_pieces, 1, 0, 0, false},
      {"candidate without pieces", no_pieces, base, 1, 0, 0, false},
      {"more covered", more_covered, base, 1, 0, 0, true},
      {"less covered", base, more_covered, 1, 0, 0, false},
      {"uncovered 100.005 against 100.000: surfmax1 decides against", uncovered_005, base_surf, 1,
       0, 0, false},
      {"uncovered 100.005 against 100.000: surfmax1 decides for", uncovered_005_surf, base, 1, 0, 0,
       true},
      {"uncovered 100.005 against 100.000: fewer wastes win", uncovered_005, base_wastes, 1, 0, 0,
       true},
      {"uncovered 100.005 against 100.000: equal all through loses", uncovered_005, base, 1, 0, 0,
       false},
      {"uncovered 100.000 against 100.005: smaller by more than 0.001 wins", base, uncovered_005, 1,
       0, 0, true},
      {"uncovered smaller by 0.002", uncovered_smaller, base, 1, 0, 0, true},
      {"uncovered larger by 0.02", uncovered_larger, base, 1, 0, 0, false},
      {"surfmax2 keeps its place", surf2, base, 1, 0, 0, true},
      {"surfmax3 keeps its place", base, surf3, 1, 0, 0, false},
      {"fewer wastes", fewer_wastes, more_wastes, 1, 0, 0, true},
      {"waste type 1, engine 0, 2000 x 1000: last_x 1200 against 1300", x1200, x1300, 1, 1, 0,
       true},
      {"the same the other way round", x1300, x1200, 1, 1, 0, false},
      {"waste type 0 ignores the extent", x1200, x1300, 1, 0, 0, false},
      {"engine 2, first direction 0 reads last_y", x1300, x1200, 0, 1, 0, true},
      {"engine 2, first direction 1 reads last_x", x1200, x1300, 0, 1, 1, true},
      {"square last sheet: smaller minimum wins", square_a, square_b, 1, 1, 0, true},
      {"square last sheet: larger minimum loses", square_b, square_a, 1, 1, 0, false},
      {"square last sheet: equal minima lose whatever follows", square_equal, square_a, 1, 1, 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_layout_solution candidate;
    t_layout_solution incumbent;
    fill(candidate, c.candidate);
    fill(incumbent, c.incumbent);
    EXPECT_EQ(is_better_rectangular_solution(candidate, incumbent, c.engine_0, 0, c.waste_type,
                                             c.first_direction),
              c.wins);
  }
}

// Both comparisons return -1 when a ranks first, 1 when b does and 0 on a tie. A sheet without
// pieces ranks last. A sheet that places all its parts beats one that does not, whatever the
// percents.
TEST(LayoutSolution, RanksSheetLayouts) {
  struct t_sheet_fields {
    int32_t pieces, parts;
    double percent, covered;
    int32_t last_x, last_y, L, W;
    double max1, max2;
    int32_t wastes;
  };
  struct Case {
    const char* name;
    t_sheet_fields a, b;
    uint8_t waste_type;
    int by_percent;
    int by_area;
  };
  // The percent ranking reads covered_area_percent: 60.005 against 60 counts as equal, but 60.02
  // is higher. After that, a larger area_max1, a larger area_max2 or fewer wastes can decide. The
  // area ranking reads covered area instead, so 60.02 against 60 with equal areas is a tie there.
  // Under waste type 1 the extent along the long side decides, 50 beating 60 on a 200 x 100 sheet.
  // On a square sheet, equal minima of 50 pass on to the waste count, unlike the pass ranking.
  const Case cases[] = {
      {"a without pieces",
       {0, 5, 90, 0, 0, 0, 100, 100, 0, 0, 0},
       {1, 5, 10, 0, 0, 0, 100, 100, 0, 0, 0},
       0,
       1,
       1},
      {"b without pieces",
       {1, 5, 10, 0, 0, 0, 100, 100, 0, 0, 0},
       {0, 5, 90, 0, 0, 0, 100, 100, 0, 0, 0},
       0,
       -1,
       -1},
      {"a places every part and more pieces",
       {3, 3, 10, 0, 0, 0, 100, 100, 0, 0, 0},
       {2, 3, 90, 0, 0, 0, 100, 100, 0, 0, 0},
       0,
       -1,
       -1},
      {"both place every part with the same count: coverage decides",
       {3, 3, 50, 10, 0, 0, 100, 100, 0, 0, 0},
       {3, 3, 60, 20, 0, 0, 100, 100, 0, 0, 0},
       0,
       1,
       1},
      {"higher percent",
       {2, 5, 60.02, 5, 0, 0, 100, 100, 0, 0, 0},
       {2, 5, 60, 5, 0, 0, 100, 100, 0, 0, 0},
       0,
       -1,
       0},
      {"percent within 0.01, area_max1 larger",
       {2, 5, 60.005, 5, 0, 0, 100, 100, 30, 0, 0},
       {2, 5, 60, 5, 0, 0, 100, 100, 20, 0, 0},
       0,
       -1,
       -1},
      {"area_max2 larger",
       {2, 5, 60, 5, 0, 0, 100, 100, 20, 9, 0},
       {2, 5, 60, 5, 0, 0, 100, 100, 20, 8, 0},
       0,
       -1,
       -1},
      {"fewer wastes",
       {2, 5, 60, 5, 0, 0, 100, 100, 20, 8, 2},
       {2, 5, 60, 5, 0, 0, 100, 100, 20, 8, 3},
       0,
       -1,
       -1},
      {"equal",
       {2, 5, 60, 5, 0, 0, 100, 100, 20, 8, 3},
       {2, 5, 60, 5, 0, 0, 100, 100, 20, 8, 3},
       0,
       0,
       0},
      {"waste type 1: shorter extent along the long side",
       {2, 5, 60, 5, 50, 90, 200, 100, 0, 0, 0},
       {2, 5, 60, 5, 60, 10, 200, 100, 0, 0, 0},
       1,
       -1,
       -1},
      {"waste type 1, square: equal minima go on",
       {2, 5, 60, 5, 50, 90, 100, 100, 0, 0, 1},
       {2, 5, 60, 5, 90, 50, 100, 100, 0, 0, 2},
       1,
       -1,
       -1},
      {"another sheet size loses by covered area",
       {2, 5, 60, 5, 0, 0, 100, 200, 20, 8, 2},
       {2, 5, 60, 5, 0, 0, 100, 100, 20, 8, 3},
       0,
       -1,
       1},
  };
  // In the last case both covered areas are 5. By covered area, a on its 100 x 200 sheet ranks
  // behind b on 100 x 100. The percent ranking is equal down to area_max2 and then prefers a for
  // its 2 wastes against 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_sheet_layout a, b;
    const t_sheet_fields* fields[2] = {&c.a, &c.b};
    t_sheet_layout* layouts[2] = {&a, &b};
    for (int i = 0; i < 2; i++) {
      t_sheet_layout& s = *layouts[i];
      const t_sheet_fields& f = *fields[i];
      s.num_pieces = f.pieces;
      s.num_parts = f.parts;
      s.covered_area_percent = f.percent;
      s.covered_area_by_parts_full = f.covered;
      s.last_x = f.last_x;
      s.last_y = f.last_y;
      s.L = f.L;
      s.W = f.W;
      s.area_max1 = f.max1;
      s.area_max2 = f.max2;
      s.num_wastes = f.wastes;
    }
    EXPECT_EQ(t_sheet_layout::compare_by_coverage_percent(a, b, 1, 0, c.waste_type, 0),
              c.by_percent);
    EXPECT_EQ(t_sheet_layout::compare_by_covered_area(a, b, 1, 0, c.waste_type, 0), c.by_area);
  }
}

// The waste surface sums both wastes, 20000 + 2500 = 22500, and the 40-wide one is garbage under
// the limit of 50. Cut length is 2000 + 300 = 2300 and cut waste 2300 * 4 = 9200. The sheet areas
// total 2000000 + 500000 = 2500000, so 900000 stays uncovered and 1600000 / 2500000 gives 64
// percent.
TEST(LayoutSolution, ComputesTotalsOverItsSheets) {
  t_layout_solution solution;
  t_sheet_layout* first = new_sheet(2000, 1000, 1500000, 3);
  first->area_max1 = 20000;
  first->last_x = 1800;
  add_waste(*first, 40, 500);  // narrower than 50: garbage
  add_waste(*first, 50, 50);   // not below 50: kept
  add_cut(*first, 0, 300, 2000, 300, 4);
  add_cut(*first, 700, 0, 700, 300, 4);
  t_sheet_layout* second = new_sheet(1000, 500, 100000, 1);
  second->area_max1 = 90000;
  second->last_x = 400;
  second->last_y = 250;
  solution.append_sheet(first);
  solution.append_sheet(second);
  solution.surfmax2 = 7;  // left as reset or assign gave it

  solution.compute_totals(50);
  EXPECT_EQ(first->garbage_waste, 20000);
  EXPECT_EQ(first->waste_surface, 22500);
  EXPECT_EQ(first->cut_length, 2300);
  EXPECT_EQ(first->cut_waste, 9200);
  EXPECT_EQ(second->waste_surface, 0);
  EXPECT_EQ(solution.num_pieces, 4);
  EXPECT_EQ(solution.num_wastes, 2);
  EXPECT_EQ(solution.num_cuts, 2);
  EXPECT_EQ(solution.waste, 22500);
  EXPECT_EQ(solution.covered_area, 1600000);
  EXPECT_EQ(solution.total_sheet_area, 2500000);
  EXPECT_EQ(solution.waste_plus_cuts_coverage, 900000);
  EXPECT_DOUBLE_EQ(solution.covered_percent, 64);
  // surfmax1 takes 90000, the second sheet's area_max1 and the larger of the two. The last_sheet
  // fields all come from the second, last appended sheet.
  EXPECT_EQ(solution.surfmax1, 90000);
  EXPECT_EQ(solution.surfmax2, 7);
  EXPECT_EQ(solution.last_sheet_last_x, 400);
  EXPECT_EQ(solution.last_sheet_last_y, 250);
  EXPECT_EQ(solution.last_sheet_Length, 1000);
  EXPECT_EQ(solution.last_sheet_Width, 500);

  // Computing again gives the same figures, not doubled ones.
  solution.compute_totals(50);
  EXPECT_EQ(first->cut_waste, 9200);
  EXPECT_EQ(solution.waste, 22500);
}

// Two cuts of 2000000000 sum to 4e9, past the int32_t limit of 2147483647, and their cut waste
// comes to 16e9. A single cut's length fits in int32_t but its waste of 8e9 does not, so the
// product is checked alone too.
TEST(LayoutSolution, CutTotalsDoNotWrapPastTheIntegerRange) {
  t_layout_solution solution;
  t_sheet_layout* sheet = new_sheet(2000000000, 10, 0, 0);
  add_cut(*sheet, 0, 0, 2000000000, 0, 4);
  add_cut(*sheet, 0, 5, 2000000000, 5, 4);
  solution.append_sheet(sheet);
  solution.compute_totals(0);
  EXPECT_EQ(sheet->cut_length, 4e9);
  EXPECT_EQ(sheet->cut_waste, 16e9);

  t_layout_solution single;
  t_sheet_layout* one = new_sheet(2000000000, 10, 0, 0);
  add_cut(*one, 0, 0, 2000000000, 0, 4);
  single.append_sheet(one);
  single.compute_totals(0);
  EXPECT_EQ(one->cut_waste, 8e9);
}

// reset() sizes both index arrays from num_parts and num_stocks and fills them with -1. assign()
// gives the copy its own sheet, equal in L, along with both index arrays and the totals, such as
// the sheet area of 100 * 50 = 5000. A second reset() drops the sheets and totals and refills -1
// but keeps num_parts. clear() also zeroes num_parts and leaves the index array null.
TEST(LayoutSolution, ResetAssignAndClear) {
  t_layout_solution solution;
  solution.num_parts = 3;
  solution.num_stocks = 2;
  solution.reset();
  ASSERT_NE(solution.repository_index_where_a_demand_piece_is_placed, nullptr);
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(solution.repository_index_where_a_demand_piece_is_placed[i], -1);
  for (int i = 0; i < 2; i++) EXPECT_EQ(solution.sheet_index_of_a_repository_piece[i], -1);
  solution.append_sheet(new_sheet(100, 50, 10, 1));
  solution.repository_index_where_a_demand_piece_is_placed[1] = 0;
  solution.sheet_index_of_a_repository_piece[0] = 0;
  solution.compute_totals(0);

  t_layout_solution copy;
  copy.assign(solution);
  EXPECT_EQ(copy.sheet_count(), 1);
  EXPECT_NE(copy.sheet_at(0), solution.sheet_at(0));
  EXPECT_EQ(copy.sheet_at(0)->L, 100);
  EXPECT_EQ(copy.num_parts, 3);
  EXPECT_EQ(copy.repository_index_where_a_demand_piece_is_placed[1], 0);
  EXPECT_EQ(copy.sheet_index_of_a_repository_piece[0], 0);
  EXPECT_EQ(copy.total_sheet_area, 5000);

  solution.reset();
  EXPECT_EQ(solution.sheet_count(), 0);
  EXPECT_EQ(solution.num_parts, 3);
  EXPECT_EQ(solution.repository_index_where_a_demand_piece_is_placed[1], -1);
  EXPECT_EQ(solution.total_sheet_area, 0);

  copy.clear();
  EXPECT_EQ(copy.sheet_count(), 0);
  EXPECT_EQ(copy.num_parts, 0);
  EXPECT_EQ(copy.repository_index_where_a_demand_piece_is_placed, nullptr);
}

// Each solution starts with its own sheet 0. After append() the moved sheet is sheet 1 of first,
// so second's repository piece 2, which pointed at sheet 0, now points at 1. The repository index
// of demand piece 1 stays 2. second is left empty, and the totals cover both sheets: 5000 + 10000
// covered of 10000 + 20000, which is 50 percent.
TEST(LayoutSolution, AppendMovesTheSheetsAndShiftsTheSheetIndexes) {
  t_layout_solution first, second;
  for (t_layout_solution* s : {&first, &second}) {
    s->num_parts = 2;
    s->num_stocks = 3;
    s->reset();
  }
  first.append_sheet(new_sheet(100, 100, 5000, 1));
  first.repository_index_where_a_demand_piece_is_placed[0] = 0;
  first.sheet_index_of_a_repository_piece[0] = 0;
  first.compute_totals(0);
  second.append_sheet(new_sheet(200, 100, 10000, 1));
  second.repository_index_where_a_demand_piece_is_placed[1] = 2;
  second.sheet_index_of_a_repository_piece[2] = 0;
  second.compute_totals(0);

  first.append(second);
  EXPECT_EQ(first.sheet_count(), 2);
  EXPECT_EQ(second.sheet_count(), 0);
  EXPECT_EQ(first.sheet_at(1)->L, 200);
  EXPECT_EQ(first.sheet_index_of_a_repository_piece[2], 1);
  EXPECT_EQ(first.repository_index_where_a_demand_piece_is_placed[1], 2);
  EXPECT_EQ(first.num_pieces, 2);
  EXPECT_EQ(first.covered_area, 15000);
  EXPECT_EQ(first.total_sheet_area, 30000);
  EXPECT_DOUBLE_EQ(first.covered_percent, 50);
  EXPECT_EQ(first.last_sheet_Length, 200);
}

// Each sheet begins with a "SHEET n" header and its L and W, then come the solution's fields.
// Doubles are written with six decimals and each index array as (index, value) pairs, one per part
// or stock. waste_plus_cuts_coverage reads 3000, the 100 x 50 sheet less 2000 covered. A path
// inside a missing directory makes dump() return false.
TEST(LayoutSolution, DumpWritesEverySheetAndTheTotals) {
  t_temp_dir home;
  t_layout_solution solution;
  solution.num_parts = 2;
  solution.num_stocks = 1;
  solution.reset();
  t_sheet_layout* sheet = new_sheet(100, 50, 2000, 1);
  solution.append_sheet(sheet);
  solution.repository_index_where_a_demand_piece_is_placed[1] = 0;
  solution.sheet_index_of_a_repository_piece[0] = 0;
  solution.compute_totals(0);
  const std::string path = home.path() + "/dump.txt";
  ASSERT_TRUE(solution.dump(path.c_str()));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string dumped = text.str();
  EXPECT_EQ(dumped.rfind("SHEET 0 --------------\nL = 100 W = 50\n", 0), 0u);
  EXPECT_NE(dumped.find("index_repository = -1\nwaste = 0.000000\nnum_wastes = 0\n"
                        "num_cuts = 0\nnum_pieces = 1\nnum_parts = 2\nnum_stocks = 1\n"
                        "repository_index_where_a_demand_piece_is_placed = \n(0, -1),(1, 0),\n"
                        "sheet_index_of_a_repository_piece = \n(0, 0),\n"
                        "surfmax1 = 0.000000\nsurfmax2 = 0.000000\nsurfmax3 = 0.000000\n"
                        "covered_area = 2000.000000\nwaste_plus_cuts_coverage = 3000.000000\n"
                        "last_sheet_last_x = 0\nlast_sheet_last_y = 0\n"
                        "last_sheet_Length = 100\nlast_sheet_Width = 50\n"),
            std::string::npos)
      << dumped;
  EXPECT_FALSE(solution.dump((home.path() + "/missing/dump.txt").c_str()));
}
