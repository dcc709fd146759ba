// The passes of a block engine run as the searches see them: how many searches run, with
// which seed, generation limit and population, and on which stock. Every job here fills
// each sheet completely, so a search reports progress exactly once (after its initial
// decoding) and the progress calls count the searches.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/rectangular_component.h"

// The component's friend: lets the test look at the run in progress.
struct t_2d_component_probe {
  static const t_rectangular_optimizer& optimizer(const t_2d_component& c) { return c.optimizer; }
};

namespace {

struct t_search_seen {
  int32_t seed;
  int32_t generation_limit;
  int32_t population;
  int32_t stock;
  bool operator==(const t_search_seen& o) const {
    return seed == o.seed && generation_limit == o.generation_limit && population == o.population &&
           stock == o.stock;
  }
};

std::ostream& operator<<(std::ostream& out, const t_search_seen& s) {
  return out << "{seed " << s.seed << ", limit " << s.generation_limit << ", population "
             << s.population << ", stock " << s.stock << "}";
}

struct t_watch {
  t_2d_component* component = nullptr;
  std::vector<t_search_seen> searches;
  int finished = 0;
  int32_t sheets = 0;
  static void on_progress(void* data) {
    t_watch& w = *static_cast<t_watch*>(data);
    const t_rectangular_optimizer& o = t_2d_component_probe::optimizer(*w.component);
    const t_optimization_engine_0& engine = o.sheet_optimizer->engine_0;
    w.searches.push_back(t_search_seen{engine.parameters.random_seed, engine.generation_limit,
                                       engine.parameters.optimization_level, o.current_stock});
  }
  static void on_finished(void* data) {
    t_watch& w = *static_cast<t_watch*>(data);
    w.finished++;
    w.component->get_number_of_sheets(w.sheets);
  }
};

struct t_square_job {
  std::vector<int32_t> part_lengths;  // every part 500 wide, never turned
  int32_t stocks;                     // each 1000 x 500, one priority
  int32_t level;
  int32_t seed;
};

t_watch run(const t_square_job& job) {
  t_2d_component component;
  t_watch watch;
  watch.component = &component;
  component.progress_callback.function = &t_watch::on_progress;
  component.progress_callback.user_data = &watch;
  component.finished_callback.function = &t_watch::on_finished;
  component.finished_callback.user_data = &watch;
  component.set_optimization_level(job.level);
  component.set_random_seed(job.seed);
  component.set_number_of_parts(static_cast<int32_t>(job.part_lengths.size()));
  for (size_t i = 0; i < job.part_lengths.size(); i++) {
    component.set_part(static_cast<int32_t>(i), job.part_lengths[i], 500, 0,
                       static_cast<int64_t>(i));
  }
  component.set_number_of_stocks(job.stocks);
  for (int32_t i = 0; i < job.stocks; i++) {
    component.set_stock(i, 1000, 500, 0, 0, 0, 0, i, 1, 255, 1.0);
  }
  component.optimize_engine_0();
  return watch;
}

// Searches of phase 1: for each of the five sort orders, `passes` searches per fill step
// list with the seeds start, start + 1, ...
std::vector<t_search_seen> phase_1(int32_t start, int32_t passes, int32_t limit,
                                   const std::vector<int32_t>& stocks_per_pass) {
  std::vector<t_search_seen> out;
  for (int32_t k = 0; k < 5; k++) {
    for (int32_t r = 0; r < passes; r++) {
      for (int32_t stock : stocks_per_pass)
        out.push_back(t_search_seen{start + r, limit, 1, stock});
    }
  }
  return out;
}

TEST(RectangularPasses, OnePartOnOneStockRunsFiveSearchesOnTheStartSeed) {
  const t_watch w = run(t_square_job{{1000}, 1, 1, 7});
  // One pass per sort order, each on the run's seed, generation limit 3, no phase 2.
  EXPECT_EQ(w.searches, phase_1(7, 1, 3, {0}));
  EXPECT_EQ(w.finished, 1);
  EXPECT_EQ(w.sheets, 1);
}

TEST(RectangularPasses, EachSortOrderStartsAgainFromTheRunSeed) {
  // Two parts of a small job: ten passes per sort order, seeds 40 to 49 each time.
  const t_watch w = run(t_square_job{{500, 500}, 1, 1, 40});
  EXPECT_EQ(w.searches, phase_1(40, 10, 10, {0}));
  EXPECT_EQ(w.finished, 1);
}

TEST(RectangularPasses, PhaseTwoRunsItsPassesWithTheLargerPopulation) {
  // Level 100 and size class 1: population 100, E = 7 x 2 = 14, so five passes, again
  // from the run's seed and on sort order 0.
  const t_watch w = run(t_square_job{{500, 500}, 1, 100, 3});
  std::vector<t_search_seen> expected = phase_1(3, 10, 10, {0});
  for (int32_t r = 0; r < 5; r++) expected.push_back(t_search_seen{3 + r, 10, 100, 0});
  EXPECT_EQ(w.searches, expected);
  EXPECT_EQ(w.finished, 1);
}

TEST(RectangularPasses, OnlyTheFirstOfEqualStocksIsSearchedInAFillStep) {
  struct t_case {
    const char* name;
    std::vector<int32_t> part_lengths;
    std::vector<int32_t> stocks_per_pass;
    int32_t sheets;
  };
  const t_case cases[] = {
      // The first sheet repeats: the second stock takes the identical sheet unsearched.
      {"repeat", {500, 500, 500, 500}, {0}, 2},
      // The whole part goes on stock 0 and the two halves cannot repeat it: stock 1,
      // equal to stock 0, waits for the next fill step.
      {"no repeat", {1000, 500, 500}, {0, 1}, 2},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    const t_watch w = run(t_square_job{c.part_lengths, 2, 1, 0});
    EXPECT_EQ(w.searches, phase_1(0, 10, 10, c.stocks_per_pass));
    EXPECT_EQ(w.sheets, c.sheets);
  }
}

}  // namespace
