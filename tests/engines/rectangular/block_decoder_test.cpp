// The block decoder: blocks of identical pieces placed best-fit into free rectangles and
// split off by two guillotine cuts, with the free rectangles' cut references kept true
// through joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engines/rectangular/optimization_engine_0.h"
#include "engines/rectangular/rect_random.h"
#include "tests/engines/rectangular/search_test_parts.h"

namespace {

// The fourth argument of part becomes the part's index, and the first test expects each piece's
// user_id to be 1000 plus that index.
const t_part_maker part{1000};

// Bundles one sheet, its parameters, the parts and one individual with the buffers decode writes
// into; tests construct it, add parts, prepare, may then overwrite genes, and finally decode,
// reading the results from the buffers and from the individual's counters.
struct t_decoding {
  t_rect_stock sheet;
  t_rect_technical_parameters parameters;
  std::vector<t_rect_part> parts;
  t_block_individual individual;
  t_divisor_table divisors;
  std::vector<t_rect_piece> pieces;
  std::vector<t_rect_cut> cuts;
  std::vector<t_rect_waste> wastes;

  // Both minimal break sizes are zeroed, and the cut length limit is the longer sheet side plus
  // one kerf (100 x 50 with kerf 3 gives 103), so no cut is limited unless a test lowers it.
  t_decoding(int32_t length, int32_t width, int32_t kerf) {
    sheet.length = length;
    sheet.width = width;
    parameters.cutter_thickness = kerf;
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length_2d = 0;
    parameters.maximal_cut_length = (length > width ? length : width) + kerf;
  }

  // Each copy gets the current size of the table as its index, so equal parts differ only by that
  // index and the user_id derived from it.
  void add(int32_t count, int32_t length, int32_t width, bool may_turn) {
    for (int32_t i = 0; i < count; i++) {
      parts.push_back(part(length, width, may_turn, static_cast<int32_t>(parts.size())));
    }
  }

  // Table order, unturned, directions by area unless told otherwise.
  void prepare(uint8_t by_area = 1) {
    const int32_t n = static_cast<int32_t>(parts.size());
    individual.length = sheet.length;
    individual.width = sheet.width;
    // The genes are sized for n parts, and piece_capacity of n allows one piece per part.
    individual.allocate(n);
    individual.piece_capacity = n;
    for (int32_t i = 0; i < n; i++) individual.order[i] = i;
    individual.direction_by_area = by_area;
    // The runs are computed from the order set just above, so a later change to order or turns
    // needs another compute_runs, as prepare_random_genes does.
    individual.compute_runs(parts.data());
    divisors.extend(n);
  }

  void decode() {
    // All three buffers are sized from piece_capacity through block_cut_capacity and
    // block_waste_capacity and reset on every call, so a repeated decode starts from fresh
    // buffers.
    const int32_t c = individual.piece_capacity;
    pieces.assign(c, t_rect_piece());
    cuts.assign(block_cut_capacity(c), t_rect_cut());
    wastes.assign(block_waste_capacity(c), t_rect_waste());
    // Stale values from an earlier decoding must not show through.
    for (t_rect_cut& cut : cuts) cut.level = 77;
    // decode writes through raw pointers and reports how many entries it filled in
    // individual.number_of_pieces, number_of_cuts and number_of_wastes; entries past those counts
    // are not results.
    t_optimization_engine_0::decode(individual, parts.data(), sheet, divisors, parameters,
                                    pieces.data(), cuts.data(), wastes.data());
  }

