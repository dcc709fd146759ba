// The component's published interface: parameter clamps, demand and repository
// setters, what a run leaves behind, and calls made from inside a run.
#include "engines/linear/linear_component.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "linear_run.h"

namespace {

// One row per setter and value: the value the getter shows on a fresh component, the value passed
// to the setter, and the value the getter must show afterwards.
struct t_int_case {
  const char* name;
  std::function<void(TStrandex&, int)> set;
  std::function<int(const TStrandex&)> get;
  int initial;
  int given;
  int stored;
};

// The getter writes through a pointer, so v starts at -12345; a getter that writes nothing shows
// up as that value instead of passing by chance.
int read(void (TStrandex::*getter)(int*) const, const TStrandex& c) {
  int v = -12345;
  (c.*getter)(&v);
  return v;
}

// Expands to the first three fields of a t_int_case: the setter's name as a string (for the
// trace), a lambda that calls the setter, and a lambda that reads through the getter.
#define PARAM(set_fn, get_fn)          \
#set_fn, [](TStrandex & c,           \
              int v) { c.set_fn(v); }, \
                                    [](const TStrandex& c) { return read(&TStrandex::get_fn, c); }

// The rows pin each setter's rule. OptimizationLevel keeps 1 for 0 and -5, turns 250 into 200 and
// keeps 37. RandomSeed and SpareInt2 keep negatives. OptimizationType takes 2 but gives 0 for 3
// and -1. The rotation flags give 0 for 0x100 and 1 for 7, while SpareFlag stores 2 for 0x102.
// SpareInt starts at 10 and shows 0 after -1, so a negative value is replaced, not ignored.
const t_int_case kIntParameters[] = {
    {PARAM(set_OptimizationLevel, get_OptimizationLevel), 1, 0, 1},
    {PARAM(set_OptimizationLevel, get_OptimizationLevel), 1, -5, 1},
    {PARAM(set_OptimizationLevel, get_OptimizationLevel), 1, 250, 200},
    {PARAM(set_OptimizationLevel, get_OptimizationLevel), 1, 37, 37},
    {PARAM(set_Width, get_Width), 0, -3, 0},
    {PARAM(set_Width, get_Width), 0, 40, 40},
    {PARAM(set_BladeWidth, get_BladeWidth), 0, -1, 0},
    {PARAM(set_BladeWidth, get_BladeWidth), 0, 4, 4},
    {PARAM(set_RandomSeed, get_RandomSeed), 0, -77, -77},
    {PARAM(set_MaxPiecesPerBar, get_MaxPiecesPerBar), 0, -2, 0},
    {PARAM(set_MaxPiecesPerBar, get_MaxPiecesPerBar), 0, 5, 5},
    {PARAM(set_OptimizationType, get_OptimizationType), 0, 2, 2},
    {PARAM(set_OptimizationType, get_OptimizationType), 0, 3, 0},
    {PARAM(set_OptimizationType, get_OptimizationType), 0, -1, 0},
    {PARAM(set_OxRotationAllowed, get_OxRotationAllowed), 1, 0x100, 0},
    {PARAM(set_OyRotationAllowed, get_OyRotationAllowed), 1, 7, 1},
    {PARAM(set_OzRotationAllowed, get_OzRotationAllowed), 1, 0, 0},
    {PARAM(set_CutNotMatchedAngles, get_CutNotMatchedAngles), 0, 1, 1},
    {PARAM(set_CutNotMatchedAngles, get_CutNotMatchedAngles), 0, 2, 0},
    {PARAM(set_MaxGarbageWaste, get_MaxGarbageWaste), 0, -9, 0},
    {PARAM(set_MinReusedWaste, get_MinReusedWaste), 0, 150, 150},
    {PARAM(set_SpareInt, get_SpareInt), 10, -1, 0},
    {PARAM(set_SpareInt2, get_SpareInt2), 0, -8, -8},
    {PARAM(set_SpareFlag, get_SpareFlag), 1, 0x102, 2},
};

}  // namespace

// A new component for each row, so the check of the default never sees an earlier row's set.
TEST(LinearComponent, ParametersStartAtTheirDefaultsAndAreClamped) {
  for (const t_int_case& c : kIntParameters) {
    SCOPED_TRACE(::testing::Message() << c.name << "(" << c.given << ")");
    TStrandex component;
    EXPECT_EQ(c.get(component), c.initial);
    c.set(component, c.given);
    EXPECT_EQ(c.get(component), c.stored);
  }
}

