// Both strip decoders on seeded random sheets, parameters and individuals: every layout
// stays within the search's capacities (pieces c, cuts 3c + 2, wastes 4c + 4), on the
// sheet and out of its trims, without overlaps or cuts through pieces, and with cuts
// whose levels of equal parity run in one direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engines/rectangular/part_block_shuffle.h"
#include "engines/rectangular/rect_random.h"
#include "strip_test_support.h"

namespace {

// Tells whether a cut runs through a piece's interior. Along the cut, the two spans must properly
// overlap, so a cut that only reaches a piece's end does not count. Across the cut, a cut with
// thickness fills the band from its position to position plus thickness, and it crosses when that
// band meets the piece at all. Example: a horizontal cut at y 17 of thickness 3 against a piece
// from y 20 to 40 gives 17 < 40 but 20 > 20 is false, so it only touches the piece.
bool cut_crosses_piece(const t_rect_cut& c, const t_rect_piece& p) {
  if (c.is_horizontal()) {
    if (!(c.x1 < p.x2 && c.x2 > p.x1)) return false;
    if (c.thickness > 0) return c.y1 < p.y2 && c.y1 + c.thickness > p.y1;
    // A cut without thickness is a line: it crosses only strictly inside the piece, so a line
    // lying on the piece's edge is allowed.
    return c.y1 > p.y1 && c.y1 < p.y2;
  }
  // The vertical case is the horizontal one with x and y swapped.
  if (!(c.y1 < p.y2 && c.y2 > p.y1)) return false;
  if (c.thickness > 0) return c.x1 < p.x2 && c.x1 + c.thickness > p.x1;
  return c.x1 > p.x1 && c.x1 < p.x2;
}

// Strict comparisons on both axes, so rectangles that share only an edge or a corner do not
// overlap.
bool overlap(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t bx1, int32_t by1,
             int32_t bx2, int32_t by2) {
  return ax1 < bx2 && bx1 < ax2 && ay1 < by2 && by1 < ay2;
}

TEST(StripDecoderRandom, LayoutsStayWithinTheirCapacitiesAndTheSheet) {
  // A fixed seed makes all 1500 rounds repeat exactly, and the trace prints it with any failure.
  const int32_t seed = 20261212;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  t_random random;
  random.seed(seed);
  int32_t layouts = 0, with_margins = 0, most_cuts_per_piece_case = 0;
  for (int32_t round = 0; round < 1500; round++) {
    const bool single = random.next_bool();
    const int32_t length = random.next_int(60, 3000);
    const int32_t width = random.next_int(60, 2000);
    t_strip_decoding d(length, width, random.next_int(0, 6), random.next_int(1, 4));
    SCOPED_TRACE(testing::Message() << "round " << round << (single ? " single" : " strips"));
    t_rect_technical_parameters& p = d.parameters;
    // Multiplying by a 0-or-1 draw makes each break zero in many rounds rather than only when the
    // second draw is zero.
    p.minimal_break_length_2d = random.next_int(0, 1) * random.next_int(0, 10);
    p.minimal_break_width = random.next_int(0, 1) * random.next_int(0, 10);
    p.first_direction_multi_stages = static_cast<uint8_t>(random.next_int(0, 2));
    p.only_pieces_of_the_same_size_in_a_strip = random.next_bool() ? 1 : 0;
    p.size_tolerance = random.next_int(0, 5);
    p.single_piece_strips = single ? 1 : 0;
    // Three cut-limit modes: effectively unlimited, the fixture's default, or a random limit that
    // may be shorter than the sheet.
    switch (random.next_int(0, 2)) {
      case 0:
        p.maximal_cut_length = 1 << 30;
        break;
      case 1:
        break;  // the longer side plus kerf, as the fixture sets it
      default:
        p.maximal_cut_length = random.next_int(40, 3000);
        break;
    }
    t_rect_trim& trim = d.sheet.trim;
    // Trims come in about three rounds out of four, and even then each edge's trim may be zero.
    if (random.next_int(0, 3) != 0) {
      trim.top_thick = random.next_int(0, 1) * random.next_int(1, 15);
      trim.left_thick = random.next_int(0, 1) * random.next_int(1, 15);
      trim.bottom_thick = random.next_int(0, 1) * random.next_int(1, 15);
      trim.right_thick = random.next_int(0, 1) * random.next_int(1, 15);
    }
    const int32_t kinds = random.next_int(1, 6);
    for (int32_t k = 0; k < kinds; k++) {
      // About a third of the kinds are small (at most 60 a side); the others may be as large as
      // the sheet and then may not fit at all.
      const int32_t small = random.next_int(0, 2) == 0;
      d.add(random.next_int(1, 12), random.next_int(1, small ? 60 : length),
            random.next_int(1, small ? 60 : width), random.next_bool());
    }
    d.prepare();
    const int32_t n = static_cast<int32_t>(d.parts.size());
    // The order is shuffled by blocks, each part that allows it is turned at random, and only then
    // are the runs computed, so they follow this individual's order and turns.
    shuffle_part_blocks(d.parts.data(), d.individual.order.data(), n, random);
    for (int32_t i = 0; i < n; i++) {
      d.individual.rotated[i] = d.parts[i].allow_rotation && random.next_bool() ? 1 : 0;
    }
    d.individual.twin = random.next_bool() ? 1 : 0;
    d.individual.compute_runs(d.parts.data());
    // Now and then less room than parts, as when the piece estimate is the bound.
    if (random.next_int(0, 3) == 0) d.individual.piece_capacity = random.next_int(1, n);
    // The capacity is read before decoding, so the bounds below hold against the room the decoder
    // was given.
    const int32_t c = d.individual.piece_capacity;
    d.decode(single);
    layouts++;

    const t_strip_individual& x = d.individual;
    ASSERT_LE(x.number_of_pieces, c);
    ASSERT_LE(x.number_of_cuts, 3 * c + 2);
    ASSERT_LE(x.number_of_wastes, 4 * c + 4);
    // The tighter bound that keeps the room checks from ever refusing a block that still
    // has piece room: three cuts a piece and one more, three free rectangles a piece.
    EXPECT_LE(x.number_of_cuts, 3 * x.number_of_pieces + 1);
    EXPECT_LE(x.number_of_wastes, 3 * x.number_of_pieces + 1);
    // Counts layouts that reach the tight cut bound exactly; the count is printed at the end.
    if (x.number_of_cuts == 3 * x.number_of_pieces + 1 && x.number_of_pieces > 0) {
      most_cuts_per_piece_case++;
    }
    if (!trim.is_zero()) with_margins++;
    if (single) {
      EXPECT_EQ(x.last_x, 0);
      EXPECT_EQ(x.last_y, 0);
    }

    const std::vector<t_rect_piece> pieces = d.placed();
    double covered = 0;
    std::vector<int> placed_times(n, 0);
    for (size_t a = 0; a < pieces.size(); a++) {
      const t_rect_piece& q = pieces[a];
      SCOPED_TRACE(a);
      covered += static_cast<double>(q.length) * q.width;
      EXPECT_GE(q.x1, trim.left_thick);
      EXPECT_GE(q.y1, trim.top_thick);
      EXPECT_LE(q.x2, length - trim.right_thick);
      EXPECT_LE(q.y2, width - trim.bottom_thick);
      ASSERT_GE(q.part_index, 0);
      ASSERT_LT(q.part_index, n);
      placed_times[q.part_index]++;
      // A placed part's entry in the placement table reads 0.
      EXPECT_EQ(x.placed[q.part_index], 0);
      const t_rect_part& part = d.parts[q.part_index];
      // A turned piece swaps the part's length and width.
      EXPECT_EQ(q.rotated ? part.width : part.length, q.length);
      EXPECT_EQ(q.rotated ? part.length : part.width, q.width);
      if (q.rotated) {
        EXPECT_TRUE(part.allow_rotation);
      }
      for (size_t b = a + 1; b < pieces.size(); b++) {
        const t_rect_piece& r = pieces[b];
        EXPECT_FALSE(overlap(q.x1, q.y1, q.x2, q.y2, r.x1, r.y1, r.x2, r.y2)) << b;
      }
    }
    for (int32_t i = 0; i < n; i++) EXPECT_LE(placed_times[i], 1);
    // The summed piece areas must match the area the decoder reports as covered.
    EXPECT_NEAR(covered, x.covered_area, 1e-6);
    const uint8_t fd = p.first_direction_multi_stages;
    for (const t_rect_cut& cut : d.made_cuts()) {
      EXPECT_TRUE(cut.is_horizontal() || cut.is_vertical());
      EXPECT_GE(cut.x1, 0);
      EXPECT_GE(cut.y1, 0);
      EXPECT_LE(cut.x2, length);
      EXPECT_LE(cut.y2, width);
      EXPECT_GE(cut.thickness, 0);
      EXPECT_LE(cut.thickness, p.cutter_thickness);
      EXPECT_GE(cut.level, 0);
      // Level plus first direction even means horizontal. Example: with first direction 1 a
      // level-0 cut gives 1, odd, so it must be vertical; direction 2 behaves like 0.
      EXPECT_EQ((cut.level + fd) % 2 == 0, cut.is_horizontal())
          << cut.x1 << "," << cut.y1 << "-" << cut.x2 << "," << cut.y2 << " L" << cut.level;
      for (const t_rect_piece& q : pieces) EXPECT_FALSE(cut_crosses_piece(cut, q));
    }
    for (const t_rect_waste& w : d.live_wastes()) {
      EXPECT_GE(w.x1, 0);
      EXPECT_GE(w.y1, 0);
      EXPECT_LE(w.x2, length);
      EXPECT_LE(w.y2, width);
      for (const t_rect_piece& q : pieces) {
        EXPECT_FALSE(overlap(w.x1, w.y1, w.x2, w.y2, q.x1, q.y1, q.x2, q.y2));
      }
    }
    // The loop stops at the first round with a failure, so that round's traces are the last in the
    // output.
    if (HasFailure()) break;
  }
  EXPECT_EQ(layouts, 1500);
  // More than 500 of the 1500 rounds must have had a trim on some edge.
  EXPECT_GT(with_margins, 500);
  std::printf("strip layouts %d, with trims %d, at three cuts a piece and one %d\n", layouts,
              with_margins, most_cuts_per_piece_case);
}

}  // namespace