  // Only the first number_of_wastes entries are read, and entries with no length or no width are
  // dropped, so the tests compare only rectangles that have area.
  std::vector<t_rect_waste> live_wastes() const {
    std::vector<t_rect_waste> out;
    for (int32_t i = 0; i < individual.number_of_wastes; i++) {
      if (wastes[i].length > 0 && wastes[i].width > 0) out.push_back(wastes[i]);
    }
    return out;
  }
};

// Every field is checked, so the cut must be free of kerf and have level 0 and reserved 0; with
// the 77 written before decoding, a level of 0 proves decode wrote it.
void expect_cut(const t_rect_cut& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                int32_t inside_block) {
  EXPECT_EQ(c.x1, x1);
  EXPECT_EQ(c.y1, y1);
  EXPECT_EQ(c.x2, x2);
  EXPECT_EQ(c.y2, y2);
  EXPECT_EQ(c.thickness, 0);
  EXPECT_EQ(c.inside_block, inside_block);
  EXPECT_EQ(c.level, 0);
  EXPECT_EQ(c.reserved, 0);
}

void expect_waste(const t_rect_waste& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  EXPECT_EQ(w.x1, x1);
  EXPECT_EQ(w.y1, y1);
  EXPECT_EQ(w.x2, x2);
  EXPECT_EQ(w.y2, y2);
}

// Six 30 x 20 parts form a 3 by 2 block of 90 x 40, filled column by column; its five inner cuts
// and two splitting cuts make seven. The free rectangles are 10 x 40 = 400 to the right and 100 x
// 10 = 1000 above, so waste_area is 1400, area_max1 1000 and area_max2 400; the pieces cover 6 x
// 600 = 3600 of 5000, which is 72 percent.
TEST(BlockDecoder, SixPartsMakeOneThreeByTwoBlockSplitByArea) {
  t_decoding d(100, 50, 0);
  d.add(6, 30, 20, true);
  d.prepare(1);
  d.decode();
  const t_block_individual& b = d.individual;
  ASSERT_EQ(b.number_of_pieces, 6);
  const int32_t xs[] = {0, 0, 30, 30, 60, 60};
  const int32_t ys[] = {0, 20, 0, 20, 0, 20};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(d.pieces[i].x1, xs[i]);
    EXPECT_EQ(d.pieces[i].y1, ys[i]);
    EXPECT_EQ(d.pieces[i].length, 30);
    EXPECT_EQ(d.pieces[i].width, 20);
    EXPECT_EQ(d.pieces[i].rotated, 0);
    EXPECT_EQ(d.pieces[i].user_id, 1000 + i);
    EXPECT_EQ(b.placed[i], 0);
  }
  ASSERT_EQ(b.number_of_cuts, 7);
  expect_cut(d.cuts[0], 0, 20, 30, 20, 1);
  expect_cut(d.cuts[1], 30, 0, 30, 40, 1);
  expect_cut(d.cuts[2], 30, 20, 60, 20, 1);
  expect_cut(d.cuts[3], 60, 0, 60, 40, 1);
  expect_cut(d.cuts[4], 60, 20, 90, 20, 1);
  expect_cut(d.cuts[5], 0, 40, 100, 40, 2);
  expect_cut(d.cuts[6], 90, 0, 90, 40, 1);
  const std::vector<t_rect_waste> w = d.live_wastes();
  ASSERT_EQ(w.size(), 2u);
  expect_waste(w[0], 90, 0, 100, 40);
  expect_waste(w[1], 0, 40, 100, 50);
  EXPECT_DOUBLE_EQ(b.waste_area, 1400);
  EXPECT_DOUBLE_EQ(b.area_max1, 1000);
  EXPECT_DOUBLE_EQ(b.area_max2, 400);
  EXPECT_DOUBLE_EQ(b.covered_area, 3600);
  EXPECT_DOUBLE_EQ(b.covered_area_percent_value, 72);
  EXPECT_EQ(b.cut_direction[0], 0);
}

// The 90 x 40 block from the first test in the bare 100 x 50 sheet: direction 0 scores 1000, the
// larger rectangle it leaves, and best_count 6 is the 3 by 2 pieces.
TEST(BlockDecoder, TheWorkedExampleScoresDirectionZeroAboveDirectionOne) {
  t_rect_waste sheet_rect;
  sheet_rect.x2 = sheet_rect.length = 100;
  sheet_rect.y2 = sheet_rect.width = 50;
  t_rect_technical_parameters p;
  p.maximal_cut_length = 100;
  t_block_candidate by_area;
  ASSERT_TRUE(t_optimization_engine_0::choose_free_rectangle_by_area(sheet_rect, 90, 40, p, 0,
                                                                     by_area, 3, 2));
  EXPECT_EQ(by_area.direction, 0);
  EXPECT_DOUBLE_EQ(by_area.score, 1000);
  EXPECT_EQ(by_area.best_count, 6);

  // Laid by the gene with direction 1 the same block leaves the worse pair of rectangles.
  t_decoding d(100, 50, 0);
  d.add(6, 30, 20, true);
  d.prepare(0);
  // With direction_by_area off, every direction gene set to 1 decides the split instead of the
  // area score.
  for (auto& g : d.individual.cut_direction) g = 1;
  d.decode();
  const std::vector<t_rect_waste> w = d.live_wastes();
  ASSERT_EQ(w.size(), 2u);
  // Direction 1 leaves 90 x 10 = 900 and 10 x 50 = 500, so its largest rectangle is 900 against
  // 1000 for direction 0, which is why is_better prefers the decoding by area.
  expect_waste(w[0], 0, 40, 90, 50);
  expect_waste(w[1], 90, 0, 100, 50);
  EXPECT_DOUBLE_EQ(d.individual.area_max1, 900);

  t_decoding a(100, 50, 0);
  a.add(6, 30, 20, true);
  a.prepare(1);
  a.decode();
  EXPECT_TRUE(t_optimization_engine_0::is_better(a.individual, d.individual));
  EXPECT_FALSE(t_optimization_engine_0::is_better(d.individual, a.individual));
}