TEST(LinearComponent, SpaceBetweenCutsIsNeverNegative) {
  // 0.0 / 0.0 is NaN. Since EXPECT_EQ never holds for NaN, the getter must give a real 0 for it.
  const double cases[][2] = {{2.7, 2.7}, {-1, 0}, {0.0 / 0.0, 0}};
  for (const auto& c : cases) {
    TStrandex component;
    component.set_SpaceBetweenCuts(c[0]);
    double v = -1;
    component.get_SpaceBetweenCuts(&v);
    EXPECT_EQ(v, c[1]);
  }
}

// Each bad triple (negative minimum, minimum above maximum, zero step) leaves all three at 0, 0, 1
// rather than keeping the sound parts. Equal ends with step 1 are accepted.
TEST(LinearComponent, StockLengthRangeNeedsAnOrderedRangeAndAPositiveStep) {
  struct t_case {
    int min, max, step;
    int stored_min, stored_max, stored_step;
  } cases[] = {
      {100, 200, 10, 100, 200, 10}, {-1, 200, 10, 0, 0, 1}, {300, 200, 10, 0, 0, 1},
      {100, 200, 0, 0, 0, 1},       {50, 50, 1, 50, 50, 1},
  };
  for (const t_case& c : cases) {
    TStrandex component;
    component.SetStockLengthRange(c.min, c.max, c.step);
    int a, b, s;
    component.GetStockLengthRange(&a, &b, &s);
    EXPECT_EQ(a, c.stored_min);
    EXPECT_EQ(b, c.stored_max);
    EXPECT_EQ(s, c.stored_step);
  }
}

// An angle of 0, 180, almost 0 or almost 180 sends both angles back to 90, whichever one is bad. A
// negative or NaN value becomes 0 while sound angles are kept. Length, priority and user data
// always pass through.
TEST(LinearComponent, DemandPieceAnglesAndValuesAreKeptOnlyWhenSound) {
  struct t_case {
    double a1, a2, value;
    double stored_a1, stored_a2, stored_value;
  } cases[] = {
      {45, 0, 1, 90, 90, 1},
      {45, 135, 1, 45, 135, 1},
      {180, 90, 0, 90, 90, 0},
      {1e-6, 90, 0, 90, 90, 0},
      {30, 179.9999995, 0, 90, 90, 0},
      {60, 120, -2, 60, 120, 0},
      {60, 120, 0.0 / 0.0, 60, 120, 0},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a1 << "/" << c.a2 << " value " << c.value);
    TStrandex component;
    // Two pieces, so index 1 is valid and the setter acts.
    component.set_NumberOfDemandPieces(2);
    component.SetDemandPiece3(1, 700, c.a1, c.a2, c.value, 4, 99);
    int length = 0, priority = 0;
    double a1 = 0, a2 = 0, value = -1;
    int64_t user = 0;
    component.GetDemandPiece3(1, &length, &a1, &a2, &value, &priority, &user);
    EXPECT_EQ(length, 700);
    EXPECT_EQ(a1, c.stored_a1);
    EXPECT_EQ(a2, c.stored_a2);
    EXPECT_EQ(value, c.stored_value);
    EXPECT_EQ(priority, 4);
    EXPECT_EQ(user, 99);
  }
}

TEST(LinearComponent, PieceSettersIgnoreBadIndicesAndNegativeStock) {
  TStrandex c;
  c.set_NumberOfDemandPieces(1);
  c.SetDemandPiece(0, 500, 90, 90, 7);
  c.SetDemandPiece(1, 600, 90, 90, 8);   // out of range
  c.SetDemandPiece(-1, 600, 90, 90, 8);  // out of range
  int length = 0;
  double a1, a2;
  int64_t user = 0;
  c.GetDemandPiece(0, &length, &a1, &a2, &user);
  EXPECT_EQ(length, 500);
  EXPECT_EQ(user, 7);
  // The sentinel -1 tells an untouched output from a written one.
  length = -1;
  c.GetDemandPiece(1, &length, &a1, &a2, &user);
  EXPECT_EQ(length, -1) << "nothing is written for a bad index";

  c.set_NumberOfRepositoryPieces(1);
  c.SetRepositoryPiece2(0, 3000, 2.5, 3, 11);
  c.SetRepositoryPiece2(0, -1, 9.0, 9, 12);  // negative length: ignored whole
  double cost = 0;
  int priority = 0;
  c.GetRepositoryPiece2(0, &length, &cost, &priority, &user);
  EXPECT_EQ(length, 3000);
  EXPECT_EQ(cost, 2.5);
  EXPECT_EQ(priority, 3);
  EXPECT_EQ(user, 11);

  // The short setter gives cost 0 and priority 0, unlike the cost 1.0 that a new repository piece
  // starts with.
  c.SetRepositoryPiece(0, 2000, 13);
  c.GetRepositoryPiece2(0, &length, &cost, &priority, &user);
  EXPECT_EQ(cost, 0.0);
  EXPECT_EQ(priority, 0);

  // A count of 0 leaves no array, so both the setter and the getter below find no piece 0.
  c.set_NumberOfDemandPieces(0);
  int n = -1;
  c.get_NumberOfDemandPieces(&n);
  EXPECT_EQ(n, 0);
  c.SetDemandPiece(0, 500, 90, 90, 7);  // no array: nothing happens
  length = -1;
  c.GetDemandPiece(0, &length, &a1, &a2, &user);
  EXPECT_EQ(length, -1);
}

