// The one-bar packer on straight pieces: the reachable-length search, first fit, the
// forbidden waste band, candidate selection and the repetition rows.
#include "engines/linear/bar_filler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A snapshot of the filler taken inside the completion callback. A −1 marks a value the callback
// never wrote, and calls counts how often it ran.
struct t_fill_result {
  int calls = 0;
  int placed = -1;
  int repetitions = -1;
  double waste = -1;
  int last_blade_thick = -1;
  std::vector<std::vector<int>> rows;  // filler piece positions, per repetition row
};

// The completion callback: user_data is the filler and context is the result. The rows are copied
// out here because, as fill checks afterwards, get_repetition_piece answers only while the
// callback runs.
void record(void* user_data, void* context) {
  const t_bar_filler& f = *static_cast<t_bar_filler*>(user_data);
  t_fill_result& r = *static_cast<t_fill_result*>(context);
  ++r.calls;
  r.placed = f.get_number_of_placed();
  r.repetitions = f.get_number_of_repetitions();
  r.waste = f.get_waste();
  r.last_blade_thick = f.last_blade_thick;
  r.rows.clear();
  for (int j = 0; j < r.repetitions; ++j) {
    std::vector<int> row;
    for (int k = 0; k < r.placed; ++k) {
      t_bar_piece p;
      // A position without a piece in row j returns false, so each row holds only placed pieces.
      // demand_index is a position into the input lengths, as pattern_lengths reads it back.
      if (f.get_repetition_piece(k, j, &p)) row.push_back(p.demand_index);
    }
    r.rows.push_back(row);
  }
}

// The inputs of one fill, in aggregate order, so that kFills lists them positionally: lengths,
// bar, blade, garbage, reused, max_pieces, table_limit, repeat. 200000 is the filler's own table
// default, as SettersRespectTheRun checks.
struct t_setup {
  std::vector<int> lengths;
  int bar;
  int blade = 0;
  int garbage = 0;
  int reused = 0;
  int max_pieces = 0;
  int table_limit = 200000;
  bool repeat = false;
};

// A fresh filler on each call keeps the cases independent. The filler is passed as its own
// user_data so that record can read it.
t_fill_result fill(const t_setup& s) {
  t_bar_filler f;
  f.set_number_of_pieces(static_cast<int>(s.lengths.size()));
  for (size_t i = 0; i < s.lengths.size(); ++i) {
    f.piece_array()[i].length = s.lengths[i];
    f.piece_array()[i].index = static_cast<int>(i);
  }
  f.bar_length = s.bar;
  f.cut.blade = s.blade;
  f.cut.max_garbage_waste = s.garbage;
  f.cut.min_reused_waste = s.reused;
  f.cut.max_pieces = s.max_pieces;
  f.set_max_table_length(s.table_limit);
  f.repeat_pattern = s.repeat;
  t_fill_result r;
  f.set_callbacks(&f, nullptr, record, &r);
  f.run();
  // One run must end in exactly one callback, even when nothing is placed.
  EXPECT_EQ(r.calls, 1);
  t_bar_piece p;
  EXPECT_FALSE(f.get_repetition_piece(0, 0, &p)) << "the rows live only in the callback";
  return r;
}

// Maps the first row's positions back to lengths in cutting order; the result is empty when no row
// was reported.
std::vector<int> pattern_lengths(const t_fill_result& r, const t_setup& s) {
  std::vector<int> lengths;
  if (!r.rows.empty())
    for (int position : r.rows[0]) lengths.push_back(s.lengths[position]);
  return lengths;
}

struct t_case {
  const char* why;
  t_setup setup;
  std::vector<int> pattern;  // piece lengths in cutting order
  double waste;
  int last_blade_thick;
};

// Some traces: with kerf 5, 400 + 5 + 300 + 5 = 710 and a third piece no longer fits, leaving 290
// with a closing kerf. With the band (20, 150), 400 + 500 leaves 100, which is forbidden, so 500
// alone wins. The first-fit band case places 500 + 380, sees a rest of 120 in (50, 200), and takes
// the 380 off. In the flush case, 495 + 5 + 500 ends exactly at 1000, so no closing kerf is cut.
// In the large bar, 30M + 50M fit, but neither 40M nor 30M fits after them, leaving 20M.
const t_case kFills[] = {
    {"reachable length fills the bar exactly", {{300, 300, 400}, 1000}, {400, 300, 300}, 0, 0},
    {"kerf between pieces and a closing kerf", {{300, 300, 400}, 1000, 5}, {400, 300}, 290, 5},
    {"a rest in the forbidden band is avoided", {{400, 500}, 1000, 0, 20, 150}, {500}, 500, 0},
    {"a bar above the table limit is filled by first fit",
     {{300, 300, 400}, 1000, 5, 0, 0, 0, 500},
     {300, 300},
     390,
     5},
    {"too many pieces for the maximum: first fit refills",
     {{300, 300, 400}, 1000, 0, 0, 0, 2},
     {300, 300},
     400,
     0},
    {"first fit takes the last piece off a rest in the band",
     {{500, 380}, 1000, 0, 50, 200, 0, 0},
     {500},
     500,
     0},
    {"first fit: a piece ending flush takes no kerf",
     {{495, 500}, 1000, 5, 0, 0, 0, 0},
     {495, 500},
     0,
     0},
    {"reachable length: a piece ending flush takes no kerf",
     {{495, 500}, 1000, 5},
     {500, 495},
     0,
     0},
    {"first fit: a rest as long as the shortest piece still takes it",
     {{600, 300, 350, 100}, 1000, 0, 0, 0, 0, 500},
     {600, 300, 100},
     0,
     0},
    {"pieces without length are never cut", {{0, 0, 500}, 1000}, {500}, 500, 0},
    {"a bar past the fixed table bound falls back to first fit",
     {{30000000, 50000000, 40000000, 30000000}, 100000000, 0, 0, 0, 0, 1000000000},
     {30000000, 50000000},
     20000000,
     0},
};

}  // namespace