// A part exactly as large as the sheet needs no cut, so the kerf of 3 never comes into play and
// nothing is left free.
TEST(BlockDecoder, APartOfTheSheetsSizeFillsItWithAndWithoutKerf) {
  for (int32_t kerf : {0, 3}) {
    SCOPED_TRACE(kerf);
    t_decoding d(100, 50, kerf);
    d.add(1, 100, 50, false);
    d.prepare(1);
    d.decode();
    ASSERT_EQ(d.individual.number_of_pieces, 1);
    EXPECT_EQ(d.pieces[0].x1, 0);
    EXPECT_EQ(d.pieces[0].y1, 0);
    EXPECT_EQ(d.individual.number_of_cuts, 0);
    EXPECT_DOUBLE_EQ(d.individual.waste_area, 0);
    EXPECT_TRUE(d.live_wastes().empty());
  }
}

// The trim of 5 on the second and fourth sides with a minimal break length of 4 puts a margin
// rectangle from 0 to 4, a vertical cut at x 4 taking the kerf of 3, and the piece at x 7.
TEST(BlockDecoder, TrimOffsetsLeaveAMarginRectangleAndCut) {
  t_decoding d(200, 100, 3);
  d.sheet.trim = t_rect_trim(0, 5, 0, 5);
  d.parameters.minimal_break_length_2d = 4;
  d.add(1, 50, 40, false);
  d.prepare(1);
  d.decode();
  ASSERT_EQ(d.individual.number_of_pieces, 1);
  EXPECT_EQ(d.pieces[0].x1, 7);
  bool margin = false;
  for (const t_rect_waste& w : d.live_wastes()) {
    if (w.x1 == 0 && w.x2 == 4) margin = true;
  }
  EXPECT_TRUE(margin);
  bool margin_cut = false;
  for (int32_t i = 0; i < d.individual.number_of_cuts; i++) {
    if (d.cuts[i].is_vertical() && d.cuts[i].x1 == 4) margin_cut = true;
  }
  EXPECT_TRUE(margin_cut);
}

// The 70 x 70 part differs from the ten equal ones, so it forms its own block and the ten stay
// together.
TEST(BlockDecoder, TenEqualPartsGoInOneBlock) {
  t_decoding d(1000, 500, 0);
  d.add(10, 100, 50, true);
  d.add(1, 70, 70, false);
  d.prepare(1);
  d.decode();
  ASSERT_EQ(d.individual.number_of_pieces, 11);
  // The ten pieces come first, in one block: they fill their bounding box without a gap,
  // and the cut that splits the block off records a count of the block's rows or columns.
  int32_t x1 = d.pieces[0].x1, y1 = d.pieces[0].y1, x2 = d.pieces[0].x2, y2 = d.pieces[0].y2;
  for (int32_t i = 0; i < 10; i++) {
    EXPECT_EQ(d.pieces[i].part_index, i);
    x1 = std::min(x1, d.pieces[i].x1);
    y1 = std::min(y1, d.pieces[i].y1);
    x2 = std::max(x2, d.pieces[i].x2);
    y2 = std::max(y2, d.pieces[i].y2);
  }
  // The product is taken in 64 bits; 10 pieces of 100 x 50 cover 50000 exactly when their bounding
  // box has no gap.
  EXPECT_EQ(static_cast<int64_t>(x2 - x1) * (y2 - y1), 10 * 100 * 50);
  int32_t inner = 0;
  for (int32_t i = 0; i < d.individual.number_of_cuts; i++) inner += d.cuts[i].inside_block == 1;
  // A grid of k pieces has k minus 1 inner cuts, as the first test's five for six pieces show, so
  // ten pieces give at least nine.
  EXPECT_GE(inner, 9);
}