TEST(LinearComponent, DefaultPiecesAreSquareWithUnitStockCost) {
  TStrandex c;
  c.set_NumberOfDemandPieces(1);
  c.set_NumberOfRepositoryPieces(1);
  int length = -1, priority = -1;
  double a1 = 0, a2 = 0, value = -1, cost = 0;
  int64_t user = -1;
  c.GetDemandPiece3(0, &length, &a1, &a2, &value, &priority, &user);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(a1, 90);
  EXPECT_EQ(a2, 90);
  EXPECT_EQ(value, 0);
  c.GetRepositoryPiece2(0, &length, &cost, &priority, &user);
  EXPECT_EQ(cost, 1.0);
  EXPECT_STREQ(c.get_ComponentVersion(), "3.9.7.5");
}

TEST(LinearComponent, EmptyDemandOrStockFinishesWithoutBars) {
  // which 0 gives stock with no demand, and which 1 gives demand with no stock. Both must still
  // fire the finished callback exactly once.
  for (int which = 0; which < 2; ++which) {
    TStrandex c;
    if (which == 0)
      load_job(c, {}, {{1000, 3}});
    else
      load_job(c, {{300}, {400}}, {});
    const t_captured_run run = optimize(c);
    EXPECT_EQ(run.finished_calls, 1);
    EXPECT_TRUE(run.bars.empty());
  }
}

// A count beyond what a run can hold is refused before any storage is asked for (under
// AddressSanitizer a request of that size ends the program): the component holds no
// pieces of that side, and a run finishes without bars.
TEST(LinearComponent, CountsBeyondWhatARunHoldsAreRefusedWithoutAllocating) {
  // k_max_pieces_held + 1 is the first count refused, and INT32_MAX is the largest int. Each is
  // tried after a real job is loaded, so the refusal must also drop the pieces already held.
  for (const int n : {k_max_pieces_held + 1, INT32_MAX}) {
    TStrandex c;
    load_job(c, {{300}, {400}}, {{1000, 2}});
    c.set_NumberOfDemandPieces(n);
    int held = -1;
    c.get_NumberOfDemandPieces(&held);
    EXPECT_EQ(held, 0);
    c.set_NumberOfRepositoryPieces(n);
    c.get_NumberOfRepositoryPieces(&held);
    EXPECT_EQ(held, 0);
    // Index n - 1 exists only if the count had been kept.
    c.SetDemandPiece3(n - 1, 300, 90, 90, 0, 0, 1);  // ignored: no such piece
    const t_captured_run run = optimize(c);
    EXPECT_EQ(run.finished_calls, 1);
    EXPECT_TRUE(run.bars.empty());
  }
}

// The bars are counted inside the finished callback, because the getters below read nothing once
// Optimize has returned.
TEST(LinearComponent, AfterTheRunTheSolutionIsGoneAndTheRangeReset) {
  TStrandex c;
  load_job(c, {{300}, {400}}, {{1000, 2}});
  c.SetStockLengthRange(0, 10, 1);  // minimum 0: the range stays inactive
  const t_captured_run run = optimize(c);
  // 300 + 400 fit one bar of 1000.
  ASSERT_EQ(run.bars.size(), 1u);
  int n = -1;
  c.get_NumberOfBars(&n);
  EXPECT_EQ(n, 0);
  int a = -1, b = -1, s = -1;
  // The range reads back as 0, 0, 1 after the run, not the 0, 10, 1 set before it.
  c.GetStockLengthRange(&a, &b, &s);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(c.GetBarPattern(0), -1);
  int pieces = -7;
  c.GetBarNumberOfPieces(0, &pieces, nullptr, nullptr);
  EXPECT_EQ(pieces, -7) << "a bar getter answers nothing once the solution is gone";
  int bar = 5, repository = 5;
  int64_t user = 0, repository_user = 0;
  // Both results are set to -1 rather than left at 5.
  c.GetDemandPieceResult(0, &bar, &user, &repository, &repository_user);
  EXPECT_EQ(repository, -1);
  EXPECT_EQ(bar, -1);
}