TEST(BarFiller, FillsOneBar) {
  for (const t_case& c : kFills) {
    SCOPED_TRACE(c.why);
    const t_fill_result r = fill(c.setup);
    EXPECT_EQ(pattern_lengths(r, c.setup), c.pattern);
    EXPECT_EQ(r.placed, static_cast<int>(c.pattern.size()));
    EXPECT_DOUBLE_EQ(r.waste, c.waste);
    EXPECT_EQ(r.last_blade_thick, c.last_blade_thick);
  }
}

// Only three pieces of 300 fit into 1000, and the row uses positions 0 to 2, so only the first
// three equal copies are offered. The row is sorted because cutting order is not part of this
// check.
TEST(BarFiller, OnlyAsManyIdenticalPiecesAsFitAreOffered) {
  t_setup s{{300, 300, 300, 300, 300, 300, 300, 300, 300, 300}, 1000};
  const t_fill_result r = fill(s);
  ASSERT_EQ(r.rows.size(), 1u);
  std::vector<int> used = r.rows[0];
  std::sort(used.begin(), used.end());
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(r.waste, 100);
}

// With the repeat search on, the pattern 400 + 600 is laid again on the remaining equal pieces.
// Each row takes the next unused 400 and 600 in position order, which gives three rows.
TEST(BarFiller, RepetitionRowsTakeTheRemainingEqualPieces) {
  t_setup s{{600, 600, 600, 400, 400, 400}, 1000};
  s.repeat = true;
  const t_fill_result r = fill(s);
  EXPECT_EQ(pattern_lengths(r, s), (std::vector<int>{400, 600}));
  ASSERT_EQ(r.repetitions, 3);
  EXPECT_EQ(r.rows[0], (std::vector<int>{3, 0}));
  EXPECT_EQ(r.rows[1], (std::vector<int>{4, 1}));
  EXPECT_EQ(r.rows[2], (std::vector<int>{5, 2}));
}

TEST(BarFiller, WithoutRepetitionSearchThereIsOneRow) {
  t_setup s{{600, 600, 400}, 1000};
  const t_fill_result r = fill(s);
  EXPECT_EQ(r.repetitions, 1);
  s.repeat = true;
  EXPECT_EQ(fill(s).repetitions, 1) << "no second 400 for a second row";
}

// A piece longer than the bar places nothing, yet the callback still runs, and under repeat it
// reports zero rows.
TEST(BarFiller, NoCandidateStillCallsBack) {
  t_setup s{{300}, 200};
  const t_fill_result r = fill(s);
  EXPECT_EQ(r.placed, 0);
  s.repeat = true;
  EXPECT_EQ(fill(s).repetitions, 0);
}

TEST(BarFiller, TablesAreReusedForTheSameBarLength) {
  // The second fill on the same bar length resets only the positions the first touched;
  // it must still see the same reachable lengths as a fresh filler.
  t_bar_filler f;
  t_fill_result r;
  f.set_callbacks(&f, nullptr, record, &r);
  f.bar_length = 1000;
  // The first set fills 1000 exactly. The second must find 450 + 350 = 800 and must not see a
  // length that was only reachable with the first set.
  for (const std::vector<int>& lengths :
       {std::vector<int>{300, 300, 400}, std::vector<int>{450, 350, 250}}) {
    f.set_number_of_pieces(static_cast<int>(lengths.size()));
    for (size_t i = 0; i < lengths.size(); ++i) f.piece_array()[i].length = lengths[i];
    f.run();
  }
  EXPECT_EQ(r.placed, 2);
  EXPECT_EQ(r.waste, 200) << "450 + 350 is the best of 450, 350, 250";
}