TEST(BlockDecoder, TheSmallerOfTwoFittingRectanglesIsChosen) {
  // The first part leaves a strip 60 wide below it and one 20 long right of it; a 15 x 15
  // piece goes into the smaller one.
  t_decoding d(100, 100, 0);
  d.add(1, 80, 40, false);
  d.add(1, 15, 15, false);
  d.prepare(1);
  d.decode();
  ASSERT_EQ(d.individual.number_of_pieces, 2);
  // The strip right of the first part is 20 x 40 = 800 against 100 x 60 = 6000 below it, so the
  // piece lands at x 80, y 0.
  EXPECT_EQ(d.pieces[1].x1, 80);
  EXPECT_EQ(d.pieces[1].y1, 0);
}

TEST(BlockDecoder, TurningFollowsThePartsPermission) {
  {
    t_decoding d(100, 50, 0);
    // A 40 x 80 part is wider than the sheet's 50, so unturned it fits nowhere, and it stays
    // unplaced with placed -1.
    d.add(1, 40, 80, false);
    d.prepare(1);
    d.decode();
    EXPECT_EQ(d.individual.number_of_pieces, 0);
    EXPECT_EQ(d.individual.placed[0], -1);
  }
  {
    t_decoding d(100, 50, 0);
    d.add(1, 40, 80, true);
    d.prepare(1);
    d.decode();
    ASSERT_EQ(d.individual.number_of_pieces, 1);
    // Turned, the part lies 80 long and 40 wide, and the turn is written back into the
    // individual's rotated gene.
    EXPECT_EQ(d.pieces[0].rotated, 1);
    EXPECT_EQ(d.pieces[0].length, 80);
    EXPECT_EQ(d.individual.rotated[0], 1);
  }
  {
    // A square part is never tried turned: its flag stays as it was.
    t_decoding d(100, 50, 0);
    d.add(2, 30, 30, true);
    d.prepare(1);
    d.individual.twin = 1;
    d.decode();
    EXPECT_EQ(d.individual.number_of_pieces, 2);
    EXPECT_EQ(d.individual.rotated[0], 0);
    EXPECT_EQ(d.individual.rotated[1], 0);
  }
}

TEST(BlockDecoder, ABlockFillingTheUsableWidthIsCutAlongXFirst) {
  struct t_case {
    int32_t sheet_width, top, bottom;
    int32_t direction;
  };
  // Without trims the block fills the width; with top and bottom trims of 5, or a bottom
  // trim of 10, it fills the width between them; with a bottom trim of 5 only it does not,
  // and the gene decides.
  const t_case cases[] = {{50, 0, 0, 0}, {60, 5, 5, 0}, {60, 0, 10, 0}, {60, 0, 5, 1}};
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.sheet_width * 100 + c.top * 10 + c.bottom);
    t_decoding d(100, c.sheet_width, 0);
    d.sheet.trim = t_rect_trim(c.top, 0, c.bottom, 0);
    d.add(2, 30, 50, false);
    d.prepare(0);
    for (auto& g : d.individual.cut_direction) g = 1;
    d.decode();
    ASSERT_EQ(d.individual.number_of_pieces, 2);
    // A pair of 30 x 50 pieces is 50 wide; sheet widths 50, 60 minus 5 and 5, and 60 minus 10 all
    // leave 50 usable, so direction 0 replaces the gene, while 60 minus 5 leaves 55 and the gene
    // of 1 stays. The trace value packs the case, for example 6005 for the last one.
    EXPECT_EQ(d.individual.cut_direction[0], c.direction);
    // The first piece starts at the top trim on the y axis, which is 0, 5, 0 and 0 in the four
    // cases.
    EXPECT_EQ(d.pieces[0].y1, c.top);
  }
}

