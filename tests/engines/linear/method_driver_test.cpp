// Which methods the driver runs for a given input, read from the per-method statistics
// rows, and how a stop request cuts the sequence short.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engines/linear/linear_component.h"
#include "linear_run.h"

namespace {

std::set<int> methods_run(const TStrandex& c) {
  std::set<int> ran;
  for (int m = 0; m < k_number_of_methods; ++m) {
    int64_t v = 0;
    c.GetMethodUtilizedPartLength(m, &v);
    if (v != -1) ran.insert(m);
  }
  return ran;
}

std::vector<t_piece_spec> pieces(int n, int length, double a1 = 90, double a2 = 90) {
  return std::vector<t_piece_spec>(n, t_piece_spec{length, a1, a2});
}

struct t_case {
  const char* why;
  std::vector<t_piece_spec> demand;
  std::vector<t_stock_spec> stock;
  int type;
  int garbage, reused;
  std::set<int> expected;
};

// The exact value search (17) runs for optimisation type 2 only.
const t_case kCases[] = {
    {"one stock length, straight: 0, 2, 4 then 16, 18, 22, 23 (19 needs two lengths)",
     pieces(10, 300),
     {{1000, 10}},
     0,
     0,
     0,
     {0, 2, 4, 16, 18, 22, 23}},
    {"two lengths, type 1 with different costs",
     pieces(4, 300),
     {{1000, 2, 5.0}, {700, 2, 4.0}},
     1,
     0,
     0,
     {7, 8, 10, 11, 12, 13, 14, 16, 18, 19, 22, 23}},
    {"two lengths, type 1 with equal costs: no cost orders",
     pieces(4, 300),
     {{1000, 2, 5.0}, {700, 2, 5.0}},
     1,
     0,
     0,
     {7, 8, 10, 11, 12, 16, 18, 19, 22, 23}},
    {"type 0 never runs the cost orders",
     pieces(4, 300),
     {{1000, 2, 5.0}, {700, 2, 4.0}},
     0,
     0,
     0,
     {7, 8, 10, 11, 12, 16, 18, 19, 22, 23}},
    {"type 2 adds the exact value search",
     pieces(4, 300),
     {{1000, 2}, {700, 2}},
     2,
     0,
     0,
     {7, 8, 10, 11, 12, 16, 17, 18, 19, 22, 23}},
    {"waste limit, one stock length", pieces(4, 300), {{1000, 4}}, 0, 20, 150, {0, 16}},
    {"waste limit, two stock lengths", pieces(4, 300), {{1000, 2}, {700, 2}}, 0, 20, 150, {7, 16}},
    {"a minimum reused waste alone is a waste limit",
     pieces(4, 300),
     {{1000, 4}},
     0,
     0,
     150,
     {0, 16}},
    {"waste limit and mitred pieces: 16 only for the straight stand-ins, then 25",
     pieces(4, 300, 45, 135),
     {{1000, 4}},
     0,
     20,
     150,
     {0, 16, 25}},
};

}  // namespace

TEST(MethodDriver, RunsTheMethodsTheDecisionTablePicks) {
  for (const t_case& c : kCases) {
    SCOPED_TRACE(c.why);
    TStrandex component;
    load_job(component, c.demand, c.stock);
    component.set_OptimizationType(c.type);
    component.set_MaxGarbageWaste(c.garbage);
    component.set_MinReusedWaste(c.reused);
    const t_captured_run run = optimize(component);
    EXPECT_EQ(methods_run(component), c.expected);
    EXPECT_EQ(run.placed, static_cast<int>(c.demand.size()));
    EXPECT_NE(component.get_WinningMethod(), -1);
  }
}

// Methods 8 and 10 pick the best stock piece per bar by trial fills. A shorter stock
// length that fits none of the pieces left is tried after the chosen one, and the bar
// must still be cut from the chosen piece's fill.
TEST(MethodDriver, BestStockPerBarPlacesEveryPieceAfterATrialThatFitsNone) {
  TStrandex component;
  load_job(component, {{2500}, {2500}, {2500}, {700}, {700}}, {{6000, 3}, {1000, 3}});
  component.set_OptimizationType(1);
  optimize(component);
  for (int method : {8, 10}) {
    SCOPED_TRACE(method);
    int64_t placed = 0;
    component.GetMethodUtilizedPartLength(method, &placed);
    EXPECT_EQ(placed, 3 * 2500 + 2 * 700);
  }
}

TEST(MethodDriver, LevelDecidesTheLookaheadMethods) {
  // 200 pieces and 200 bars: 22 needs level x 100 >= 400, 23 needs level x 10 >= 200.
  struct t_level {
    int level;
    std::set<int> expected;
  } levels[] = {{3, {0, 2, 4, 16, 18}},
                {4, {0, 2, 4, 16, 18, 22}},
                {19, {0, 2, 4, 16, 18, 22}},
                {20, {0, 2, 4, 16, 18, 22, 23}}};
  for (const t_level& l : levels) {
    SCOPED_TRACE(l.level);
    TStrandex component;
    load_job(component, pieces(200, 300), {{1000, 200}});
    component.set_OptimizationLevel(l.level);
    optimize(component);
    EXPECT_EQ(methods_run(component), l.expected);
  }
}

