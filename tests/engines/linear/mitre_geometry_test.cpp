// Mitre-cut geometry: the joins of angled pieces, the eight fill rules, the randomised
// order search and the cut positions of a finished bar.
#include "engines/linear/mitre_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/tolerance.h"
#include "engines/linear/bar_filler.h"

namespace {

// Builds a demand piece from a length and its two end angles; the tests pass 90 for a square end
// and measure overlaps with k_pi / 180, so the angles are in degrees.
t_demand_piece angled(int length, double a1, double a2) {
  t_demand_piece p;
  p.length = length;
  p.angle1 = a1;
  p.angle2 = a2;
  return p;
}

// Writes the three rotation flags in Ox, Oy, Oz order, so "010" means turned about Oy only; each
// flag must be 0 or 1 for '0' + flag to be a digit.
std::string flags_of(const t_bar_piece& p) {
  return std::string() + char('0' + p.rotated_ox) + char('0' + p.rotated_oy) +
         char('0' + p.rotated_oz);
}

// Everything one fill_bar call reports: the count kept, each kept piece's flags and demand index
// in bar order, the end position reached and the summed part length.
struct t_fill_outcome {
  int kept = 0;
  std::vector<std::string> flags;
  std::vector<int> order;
  double end = 0;
  int64_t part = 0;
};

// Fills one bar with the pieces in exactly the given order, through an identity permutation, so
// each test fixes the sequence instead of leaving it to a search; a nonzero reverse_first asks for
// the first piece to be turned.
t_fill_outcome fill_in_order(t_bar_filler& f, const std::vector<t_demand_piece>& pieces,
                             unsigned char reverse_first = 0) {
  t_fill_order record;
  // The record is sized to the piece count before the permutation is written into it.
  record.allocate(static_cast<int>(pieces.size()));
  identity_permutation(record);
  record.reverse_first = reverse_first;
  // One slot per piece, so there is room even if every piece is kept; only the first out.kept
  // slots are read back.
  std::vector<t_bar_piece> turns(pieces.size());
  t_fill_outcome out;
  f.fill_bar(static_cast<int>(pieces.size()), pieces.data(), record, &out.kept, turns.data());
  for (int i = 0; i < out.kept; ++i) {
    out.flags.push_back(flags_of(turns[i]));
    out.order.push_back(turns[i].demand_index);
  }
  // The end counts gaps and nesting, while the part length counts only the pieces' own lengths:
  // two square 1000s with a gap of 2 give end 2002 and part 2000.
  out.end = record.end_position;
  out.part = record.part_length;
  return out;
}

// Reads a three-character mask in Ox, Oy, Oz order; any character other than '1' forbids that
// turn.
void allow(t_bar_filler& f, const char* xyz) {
  f.cut.ox_allowed = xyz[0] == '1';
  f.cut.oy_allowed = xyz[1] == '1';
  f.cut.oz_allowed = xyz[2] == '1';
}

// kT80 is about 1.763 and kT60 about 5.774, so the rule table expects ends near 2000.237 and
// 1996.226.
const double kT80 = 10 / std::tan(80 * k_pi / 180);  // overlap at 80 degrees, width 10
const double kT60 = 10 / std::tan(60 * k_pi / 180);

// One two-piece fill: the allowed turns, both pieces, whether the first is turned, the flags each
// piece should get and the end position the pair should reach.
struct t_rule_case {
  const char* allowed;  // Ox Oy Oz
  t_demand_piece first, second;
  unsigned char reverse_first;
  const char* first_flags;
  const char* second_flags;
  double end;
};

// Width 10, blade 0, space between cuts 2, pieces of 1000 on a bar of 3000.
const t_rule_case kRules[] = {
    // Square cuts do not nest: (45, 60) then (45, 100) meet at 60 and 45.
    {"000", angled(1000, 45, 60), angled(1000, 45, 100), 0, "000", "000", 2002},
    // Oy offers 80 against 60: the same growth, and the sharper first end picks it.
    {"010", angled(1000, 45, 60), angled(1000, 45, 100), 0, "000", "010", 2002},
    // Oz offers 100 against 60: the ends lean together and nest by 10 / tan 80.
    {"001", angled(1000, 45, 60), angled(1000, 45, 100), 0, "000", "001", 2002 - kT80},
    // Ox turns 45 into 135 against 60: always nested, by 10 / tan 60.
    {"100", angled(1000, 45, 60), angled(1000, 45, 100), 0, "000", "100", 2002 - kT60},
    // The first piece turned: it ends at 135; 45 then meets it in parallel, no gap.
    {"010", angled(1000, 45, 60), angled(1000, 45, 100), 1, "010", "000", 1990},
    {"110", angled(1000, 45, 60), angled(1000, 80, 45), 0, "010", "110", 1990},
    {"101", angled(1000, 45, 60), angled(1000, 80, 45), 0, "101", "001", 1990},
    {"011", angled(1000, 45, 60), angled(1000, 80, 45), 0, "010", "001", 1990},
    {"111", angled(1000, 45, 60), angled(1000, 80, 45), 0, "010", "001", 1990},
    // Ends of equal sharpness: only orientation 1, whose turn differs between the rules.
    {"011", angled(1000, 45, 60), angled(1000, 100, 100), 0, "010", "011", 2002 - kT80},
    {"111", angled(1000, 45, 60), angled(1000, 100, 100), 0, "010", "100", 2002 - kT80},
    // The first piece of (60, 120): Ox+Oy turns it (<=), all three do not (<).
    {"110", angled(1000, 60, 120), angled(1000, 100, 100), 0, "010", "100", 2002 - kT80},
    {"111", angled(1000, 60, 120), angled(1000, 100, 100), 0, "000", "100", 2002 - kT80},
};

}  // namespace