TEST(BlockDecoder, ACutLengthLimitBelowTwoPiecesKeepsOnePerRow) {
  // Laid length 40 with kerf 2: 42 exceeds the limit of 41, 40 does not, so each block
  // holds one piece; without the limit the three go in one block. Each block writes the
  // direction gene of its first part only.
  for (int32_t limit : {41, 132}) {
    SCOPED_TRACE(limit);
    // Three 40 x 40 parts with kerf 2 take 3 x 40 + 2 x 2 = 124 of the 130 length; the limit 132
    // is what the constructor sets anyway, so it is the unlimited case.
    t_decoding d(130, 40, 2);
    d.parameters.maximal_cut_length = limit;
    d.add(3, 40, 40, false);
    d.prepare(1);
    for (auto& g : d.individual.cut_direction) g = 1;
    d.decode();
    ASSERT_EQ(d.individual.number_of_pieces, 3);
    EXPECT_EQ(d.individual.cut_direction[0], 0);
    EXPECT_EQ(d.individual.cut_direction[1], limit == 41 ? 0 : 1);
    EXPECT_EQ(d.individual.cut_direction[2], limit == 41 ? 0 : 1);
  }
}

TEST(BlockDecoder, HugeSheetsAndTinyPartsCountInSixtyFourBits) {
  // The sheet area is 4e18, far beyond 32 bits though within 64, and the four 1 x 1 parts must all
  // still be placed.
  t_decoding d(2000000000, 2000000000, 0);
  d.add(4, 1, 1, false);
  d.prepare(1);
  d.decode();
  EXPECT_EQ(d.individual.number_of_pieces, 4);
}

TEST(BlockDecoder, PartsWithoutExtentStayUnplaced) {
  // A part of 0 x 0 and one with width -5, even turnable, stay at -1 while the 20 x 20 part is
  // placed with 0.
  t_decoding d(100, 50, 0);
  d.add(1, 0, 0, false);
  d.add(1, 10, -5, true);
  d.add(1, 20, 20, false);
  d.prepare(1);
  d.decode();
  EXPECT_EQ(d.individual.placed[0], -1);
  EXPECT_EQ(d.individual.placed[1], -1);
  EXPECT_EQ(d.individual.placed[2], 0);
}

// Text appended to failure messages: the sheet and limits, then every piece, every cut with its
// thickness, and every free rectangle with its four cut references and index.
std::string dump(const t_decoding& d) {
  std::ostringstream out;
  out << "\nsheet " << d.sheet.length << "x" << d.sheet.width << " kerf "
      << d.parameters.cutter_thickness << " limit " << d.parameters.maximal_cut_length << "\n";
  for (int32_t i = 0; i < d.individual.number_of_pieces; i++) {
    const t_rect_piece& p = d.pieces[i];
    out << "piece " << i << " " << p.x1 << "," << p.y1 << " " << p.x2 << "," << p.y2 << "\n";
  }
  for (int32_t i = 0; i < d.individual.number_of_cuts; i++) {
    const t_rect_cut& c = d.cuts[i];
    out << "cut " << i << " " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " t"
        << c.thickness << "\n";
  }
  for (int32_t i = 0; i < d.individual.number_of_wastes; i++) {
    const t_rect_waste& w = d.wastes[i];
    out << "waste " << i << " " << w.x1 << "," << w.y1 << " " << w.x2 << "," << w.y2 << " refs "
        << w.top_cut << " " << w.left_cut << " " << w.bottom_cut << " " << w.right_cut << " index "
        << w.index << "\n";
  }
  return out.str();
}

// Intervals are half-open, so touching edges such as 0 to 30 and 30 to 60 do not overlap.
bool overlaps(int32_t a1, int32_t a2, int32_t b1, int32_t b2) { return a1 < b2 && b1 < a2; }