TEST(MethodDriver, MitredPiecesRunOnlyTheBarByBarMethodsBeforeTheAngledPass) {
  // Mitres so sharp that no straight stand-in fits any bar: the angled pass has nothing
  // to solve, and the rows show the first call of the driver alone: the bar-by-bar
  // methods, then (without a row) the angled method and the re-ordering, 25.
  TStrandex component;
  load_job(component, pieces(4, 300, 0.001, 90), {{1000, 4}});
  component.set_BladeWidth(3);
  component.set_Width(0);
  const t_captured_run run = optimize(component);
  EXPECT_EQ(methods_run(component), (std::set<int>{0, 2, 4, 25}));
  EXPECT_EQ(run.placed, 4) << "the real fill needs no kerf along a square neighbour";
}

TEST(MethodDriver, MitredPiecesAddTheStraightStandInsToTheRows) {
  TStrandex component;
  load_job(component, pieces(4, 300, 45, 135), {{1000, 4}});
  component.set_BladeWidth(3);
  const t_captured_run run = optimize(component);
  EXPECT_EQ(methods_run(component), (std::set<int>{0, 2, 4, 16, 18, 22, 23, 25}));
  EXPECT_EQ(run.placed, 4);
}

TEST(MethodDriver, LargeDemandRunsOnlyTheColumnGenerationAndTheSimpleFirstFit) {
  // Over 30000 pieces only 16 and 23 (and 22 at a high level) run. 16 is kept when it is
  // better than nothing; whether 23's equal plan replaces it is left open, so either may
  // win.
  TStrandex component;
  load_job(component, pieces(30001, 100), {{400000, 10}});
  const t_captured_run run = optimize(component, false);
  EXPECT_EQ(methods_run(component), (std::set<int>{16, 23}));
  EXPECT_EQ(run.placed, 30001);
  EXPECT_EQ(run.bars.size(), 8u) << "3000100 in bars of 400000";
  const int winner = component.get_WinningMethod();
  EXPECT_TRUE(winner == 16 || winner == 23) << winner;
}

TEST(MethodDriver, LargeDemandWithAMaximumOfPiecesStillGetsAResult) {
  // With a maximum of pieces per bar the column generation does not run; the simple
  // first fit alone must still give a plan.
  TStrandex component;
  load_job(component, pieces(30001, 100), {{400000, 10}});
  component.set_MaxPiecesPerBar(4000);
  const t_captured_run run = optimize(component, false);
  EXPECT_EQ(methods_run(component), (std::set<int>{23}));
  EXPECT_EQ(run.placed, 30001);
  EXPECT_EQ(component.get_WinningMethod(), 23);
}

namespace {

struct t_stop_in_method_11 {
  TStrandex* c;
  int progress = 0;
};

void count_progress(void* user_data) { ++static_cast<t_stop_in_method_11*>(user_data)->progress; }

void stop_in_third_step(void* user_data) {
  t_stop_in_method_11* s = static_cast<t_stop_in_method_11*>(user_data);
  // Progress fires before methods 7, 10 and 11: the third is method 11.
  if (s->progress == 3) s->c->StopOptimization();
}

}  // namespace

TEST(MethodDriver, StopDuringMethodElevenKeepsTheBestOfTheEarlierMethods) {
  TStrandex component;
  t_stop_in_method_11 stop{&component};
  component.progress_callback.function = count_progress;
  component.progress_callback.user_data = &stop;
  component.method_progress_callback.function = stop_in_third_step;
  component.method_progress_callback.user_data = &stop;
  load_job(component, pieces(6, 300), {{1000, 3}, {700, 3}});
  const t_captured_run run = optimize(component);
  EXPECT_EQ(run.finished_calls, 1);
  EXPECT_EQ(run.placed, 6);
  const std::set<int> ran = methods_run(component);
  EXPECT_EQ(ran, (std::set<int>{7, 8, 10, 11}));
  const int winner = component.get_WinningMethod();
  EXPECT_TRUE(winner == 7 || winner == 8 || winner == 10) << winner;
}

namespace {

struct t_stop_at_progress {
  TStrandex* c;
  int stop_at;
  int progress = 0;
};

void stop_at_progress(void* user_data) {
  t_stop_at_progress* s = static_cast<t_stop_at_progress*>(user_data);
  if (++s->progress == s->stop_at) s->c->StopOptimization();
}

struct t_stop_case {
  const char* why;
  std::vector<t_piece_spec> demand;
  std::vector<t_stock_spec> stock;
  int type;
  int garbage, reused;
  // Entry k: a stop asked for in the k-th progress callback (0: none); the progress
  // callbacks the whole run fires and the methods that run. Stops later than the last
  // entry change nothing.
  std::vector<std::pair<int, std::set<int>>> after_stop;
};

}  // namespace