// Each case gets a fresh filler so no setting carries over from the case before; the part length
// stays 2000 throughout because turns and nesting move the ends, not the lengths.
TEST(MitreGeometry, EightFillRules) {
  for (const t_rule_case& c : kRules) {
    SCOPED_TRACE(::testing::Message() << "allowed " << c.allowed << ", second (" << c.second.angle1
                                      << ", " << c.second.angle2 << ")");
    t_bar_filler f;
    allow(f, c.allowed);
    f.bar_length = 3000;
    f.cut.width = 10;
    f.cut.space_between_cuts = 2;
    const t_fill_outcome out = fill_in_order(f, {c.first, c.second}, c.reverse_first);
    // ASSERT ends the case here, so flags[0] and flags[1] are read only when both pieces were
    // kept.
    ASSERT_EQ(out.kept, 2);
    EXPECT_EQ(out.flags[0], c.first_flags);
    EXPECT_EQ(out.flags[1], c.second_flags);
    EXPECT_NEAR(out.end, c.end, 1e-9);
    EXPECT_EQ(out.part, 2000);
  }
}

TEST(MitreGeometry, JoinsOfTheWorkedExamples) {
  t_bar_filler f;
  allow(f, "000");
  f.bar_length = 3000;
  f.cut.width = 50;
  f.cut.space_between_cuts = 3;
  // 45 against 45 does not nest: the full length plus the gap.
  EXPECT_DOUBLE_EQ(fill_in_order(f, {angled(1000, 45, 45), angled(1000, 45, 45)}).end, 2003);
  // 45 against 135 nests by 50 / tan 45 and the cuts are parallel.
  EXPECT_NEAR(fill_in_order(f, {angled(1000, 45, 135), angled(1000, 45, 45)}).end, 1950, 1e-9);

  allow(f, "001");
  const t_fill_outcome tie = fill_in_order(f, {angled(1000, 45, 45), angled(1000, 45, 45)});
  EXPECT_EQ(tie.flags[1], "000") << "equal growth and equal ends: orientation 1";

  // With every turn allowed, the 45 start already nests against the 135 end, so neither piece is
  // turned: 2000 minus 10 / tan 45 = 10 gives 1990, and parallel cuts add no gap of 2.
  allow(f, "111");
  f.cut.width = 10;
  f.cut.space_between_cuts = 2;
  const t_fill_outcome unturned = fill_in_order(f, {angled(1000, 90, 135), angled(1000, 45, 60)});
  EXPECT_EQ(unturned.flags[0], "000");
  EXPECT_EQ(unturned.flags[1], "000") << "45 already leans against 135";
  EXPECT_NEAR(unturned.end, 1990, 1e-9);

  // A square 90 end meets a 60 end, and the 120 start is parallel to that 60 end, so the only loss
  // is a blade of 4 cut 30 degrees off square, 4 / cos 30, about 4.619 along the bar.
  allow(f, "000");
  f.cut.width = 0;
  f.cut.blade = 4;
  f.cut.space_between_cuts = 0;
  const t_fill_outcome kerf = fill_in_order(f, {angled(1000, 90, 60), angled(1000, 120, 90)});
  EXPECT_NEAR(kerf.end - 2000, 4 / std::cos(30 * k_pi / 180), 1e-9);
  EXPECT_NEAR(kerf.end - 2000, 4.6188, 1e-4);
}