namespace {

// Shared with the progress callback through user_data. calls makes the action run on the first
// progress call only.
struct t_reentry {
  TStrandex* c;
  int calls = 0;
  std::function<void(TStrandex&)> action;
};

void on_progress_action(void* user_data) {
  t_reentry* r = static_cast<t_reentry*>(user_data);
  if (r->calls++ == 0) r->action(*r->c);
}

}  // namespace

// The checks below pin what holds after the run. The seed set before the stop reads 9. The blade
// width set after it is still 0. Both counts stay 3. The piece setter has put 350 into piece 0.
TEST(LinearComponent, SettersCalledDuringARunWaitForTheRunToEnd) {
  // A stop request makes the component idle before the run has finished; the counts and
  // parameters must still not change under it.
  TStrandex c;
  load_job(c, {{300}, {300}, {400}}, {{1000, 3}});
  t_reentry r{&c, 0, [](TStrandex& t) {
                t.set_RandomSeed(9);
                t.StopOptimization();
                t.set_NumberOfDemandPieces(0);
                t.set_NumberOfRepositoryPieces(1);
                t.set_BladeWidth(50);
                t.SetDemandPiece3(0, 350, 90, 90, 0, 0, 1000);  // piece setters act
                t.Optimize();                                   // no run inside a run
              }};
  c.progress_callback.function = on_progress_action;
  c.progress_callback.user_data = &r;
  const t_captured_run run = optimize(c);
  EXPECT_EQ(run.finished_calls, 1);
  int n = 0, blade = -1, seed = 0, length = 0;
  c.get_NumberOfDemandPieces(&n);
  EXPECT_EQ(n, 3);
  c.get_NumberOfRepositoryPieces(&n);
  EXPECT_EQ(n, 3);
  c.get_BladeWidth(&blade);
  EXPECT_EQ(blade, 0);
  c.get_RandomSeed(&seed);
  EXPECT_EQ(seed, 9);
  double a1, a2;
  int64_t user;
  c.GetDemandPiece(0, &length, &a1, &a2, &user);
  EXPECT_EQ(length, 350);
}

// progress counts progress callbacks, and the stop is asked for on the second one.
TEST(LinearComponent, StopInProgressStillFinishesWithTheBestSoFar) {
  TStrandex c;
  load_job(c, {{300}, {300}, {400}, {700}}, {{1000, 4}});
  int progress = 0;
  struct t_stop {
    TStrandex* c;
    int* progress;
  } stop{&c, &progress};
  c.progress_callback.function = [](void* u) {
    t_stop* s = static_cast<t_stop*>(u);
    if (++*s->progress == 2)  // after method 0 has given a result
      s->c->StopOptimization();
  };
  c.progress_callback.user_data = &stop;
  const t_captured_run run = optimize(c);
  EXPECT_EQ(run.finished_calls, 1);
  // All four pieces still fit two bars of 1000: 300 + 700, and 300 + 400 + 300 fits too.
  EXPECT_EQ(run.placed, 4);
  EXPECT_EQ(run.bars.size(), 2u);
  int64_t v = 0;
  // Method 2 has the value -1 in its statistics row, so it never ran.
  c.GetMethodUtilizedPartLength(2, &v);
  EXPECT_EQ(v, -1) << "no method runs after the stop";
  EXPECT_EQ(c.get_WinningMethod(), 0);
}