// Some steps announce themselves before they look at a stop request, others only while
// no stop is pending, and a stop closes the parts of the table not yet entered. The
// progress callbacks of the column generation and of the angled method are counted too.
TEST(MethodDriver, AStopRequestSkipsTheRestButSomeProgressStillFires) {
  const t_stop_case cases[] = {
      {"one stock length, straight: 0 2 4, then 16 18 22 23",
       pieces(10, 300),
       {{1000, 10}},
       0,
       0,
       0,
       {{9, {0, 2, 4, 16, 18, 22, 23}},
        {1, {}},
        {2, {0}},
        {3, {0, 2}},
        {6, {0, 2, 4}},
        {7, {0, 2, 4, 16}},
        {7, {0, 2, 4, 16}},
        {7, {0, 2, 4, 16, 18}},
        {8, {0, 2, 4, 16, 18}},
        {9, {0, 2, 4, 16, 18, 22}},
        {9, {0, 2, 4, 16, 18, 22, 23}}}},
      {"two lengths, type 1 with different costs: 7 8 10 11 12 13 14, then 16 18 19 22 23",
       pieces(4, 300),
       {{1000, 2, 5.0}, {700, 2, 4.0}},
       1,
       0,
       0,
       {{12, {7, 8, 10, 11, 12, 13, 14, 16, 18, 19, 22, 23}},
        {3, {}},
        {3, {7, 8}},
        {4, {7, 8, 10}},
        {4, {7, 8, 10, 11}},
        {5, {7, 8, 10, 11, 12}},
        {6, {7, 8, 10, 11, 12, 13}},
        {9, {7, 8, 10, 11, 12, 13, 14}},
        {10, {7, 8, 10, 11, 12, 13, 14, 16}},
        {10, {7, 8, 10, 11, 12, 13, 14, 16}},
        {10, {7, 8, 10, 11, 12, 13, 14, 16, 18}},
        {11, {7, 8, 10, 11, 12, 13, 14, 16, 18, 19}},
        {12, {7, 8, 10, 11, 12, 13, 14, 16, 18, 19, 22}},
        {12, {7, 8, 10, 11, 12, 13, 14, 16, 18, 19, 22, 23}}}},
      {"two lengths, type 2, mitred: bar by bar, angled, 25, then the straight stand-ins",
       pieces(4, 300, 45, 135),
       {{1000, 2}, {700, 2}},
       2,
       0,
       0,
       {{17, {7, 8, 10, 11, 12, 16, 17, 18, 19, 22, 23, 25}},
        {3, {}},
        {3, {7, 8}},
        {4, {7, 8, 10}},
        {4, {7, 8, 10, 11}},
        {5, {7, 8, 10, 11, 12}},
        {6, {7, 8, 10, 11, 12}},
        {9, {7, 8, 10, 11, 12, 25}},
        {9, {7, 8, 10, 11, 12, 25}},
        {10, {7, 8, 10, 11, 12, 25}},
        {10, {7, 8, 10, 11, 12, 25}},
        {14, {7, 8, 10, 11, 12, 25}},
        {15, {7, 8, 10, 11, 12, 16, 25}},
        {15, {7, 8, 10, 11, 12, 16, 25}},
        {15, {7, 8, 10, 11, 12, 16, 17, 25}},
        {15, {7, 8, 10, 11, 12, 16, 17, 18, 25}},
        {16, {7, 8, 10, 11, 12, 16, 17, 18, 19, 25}},
        {17, {7, 8, 10, 11, 12, 16, 17, 18, 19, 22, 25}},
        {17, {7, 8, 10, 11, 12, 16, 17, 18, 19, 22, 23, 25}}}},
      {"waste limit, one stock length: 0, then 16",
       pieces(4, 300),
       {{1000, 4}},
       0,
       20,
       150,
       {{3, {0, 16}}, {1, {}}, {2, {0}}, {3, {0, 16}}}},
  };
  for (const t_stop_case& c : cases) {
    SCOPED_TRACE(c.why);
    for (size_t stop_at = 0; stop_at < c.after_stop.size() + 2; ++stop_at) {
      SCOPED_TRACE(stop_at);
      TStrandex component;
      t_stop_at_progress stop{&component, static_cast<int>(stop_at)};
      component.progress_callback.function = stop_at_progress;
      component.progress_callback.user_data = &stop;
      load_job(component, c.demand, c.stock);
      component.set_OptimizationType(c.type);
      component.set_MaxGarbageWaste(c.garbage);
      component.set_MinReusedWaste(c.reused);
      const t_captured_run run = optimize(component);
      EXPECT_EQ(run.finished_calls, 1);
      const auto& expected = c.after_stop[stop_at < c.after_stop.size() ? stop_at : 0];
      EXPECT_EQ(stop.progress, expected.first);
      EXPECT_EQ(methods_run(component), expected.second);
    }
  }
}