TEST(BarFiller, StorageKeptFromEarlierBarsGivesTheFillOfAFreshFiller) {
  // Pieces and working arrays outlive a bar; fewer pieces, then more, must not see what
  // the earlier bars left there.
  const t_setup kBars[] = {
      {{300, 300, 300, 400, 400, 250, 250, 250}, 1000, 5},
      {{450, 350}, 1000, 5, 0, 0, 0, 0, true},
      {{500, 380, 120, 120, 700, 90, 90, 90, 90, 60}, 1000, 3, 0, 0, 0, 500},
      {{600, 600, 600, 400, 400, 400}, 1000, 0, 0, 0, 0, 200000, true},
  };
  t_bar_filler f;
  t_fill_result kept;
  f.set_callbacks(&f, nullptr, record, &kept);
  for (const t_setup& s : kBars) {
    SCOPED_TRACE(s.lengths.size());
    // pieces_to_write hands back the kept storage. Each entry is reset to a default piece first,
    // so any difference from a fresh fill must come from the filler's working arrays.
    t_demand_piece* pieces = f.pieces_to_write(static_cast<int>(s.lengths.size()));
    ASSERT_NE(pieces, nullptr);
    for (size_t i = 0; i < s.lengths.size(); ++i) {
      pieces[i] = t_demand_piece();
      pieces[i].length = s.lengths[i];
      pieces[i].index = static_cast<int>(i);
    }
    f.bar_length = s.bar;
    f.cut.blade = s.blade;
    f.set_max_table_length(s.table_limit);
    f.repeat_pattern = s.repeat;
    f.run();
    // A fresh filler on the same setup gives the reference result.
    const t_fill_result fresh = fill(s);
    EXPECT_EQ(kept.rows, fresh.rows);
    EXPECT_EQ(kept.waste, fresh.waste);
    EXPECT_EQ(kept.last_blade_thick, fresh.last_blade_thick);
  }
}

// report_last_fill runs the callback a second time with the last fill as a single row, even after
// a run with the repeat search. That row too is readable only inside the callback.
TEST(BarFiller, TheLastFillIsReportedAgainAsOneRow) {
  for (bool repeat : {false, true}) {
    SCOPED_TRACE(repeat);
    t_setup s{{600, 600, 600, 400, 400, 400}, 1000, 5};
    s.repeat = repeat;
    const t_fill_result first = fill(s);
    t_bar_filler f;
    f.set_number_of_pieces(static_cast<int>(s.lengths.size()));
    for (size_t i = 0; i < s.lengths.size(); ++i) f.piece_array()[i].length = s.lengths[i];
    f.bar_length = s.bar;
    f.cut.blade = s.blade;
    f.repeat_pattern = s.repeat;
    t_fill_result again;
    f.set_callbacks(&f, nullptr, record, &again);
    f.run();
    f.report_last_fill(record);
    EXPECT_EQ(again.calls, 2);
    ASSERT_EQ(again.rows.size(), 1u) << "one row, as a run without the repetition search";
    EXPECT_EQ(again.rows[0], first.rows[0]);
    EXPECT_EQ(again.waste, first.waste);
    EXPECT_EQ(again.last_blade_thick, first.last_blade_thick);
    t_bar_piece p;
    EXPECT_FALSE(f.get_repetition_piece(0, 0, &p)) << "the row lives only in the callback";
  }
}

// set_piece ignores an index past the count and an angle of 190, so piece 1 keeps length 0.
// get_piece fails for an index past the count.
TEST(BarFiller, SettersRespectTheRun) {
  t_bar_filler f;
  f.set_number_of_pieces(2);
  f.set_piece(0, 500, 45, 135);
  f.set_piece(1, 500, 190, 90);  // angle out of range: ignored
  f.set_piece(2, 500, 90, 90);   // index out of range: ignored
  int length = -1;
  double a1 = 0, a2 = 0;
  ASSERT_TRUE(f.get_piece(0, &length, &a1, &a2));
  EXPECT_EQ(length, 500);
  EXPECT_EQ(a2, 135);
  ASSERT_TRUE(f.get_piece(1, &length, &a1, &a2));
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(f.get_piece(2, &length, &a1, &a2));
  f.set_angled_last_cut(1);
  EXPECT_EQ(f.get_angled_last_cut(), 1);
  EXPECT_EQ(f.get_max_table_length(), 200000);
  EXPECT_EQ(f.get_number_of_pieces(), 2);
  f.set_number_of_pieces(0);
  EXPECT_EQ(f.get_number_of_pieces(), 0);
}

// Called inside the callback, remove_first_repetitions(2) drops the first two rows. Of six pieces
// in three rows of two, two pieces and one row remain.
TEST(BarFiller, RemoveFirstRepetitionsKeepsTheLaterRows) {
  t_bar_filler f;
  struct t_ctx {
    int kept_pieces = -1;
    int rows_left = -1;
  } ctx;
  f.set_number_of_pieces(6);
  for (int i = 0; i < 6; ++i) f.piece_array()[i].length = i < 3 ? 600 : 400;
  f.bar_length = 1000;
  f.repeat_pattern = 1;
  f.set_callbacks(
      &f, nullptr,
      [](void* u, void* c) {
        t_bar_filler& filler = *static_cast<t_bar_filler*>(u);
        t_ctx& k = *static_cast<t_ctx*>(c);
        filler.remove_first_repetitions(2);
        k.kept_pieces = filler.get_number_of_pieces();
        k.rows_left = filler.get_number_of_repetitions();
      },
      &ctx);
  f.run();
  EXPECT_EQ(ctx.kept_pieces, 2);
  EXPECT_EQ(ctx.rows_left, 1);
}