// After decoding: free rectangles on the sheet and clear of pieces, pieces apart, every
// cut reference inside the cut list and every cut clear of every piece.
void check_layout(const t_decoding& d) {
  const t_block_individual& b = d.individual;
  for (int32_t i = 0; i < b.number_of_pieces; i++) {
    const t_rect_piece& p = d.pieces[i];
    ASSERT_GE(p.x1, 0);
    ASSERT_GE(p.y1, 0);
    ASSERT_LE(p.x2, d.sheet.length);
    ASSERT_LE(p.y2, d.sheet.width);
    for (int32_t j = i + 1; j < b.number_of_pieces; j++) {
      const t_rect_piece& q = d.pieces[j];
      ASSERT_FALSE(overlaps(p.x1, p.x2, q.x1, q.x2) && overlaps(p.y1, p.y2, q.y1, q.y2))
          << "pieces " << i << " and " << j << dump(d);
    }
    for (int32_t k = 0; k < b.number_of_cuts; k++) {
      const t_rect_cut& c = d.cuts[k];
      // A cut without thickness takes no area and cannot cross a piece.
      if (c.thickness <= 0) continue;
      // A vertical cut occupies x1 to x1 plus thickness across its full y span; a horizontal one
      // occupies y1 to y1 plus thickness across its x span.
      const int32_t cx2 = c.is_vertical() ? c.x1 + c.thickness : c.x2;
      const int32_t cy2 = c.is_vertical() ? c.y2 : c.y1 + c.thickness;
      ASSERT_FALSE(overlaps(p.x1, p.x2, c.x1, cx2) && overlaps(p.y1, p.y2, c.y1, cy2))
          << "cut " << k << " crosses piece " << i << dump(d);
    }
  }
  for (int32_t w = 0; w < b.number_of_wastes; w++) {
    const t_rect_waste& r = d.wastes[w];
    // References run from -1, meaning no cut, to number_of_cuts minus 1, and are checked even on
    // rectangles left without area.
    for (int32_t ref : {r.top_cut, r.left_cut, r.bottom_cut, r.right_cut}) {
      ASSERT_GE(ref, -1);
      ASSERT_LT(ref, b.number_of_cuts);
    }
    if (r.length <= 0 || r.width <= 0) continue;
    // Each cut a free rectangle names lies on that side of it, across its whole extent: a
    // reference left pointing at a removed or moved cut names some other cut.
    using t_lies_beside = bool (*)(const t_rect_cut&, const t_rect_waste&);
    const struct {
      int32_t cut;
      const char* side;
      t_lies_beside lies_beside;
    } sides[] = {
        {r.top_cut, "top",
         [](const t_rect_cut& c, const t_rect_waste& e) {
           // The top cut lies at lower y: its far edge, y1 plus thickness, must not pass the
           // rectangle's y1, and it must span the rectangle's whole x range.
           return c.is_horizontal() && c.y1 + c.thickness <= e.y1 && c.x1 <= e.x1 && e.x2 <= c.x2;
         }},
        {r.bottom_cut, "bottom",
         [](const t_rect_cut& c, const t_rect_waste& e) {
           // The bottom cut starts at or beyond y2; kerf is not added, since the cut lies after
           // the rectangle.
           return c.is_horizontal() && c.y1 >= e.y2 && c.x1 <= e.x1 && e.x2 <= c.x2;
         }},
        {r.left_cut, "left",
         [](const t_rect_cut& c, const t_rect_waste& e) {
           return c.is_vertical() && c.x1 + c.thickness <= e.x1 && c.y1 <= e.y1 && e.y2 <= c.y2;
         }},
        {r.right_cut, "right", [](const t_rect_cut& c, const t_rect_waste& e) {
           return c.is_vertical() && c.x1 >= e.x2 && c.y1 <= e.y1 && e.y2 <= c.y2;
         }}};
    for (const auto& s : sides) {
      if (s.cut < 0) continue;
      ASSERT_TRUE(s.lies_beside(d.cuts[s.cut], r)) << s.side << " cut of waste " << w << dump(d);
    }
    ASSERT_GE(r.x1, 0);
    ASSERT_GE(r.y1, 0);
    ASSERT_LE(r.x2, d.sheet.length);
    ASSERT_LE(r.y2, d.sheet.width);
    for (int32_t i = 0; i < b.number_of_pieces; i++) {
      const t_rect_piece& p = d.pieces[i];
      ASSERT_FALSE(overlaps(p.x1, p.x2, r.x1, r.x2) && overlaps(p.y1, p.y2, r.y1, r.y2))
          << "waste " << w << " covers piece " << i << dump(d);
    }
  }
}