TEST(LinearComponent, BarCursorFollowsOrderedReadsAndRecoversFromJumps) {
  TStrandex c;
  std::vector<t_piece_spec> demand;
  // Lengths 900 down to 850. No two fit one bar of 1000 (850 + 850 = 1700), so each of the six
  // bars needs its own stock piece.
  for (int i = 0; i < 6; ++i) demand.push_back({900 - 10 * i});
  load_job(c, demand, {{1000, 6}});
  struct t_reads {
    TStrandex* c;
    std::vector<int> patterns;
    std::vector<int> stock;
  } reads{&c, {}, {}};
  // The reads run inside the finished callback, while the solution still exists.
  c.finished_callback.function = [](void* u) {
    t_reads* r = static_cast<t_reads*>(u);
    // First the bars in order 0 to 5, then jumps back and forth, then 9 and -1, which are outside
    // the six bars.
    for (int b : {0, 1, 2, 3, 4, 5, 2, 5, 0, 4, 3, 9, -1}) {
      int stock = -9;
      int64_t user = 0;
      // The -9 sentinel stays for a bar index that the getter rejects.
      r->c->GetBarStock(b, &stock, &user);
      r->stock.push_back(stock);
      r->patterns.push_back(r->c->GetBarPattern(b));
    }
  };
  c.finished_callback.user_data = &reads;
  c.Optimize();
  ASSERT_EQ(reads.stock.size(), 13u);
  // Reading bar b after any other read gives the same bar as reading it in order.
  EXPECT_EQ(reads.stock[6], reads.stock[2]);
  EXPECT_EQ(reads.stock[7], reads.stock[5]);
  EXPECT_EQ(reads.stock[8], reads.stock[0]);
  EXPECT_EQ(reads.stock[9], reads.stock[4]);
  EXPECT_EQ(reads.stock[10], reads.stock[3]);
  EXPECT_EQ(reads.stock[11], -9);
  EXPECT_EQ(reads.stock[12], -9);
  EXPECT_EQ(reads.patterns[11], -1);
  for (int b = 0; b < 6; ++b)
    for (int d = b + 1; d < 6; ++d)
      EXPECT_NE(reads.stock[b], reads.stock[d]) << "every bar has its own stock piece";
}

// Piece 0 is (90, 45), piece 1 is (45, 135) and piece 2 is (60, 90).
TEST(LinearComponent, AnglesMatchNeedsASquareStartAndMatchingNeighbours) {
  TStrandex c;
  c.set_NumberOfDemandPieces(3);
  c.SetDemandPiece(0, 500, 90, 45, 0);
  c.SetDemandPiece(1, 500, 45, 135, 0);
  c.SetDemandPiece(2, 500, 60, 90, 0);
  // Builds a bar from demand indices, with the other t_bar_piece fields left at their defaults.
  auto bar = [](std::initializer_list<int> d) {
    std::vector<t_bar_piece> pieces;
    for (int i : d) {
      t_bar_piece p;
      p.demand_index = i;
      pieces.push_back(p);
    }
    return pieces;
  };
  // Piece 0 starts square, and its 45 meets piece 1's first angle of 45.
  const std::vector<t_bar_piece> matching = bar({0, 1});
  EXPECT_TRUE(c.angles_match(matching.data(), 2));
  // Piece 0 ends at 45, but piece 2 starts at 60.
  const std::vector<t_bar_piece> not_matching = bar({0, 2});
  EXPECT_FALSE(c.angles_match(not_matching.data(), 2));
  // Piece 1 starts at 45, which is not square.
  const std::vector<t_bar_piece> angled_start = bar({1, 0});
  EXPECT_FALSE(c.angles_match(angled_start.data(), 2));
  EXPECT_TRUE(c.angles_match(angled_start.data(), 1)) << "one piece always matches";
  // Turned about Oz, piece 2 (60, 90) lies as (90, 60): a square start.
  std::vector<t_bar_piece> turned = bar({2});
  turned[0].rotated_oz = 1;
  EXPECT_TRUE(c.angles_match(turned.data(), 1));
}

TEST(LinearComponent, MethodGettersOutsideTheTableWriteNothing) {
  TStrandex c;
  load_job(c, {{300}, {300}}, {{1000, 1}});
  optimize(c);
  // -1 is below the table, and 26 and 1000 lie past row 25, the last one.
  for (int m : {-1, 26, 1000}) {
    SCOPED_TRACE(m);
    // Every output starts at 77, so any write by a getter would show.
    int64_t parts = 77, stock = 77;
    double seconds = 77, waste = 77, cost = 77;
    c.GetMethodUtilizedPartLength(m, &parts);
    c.GetMethodUtilizedStockLength(m, &stock);
    c.GetMethodTime(m, &seconds);
    c.GetMethodWaste(m, &waste);
    c.GetMethodCost(m, &cost);
    EXPECT_EQ(parts, 77);
    EXPECT_EQ(stock, 77);
    EXPECT_EQ(seconds, 77);
    EXPECT_EQ(waste, 77);
    EXPECT_EQ(cost, 77);
  }
  int64_t v = 0;
  c.GetMethodUtilizedPartLength(25, &v);
  EXPECT_EQ(v, -1) << "the last row answers";
}