// The rest of 50 lies between the garbage limit 10 and the reuse minimum 100, so a bar ending
// there is refused.
TEST(MitreGeometry, WasteLimitsKeepOnlyPrefixesWithAnAllowedRest) {
  t_bar_filler f;
  f.bar_length = 1000;
  f.cut.max_garbage_waste = 10;
  f.cut.min_reused_waste = 100;
  EXPECT_EQ(fill_in_order(f, {angled(950, 45, 90)}).kept, 0) << "rest 50 lies in the band";
  // 500 leaves 500 (allowed), 500 + 450 leaves 50 (not): the first prefix is kept.
  const t_fill_outcome two = fill_in_order(f, {angled(500, 90, 90), angled(450, 90, 90)});
  EXPECT_EQ(two.kept, 1);
  EXPECT_EQ(two.part, 500);
}

// Three pieces of 100 would fit a bar of 5000 many times over, so only max_pieces can hold the
// count to 2.
TEST(MitreGeometry, MaxPiecesSkipsLaterPieces) {
  t_bar_filler f;
  f.bar_length = 5000;
  f.cut.max_pieces = 2;
  EXPECT_EQ(fill_in_order(f, {angled(100, 45, 45), angled(100, 45, 45), angled(100, 45, 45)}).kept,
            2);
}

// The sharpest angle is the smallest of each end angle and its supplement: (100, 70) gives min(80,
// 70) = 70 and (90, 170) gives min(90, 10) = 10. mitre_loss is width / tan of that angle, 50 / tan
// 45 = 50, and 0 for square ends.
TEST(MitreGeometry, LossSharpestAngleAndRotations) {
  EXPECT_NEAR(mitre_loss(angled(1, 45, 90), 50, 1e-6), 50, 1e-9);
  EXPECT_EQ(mitre_loss(angled(1, 90, 90), 50, 1e-6), 0);
  EXPECT_EQ(sharpest_angle(angled(1, 100, 70), 1e-5), 70);
  EXPECT_EQ(sharpest_angle(angled(1, 30, 150), 1e-5), 30);
  EXPECT_EQ(sharpest_angle(angled(1, 90, 170), 1e-5), 10);
  const t_demand_piece p = angled(1, 30, 100);
  // For (30, 100): Ox supplements the right end (180 - 100 = 80), Oy brings the supplemented left
  // end to the right (180 - 30 = 150), and Oz brings the left end over unchanged (30).
  EXPECT_EQ(right_angle_after_rotations(0, 0, 0, p), 100);
  EXPECT_EQ(right_angle_after_rotations(1, 0, 0, p), 80);
  EXPECT_EQ(right_angle_after_rotations(0, 1, 0, p), 150);
  EXPECT_EQ(right_angle_after_rotations(0, 0, 1, p), 30);
  // Two turns act as the third.
  EXPECT_EQ(left_angle_after(0, 1, 1, p), left_angle_after(1, 0, 0, p));
  EXPECT_EQ(left_angle_after(1, 0, 1, p), left_angle_after(0, 1, 0, p));
  EXPECT_EQ(left_angle_after(1, 1, 0, p), left_angle_after(0, 0, 1, p));
}

// With a bar of 1000, an end at 900 and a blade of 5, a square closing cut leaves 1000 - 900 - 5 =
// 95, and "without" is 1000 - 880 = 120. Closing on the 45 end widens the kerf to 5 / cos 45,
// about 7.07, giving about 92.93.
TEST(MitreGeometry, RemainingFreeLengthWithAStraightOrAnAngledClosingCut) {
  t_fill_order record;
  record.end_position = 900;
  record.effective_length = 880;
  t_bar_piece turn;
  const t_demand_piece last = angled(100, 90, 45);
  double without = 0;
  EXPECT_DOUBLE_EQ(remaining_free_length(0, 1000, 5, record, &turn, 1, &last, &without), 95);
  EXPECT_DOUBLE_EQ(without, 120);
  EXPECT_NEAR(remaining_free_length(1, 1000, 5, record, &turn, 1, &last, nullptr),
              95 + 5 - 5 / std::cos(45 * k_pi / 180), 1e-9);
  // Here 1000 - 999 - 5 would be -4; the result is clamped to 0.
  record.end_position = 999;
  EXPECT_EQ(remaining_free_length(0, 1000, 5, record, &turn, 1, &last, nullptr), 0);
}