// Prepares the decoding with random genes: order, turns, cut directions and twin flag.
// Answers the number of parts.
int32_t prepare_random_genes(t_decoding& d, t_random& random) {
  d.prepare(random.next_bool() ? 1 : 0);
  const int32_t n = static_cast<int32_t>(d.parts.size());
  // Shuffles the identity order set by prepare, back to front, using the seeded generator so each
  // run repeats.
  for (int32_t i = n - 1; i > 0; i--) {
    const int32_t j = random.next_int(0, i);
    std::swap(d.individual.order[i], d.individual.order[j]);
  }
  for (int32_t i = 0; i < n; i++) {
    // A turn is only drawn for parts that allow it, so the genes never ask for a forbidden turn.
    d.individual.rotated[i] = d.parts[i].allow_rotation && random.next_bool();
    d.individual.cut_direction[i] = random.next_bool();
  }
  d.individual.twin = random.next_bool();
  // The runs are recomputed because prepare built them for the identity order without turns.
  d.individual.compute_runs(d.parts.data());
  return n;
}

TEST(BlockDecoder, RandomOrdersKeepPiecesCutsAndFreeRectanglesApart) {
  t_random random;
  random.seed(11);
  // With seed 11 the 1500 runs repeat exactly, so a failing run number from the trace reproduces.
  for (int run = 0; run < 1500; run++) {
    SCOPED_TRACE(run);
    const int32_t kerf = random.next_int(0, 4);
    t_decoding d(random.next_int(200, 1200), random.next_int(200, 900), kerf);
    if (random.next_bool()) {
      d.sheet.trim = t_rect_trim(random.next_int(0, 8), random.next_int(0, 8),
                                 random.next_int(0, 8), random.next_int(0, 8));
    }
    d.parameters.minimal_break_width = random.next_int(0, 5);
    d.parameters.minimal_break_length_2d = random.next_int(0, 5);
    if (random.next_bool()) d.parameters.maximal_cut_length = random.next_int(150, 700);
    const int32_t sizes = random.next_int(1, 6);
    for (int32_t s = 0; s < sizes; s++) {
      d.add(random.next_int(1, 12), random.next_int(10, 250), random.next_int(10, 250),
            random.next_bool());
    }
    const int32_t n = prepare_random_genes(d, random);
    d.decode();
    check_layout(d);
    for (int32_t k = 0; k < d.individual.number_of_cuts; k++) {
      // Levels other than 0, 2 and 3 never appear in any decoded cut.
      ASSERT_TRUE(d.cuts[k].level == 0 || d.cuts[k].level == 2 || d.cuts[k].level == 3);
    }
    int32_t placed = 0;
    // A placed flag of 0 counts a placed part, so the flags must agree with number_of_pieces.
    for (int32_t i = 0; i < n; i++) placed += d.individual.placed[i] == 0;
    ASSERT_EQ(placed, d.individual.number_of_pieces);
  }
}

TEST(BlockDecoder, EveryPlacementLeavesTrueCutReferences) {
  // Parts of different sizes, even turned, each make a block of their own, so decoding the
  // first t parts of an order gives the layout after its t-th placement and join. Few
  // distinct lengths and widths make rectangles line up and join often.
  t_random random;
  random.seed(23);
  for (int run = 0; run < 300; run++) {
    SCOPED_TRACE(run);
    const int32_t kerf = random.next_int(0, 3);
    t_decoding d(random.next_int(300, 900), random.next_int(200, 700), kerf);
    if (random.next_int(0, 3) == 0) {
      d.sheet.trim = t_rect_trim(random.next_int(0, 6), random.next_int(0, 6),
                                 random.next_int(0, 6), random.next_int(0, 6));
    }
    const int32_t lengths[] = {random.next_int(40, 200), random.next_int(40, 200),
                               random.next_int(40, 200)};
    const int32_t widths[] = {random.next_int(30, 150), random.next_int(30, 150)};
    for (int32_t l : lengths) {
      for (int32_t w : widths) {
        // A size already present, even turned, is skipped, so no two parts match and each forms
        // its own block.
        bool known = false;
        for (const t_rect_part& p : d.parts) {
          known = known || (p.length == l && p.width == w) || (p.length == w && p.width == l);
        }
        if (!known) d.add(1, l, w, random.next_bool());
      }
    }
    const int32_t n = prepare_random_genes(d, random);
    // The genes are copied once because decode writes into the individual, for example its
    // direction genes, and each prefix must start from the same genes.
    const t_block_individual genes = d.individual;
    for (int32_t t = 1; t <= n; t++) {
      d.individual = genes;
      // Limiting number_of_parts to t decodes only the first t parts of the order.
      d.individual.number_of_parts = t;
      d.decode();
      check_layout(d);
    }
  }
}

}  // namespace