// Square pieces with a blade of 5: the second starts at 300 + 5 = 305, and the third ends at 305 +
// 300 + 5 + 400 = 1010. The 200 would start at 1015 and end at 1215, past 1100, so only three are
// laid out.
TEST(MitreGeometry, LayoutOfAFinishedBar) {
  t_bar_filler f;
  f.bar_length = 1100;
  f.cut.blade = 5;
  const std::vector<t_demand_piece> straight = {angled(300, 90, 90), angled(300, 90, 90),
                                                angled(400, 90, 90), angled(200, 90, 90)};
  std::vector<t_bar_piece> turns(4);
  double starts[4], ends[4];
  EXPECT_EQ(f.layout_bar_cuts(4, straight.data(), turns.data(), starts, ends), 3);
  EXPECT_EQ(starts[1], 305);
  EXPECT_EQ(ends[2], 1010);
  EXPECT_EQ(starts[3], 0);
  EXPECT_EQ(ends[3], 0) << "a piece that no longer fits is skipped";

  // A 135 end followed by a 45 start nests by 100 / tan 45 = 100, so the second piece spans 600 to
  // 1300.
  f.cut.blade = 0;
  f.cut.width = 100;
  f.bar_length = 2000;
  const std::vector<t_demand_piece> nested = {angled(700, 90, 135), angled(700, 45, 90)};
  EXPECT_EQ(f.layout_bar_cuts(2, nested.data(), turns.data(), starts, ends), 2);
  EXPECT_NEAR(starts[1], 600, 1e-9);
  EXPECT_NEAR(ends[1], 1300, 1e-9);
}

namespace {

// Counts search passes and holds the pass count at which the search is stopped.
struct t_search_log {
  int passes = 0;
  int stop_after = 0;
};

// Calls stop once the count reaches stop_after; with stop_after 1 the first pass is also the last.
void counting_pass(void* user_data, void* context) {
  t_bar_filler& f = *static_cast<t_bar_filler*>(user_data);
  t_search_log& log = *static_cast<t_search_log*>(context);
  if (++log.passes >= log.stop_after) f.stop();
}

struct t_angled_result {
  int placed = 0;
  std::vector<int> pattern;
  std::vector<std::string> flags;
};

// The context is the two-slot array built in search, and slot 1 holds the result. Each call
// overwrites the result with repetition 0 of the current placement, so the result holds the last
// pattern reported.
void record_pattern(void* user_data, void* context) {
  const t_bar_filler& f = *static_cast<t_bar_filler*>(user_data);
  t_angled_result& r = *static_cast<t_angled_result*>(static_cast<void**>(context)[1]);
  r.placed = f.get_number_of_placed();
  r.pattern.clear();
  r.flags.clear();
  for (int k = 0; k < r.placed; ++k) {
    t_bar_piece p;
    f.get_repetition_piece(k, 0, &p);
    r.pattern.push_back(p.demand_index);
    r.flags.push_back(flags_of(p));
  }
}

// The search's pass callback and the result share one context: both slots are filled.
void pass_through(void* user_data, void* context) {
  // Slot 0 is the log, and it is the only slot counting_pass is given.
  counting_pass(user_data, static_cast<void**>(context)[0]);
}

// Each call builds its own filler from the seed, with no turns and a profile width of 100, so two
// calls with the same seed and pieces can be compared.
t_angled_result search(const std::vector<t_demand_piece>& pieces, int seed, int stop_after,
                       int* passes) {
  t_bar_filler f;
  allow(f, "000");
  f.bar_length = 2000;
  f.cut.width = 100;
  f.seed = seed;
  f.repeat_pattern = 0;
  f.set_number_of_pieces(static_cast<int>(pieces.size()));
  // piece_array is written only after set_number_of_pieces has sized it.
  for (size_t i = 0; i < pieces.size(); ++i) f.piece_array()[i] = pieces[i];
  t_search_log log;
  log.stop_after = stop_after;
  t_angled_result result;
  // The log and the result live on this function's stack for the whole of run(), where both
  // callbacks use them.
  void* both[2] = {&log, &result};
  f.set_callbacks(&f, pass_through, record_pattern, both);
  f.run();
  *passes = log.passes;
  return result;
}

}  // namespace

// Nesting the 135 end against the 45 start saves 100 / tan 45 = 100, so that pair takes 1300; the
// square 700 then fills the 2000 bar exactly.
TEST(AngledSearch, FindsTheOrderInWhichTheMitresNest) {
  // In the given order the third piece does not fit; only with the 135 end followed by
  // the 45 end do all three fit (700 + 600 + 700 = 2000).
  const std::vector<t_demand_piece> pieces = {angled(700, 90, 135), angled(700, 90, 90),
                                              angled(700, 45, 90)};
  int passes = 0;
  const t_angled_result r = search(pieces, 3, 10, &passes);
  EXPECT_EQ(r.placed, 3);
  EXPECT_EQ(passes, 10) << "the pass callback alone ends the search";
  const t_angled_result again = search(pieces, 3, 10, &passes);
  EXPECT_EQ(again.pattern, r.pattern) << "the same seed gives the same pattern";
}

// Two 500s nest to 900 on a bar of 2000, and a single pass already finds that order.
TEST(AngledSearch, StoppingAtTheFirstPassTriesOnlyTheFirstEightOrders) {
  const std::vector<t_demand_piece> pieces = {angled(500, 90, 135), angled(500, 45, 90)};
  int passes = 0;
  const t_angled_result r = search(pieces, 0, 1, &passes);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(r.placed, 2);
}
