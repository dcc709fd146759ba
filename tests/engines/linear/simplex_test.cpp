// The dense two-phase simplex and its integer dive: the small cases whose answer is
// known, infeasibility, the pivot caps, the tie rules, and a differential check against
// a plain transcription of the method that pivots every entry.
#include "engines/linear/simplex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/random_generator.h"
#include "engines/linear/integer_dive.h"
#include "engines/linear/pattern.h"
#include "seeded_random.h"

namespace {

using t_columns = std::vector<std::vector<int>>;

// A pattern list that owns its patterns.
struct t_patterns {
  t_list list;
  explicit t_patterns(const std::vector<std::vector<int>>& columns) {
    for (const std::vector<int>& counts : columns) {
      t_pattern* p = new t_pattern(static_cast<int>(counts.size()));
      for (size_t i = 0; i < counts.size(); ++i) p->counts[i] = counts[i];
      p->merged_stock_index = 0;
      list.append(p);
    }
  }
  ~t_patterns() { delete_patterns(list); }
  t_pattern& at(int j) { return *static_cast<t_pattern*>(list.item_at(j)); }
};

struct t_answer {
  bool solved = false;
  double objective = -99;
  std::vector<double> duals, values;
  std::vector<int> basis;
  int pivots = 0;
  bool idle = false;  // the watched pattern's flag
};

// With a solver given, that one solves (it may have solved others before).
t_answer solve(const std::vector<std::vector<int>>& columns, const std::vector<double>& costs,
               const std::vector<double>& demand, int* pivots = nullptr,
               t_simplex* solver = nullptr, int watched = -1) {
  t_patterns patterns(columns);
  const int m = static_cast<int>(demand.size());
  t_answer a;
  a.duals.assign(m, -99);
  a.values.assign(m, -99);
  a.basis.assign(m, -99);
  std::vector<int> map(columns.size() + 1, -99);
  t_simplex own;
  t_simplex& simplex = solver ? *solver : own;
  simplex.watch_pattern(watched);
  a.solved = simplex.solve(patterns.list, m, costs.data(), demand.data(), nullptr, 0, &a.objective,
                           a.duals.data(), a.values.data(), a.basis.data(), map.data());
  a.pivots = simplex.pivots();
  a.idle = simplex.watched_pattern_idle();
  if (pivots) *pivots = a.pivots;
  return a;
}

// The method as written, every entry of every row pivoted: the reference for the
// solver's short cuts, which must give the very same numbers.
// Counts its pivots and, for the watched free column (-1: none), tells whether every
// choice of the entering column was the same without it.
t_answer reference_solve(const std::vector<std::vector<int>>& columns,
                         const std::vector<double>& costs, const std::vector<double>& demand,
                         int watched = -1) {
  const int m = static_cast<int>(demand.size());
  const int n = static_cast<int>(columns.size());
  int width = n + 2 * m;
  std::vector<std::vector<double>> t(m, std::vector<double>(width, 0.0));
  std::vector<double> obj(width, 0.0), second(width, 0.0), rhs(m + 2, 0.0);
  std::vector<int> basis(m);
  for (int c = 0; c < n; ++c) {
    double sum = 0;
    for (int i = 0; i < m; ++i) {
      t[i][c] = columns[c][i];
      sum += columns[c][i];
    }
    obj[c] = sum;
    second[c] = costs[c];
  }
  double total = 0;
  for (int i = 0; i < m; ++i) {
    t[i][n + i] = -1;
    t[i][n + m + i] = 1;
    rhs[i] = demand[i];
    obj[n + i] = -1;
    basis[i] = n + m + i;
    total += demand[i];
  }
  rhs[m + 1] = total;
  std::vector<double>* choose = &obj;
  std::vector<double>* other = &second;
  int choose_rhs = m + 1, other_rhs = m;
  t_answer a;
  a.idle = watched >= 0;
  const auto entering = [&](bool maximise, int skipped) {
    int col = -1;
    double best = 0;
    for (int j = 0; j < width; ++j) {
      const double v = (*choose)[j];
      if (j != skipped && (maximise ? (v >= 1e-6 && (col < 0 || v >= best - 1e-6))
                                    : (v <= 1e-6 && best - v >= 1e-6))) {
        col = j;
        best = v;
      }
    }
    return col;
  };
  auto step = [&](bool maximise) {
    const int col = entering(maximise, -1);
    if (watched >= 0 && entering(maximise, watched) != col) a.idle = false;
    if (col < 0) return false;
    int row = -1;
    double smallest = 1.7e308;
    for (int i = 0; i < m; ++i) {
      if (t[i][col] < 1e-6) continue;
      const double r = rhs[i] / t[i][col];
      if (smallest - r >= 1e-6) {
        smallest = r;
        row = i;
      } else if (row >= 0 && r - smallest <= 1e-6 && smallest - r <= 1e-6 &&
                 basis[i] < basis[row]) {
        row = i;
      }
    }
    if (row < 0) return false;
    basis[row] = col;
    const double p = t[row][col];
    const std::vector<double> pivot_row = t[row];
    const double pivot_rhs = rhs[row];
    for (int k = 0; k < m; ++k) {
      if (k == row) continue;
      const double f = t[k][col] / p;
      for (int j = 0; j < width; ++j) t[k][j] -= f * pivot_row[j];
      rhs[k] -= f * pivot_rhs;
    }
    double f = (*choose)[col] / p;
    for (int j = 0; j < width; ++j) (*choose)[j] -= f * pivot_row[j];
    rhs[choose_rhs] -= f * pivot_rhs;
    f = (*other)[col] / p;
    for (int j = 0; j < width; ++j) (*other)[j] -= f * pivot_row[j];
    rhs[other_rhs] -= f * pivot_rhs;
    for (int j = 0; j < width; ++j) t[row][j] /= p;
    rhs[row] /= p;
    ++a.pivots;
    return true;
  };
  for (int count = 0; step(true) && count < 200; ++count) {
  }
  if (rhs[m + 1] > 1e-6 || rhs[m + 1] < -1e-6) return a;
  for (int i = 0; i < m; ++i)
    if (basis[i] >= n + m) return a;
  width = n + m;
  std::swap(choose, other);
  std::swap(choose_rhs, other_rhs);
  rhs[m + 1] = rhs[m];
  // After the swap the cost row chooses and is kept with entry m + 1.
  choose_rhs = m + 1;
  other_rhs = m;
  for (int count = 0; step(false) && count < 200; ++count) {
  }
  a.solved = true;
  a.objective = -rhs[m + 1];
  for (int i = 0; i < m; ++i) {
    a.duals.push_back((*choose)[n + i]);
    a.values.push_back(rhs[i]);
    a.basis.push_back(basis[i]);
  }
  return a;
}

std::vector<uint64_t> bits_of(const std::vector<double>& values) {
  std::vector<uint64_t> bits(values.size());
  for (size_t i = 0; i < values.size(); ++i) std::memcpy(&bits[i], &values[i], sizeof(double));
  return bits;
}

// A random covering problem: n columns of m counts, each count not 0 once in `sparsity`.
struct t_random_problem {
  std::vector<std::vector<int>> columns;
  std::vector<double> costs, demand;
};

t_random_problem random_problem(t_linear_random& random, int m, int n, int sparsity) {
  t_random_problem p;
  p.columns.assign(n, std::vector<int>(m));
  p.costs.resize(n);
  p.demand.resize(m);
  for (auto& c : p.columns)
    for (int& v : c) v = random.next() % sparsity == 0 ? random.next() % 4 : 0;
  for (double& c : p.costs) c = 1 + random.next() % 7;
  for (double& d : p.demand) d = random.next() % 12;
  return p;
}

// Bit for bit: a zero's sign or a last digit would already be another answer.
void expect_same_numbers(const t_answer& a, const t_answer& b) {
  EXPECT_EQ(bits_of({a.objective}), bits_of({b.objective}));
  EXPECT_EQ(bits_of(a.duals), bits_of(b.duals));
  EXPECT_EQ(bits_of(a.values), bits_of(b.values));
  EXPECT_EQ(a.basis, b.basis);
}

// Patterns that store only their counts that are not 0, and one more of a part type past
// the rows, solved with the patterns `fixed` gives a number of repetitions (-1: free).
t_answer solve_stored(const t_columns& columns, const std::vector<double>& costs,
                      const std::vector<double>& demand, const std::vector<int>& fixed, int watched,
                      t_simplex& simplex) {
  const int m = static_cast<int>(demand.size());
  t_list list;
  for (const std::vector<int>& counts : columns) {
    std::vector<int> types, stored;
    for (int i = 0; i < m; ++i)
      if (counts[i] != 0) {
        types.push_back(i);
        stored.push_back(counts[i]);
      }
    types.push_back(m + 1);
    stored.push_back(5);
    t_pattern* p =
        new t_pattern(m + 2, static_cast<int>(types.size()), types.data(), stored.data());
    p->merged_stock_index = 0;
    list.append(p);
  }
  t_answer a;
  a.duals.assign(m, -99);
  a.values.assign(m, -99);
  a.basis.assign(m, -99);
  std::vector<int> map(columns.size() + 1, -99);
  simplex.watch_pattern(watched);
  a.solved = simplex.solve(list, m, costs.data(), demand.data(), fixed.data(), 0, &a.objective,
                           a.duals.data(), a.values.data(), a.basis.data(), map.data());
  a.pivots = simplex.pivots();
  a.idle = simplex.watched_pattern_idle();
  delete_patterns(list);
  return a;
}

// The same problem through the dense form.
t_answer solve_dense_rows(const t_columns& columns, const std::vector<double>& costs,
                          const std::vector<double>& demand, t_simplex& simplex) {
  const int m = static_cast<int>(demand.size());
  const int n = static_cast<int>(columns.size());
  std::vector<std::vector<double>> rows(m, std::vector<double>(n + 1));
  std::vector<const double*> row_pointers(m);
  for (int i = 0; i < m; ++i) {
    for (int c = 0; c < n; ++c) rows[i][c] = columns[c][i];
    rows[i][n] = demand[i];
    row_pointers[i] = rows[i].data();
  }
  t_answer a;
  a.duals.assign(m, -99);
  a.values.assign(m, -99);
  a.basis.assign(m, -99);
  a.solved = simplex.solve_dense(n, m, costs.data(), row_pointers.data(), &a.objective,
                                 a.duals.data(), a.values.data(), a.basis.data());
  a.pivots = simplex.pivots();
  return a;
}

// Numbers, pivot count and, where asked, the watched pattern's flag.
void expect_same_solve(const t_answer& a, const t_answer& b, bool with_watch) {
  ASSERT_EQ(a.solved, b.solved);
  EXPECT_EQ(a.pivots, b.pivots);
  if (with_watch) {
    EXPECT_EQ(a.idle, b.idle);
  }
  if (a.solved) expect_same_numbers(a, b);
}

}  // namespace

TEST(Simplex, OnePatternCoversHalfTheDemandEachTime) {
  // Demand 3, a pattern of 2 at cost 1: x = 1.5, objective 1.5, dual 0.5.
  const t_answer a = solve({{2}}, {1}, {3});
  ASSERT_TRUE(a.solved);
  EXPECT_NEAR(a.objective, 1.5, 1e-12);
  EXPECT_NEAR(a.duals[0], 0.5, 1e-12);
  EXPECT_NEAR(a.values[0], 1.5, 1e-12);
  EXPECT_EQ(a.basis[0], 0);

  t_patterns patterns(t_columns{{2}});
  const double costs[] = {1}, demand[] = {3};
  double duals[1] = {-1}, objective = 0;
  t_simplex simplex;
  ASSERT_TRUE(solve_integer(simplex, patterns.list, 1, costs, demand, 1, &objective, duals));
  EXPECT_NEAR(patterns.at(0).repetitions, 1.5, 1e-12) << "one step: the root's values";
  EXPECT_NEAR(duals[0], 0.5, 1e-12);
  EXPECT_EQ(simplex.nodes.count, 0);
}

TEST(Simplex, AnIntegralRootEndsTheDiveAtOnce) {
  t_patterns patterns(t_columns{{2}});
  const double costs[] = {1}, demand[] = {4};
  double duals[1] = {0}, objective = 0;
  t_simplex simplex;
  ASSERT_TRUE(solve_integer(simplex, patterns.list, 1, costs, demand, 5, &objective, duals));
  EXPECT_EQ(patterns.at(0).repetitions, 2);
  EXPECT_NEAR(objective, 2, 1e-12);
  EXPECT_NEAR(duals[0], 0.5, 1e-12);
}

TEST(Simplex, TheDiveFixesTheFirstFractionalPatternAtItsFloor) {
  // min x0 + x1 with 2 x0 + x1 >= 3: the root is x0 = 1.5; fixed at 1, the rest needs
  // x1 = 1, which is integral.
  t_patterns patterns(t_columns{{2}, {1}});
  const double costs[] = {1, 1}, demand[] = {3};
  double duals[1] = {0}, objective = 0;
  t_simplex simplex;
  ASSERT_TRUE(solve_integer(simplex, patterns.list, 1, costs, demand, 2, &objective, duals));
  EXPECT_EQ(patterns.at(0).repetitions, 1);
  EXPECT_EQ(patterns.at(1).repetitions, 1);
  EXPECT_NEAR(objective, 2, 1e-12) << "the relaxation plus the fixed cost";
  EXPECT_NEAR(duals[0], 1, 1e-12) << "the duals of the last solve";

  t_patterns zero(t_columns{{2}});
  EXPECT_FALSE(solve_integer(simplex, zero.list, 1, costs, demand, 0, &objective, duals));
}

TEST(Simplex, APartTypeNoPatternHoldsIsInfeasibleAndWritesNothing) {
  const t_answer a = solve({{1, 0}, {2, 0}}, {1, 1}, {2, 1});
  EXPECT_FALSE(a.solved);
  EXPECT_EQ(a.objective, -99);
  EXPECT_EQ(a.duals, (std::vector<double>{-99, -99}));
  EXPECT_EQ(a.values, (std::vector<double>{-99, -99}));

  t_patterns patterns(t_columns{{1, 0}});
  const double costs[] = {1}, demand[] = {1, 1};
  double duals[2] = {-7, -7}, objective = 0;
  t_simplex simplex;
  EXPECT_FALSE(solve_integer(simplex, patterns.list, 2, costs, demand, 1, &objective, duals));
  EXPECT_EQ(patterns.at(0).repetitions, 0);
  EXPECT_EQ(duals[0], -7);
}

TEST(Simplex, TieRulesForTheEnteringColumnAndTheLeavingRow) {
  // Two equal columns in phase 1: the later one enters.
  const t_answer twins = solve({{1}, {1}}, {1, 1}, {2});
  ASSERT_TRUE(twins.solved);
  EXPECT_EQ(twins.basis[0], 1);
  // Pattern (0, 1) and (1, 1), demand (1, 1): (1, 1) enters with equal ratios in both
  // rows; the row whose basic column is lower (row 0) leaves, then the first surplus
  // enters at value 0 in row 1.
  const t_answer tie = solve({{0, 1}, {1, 1}}, {1, 1}, {1, 1});
  ASSERT_TRUE(tie.solved);
  EXPECT_EQ(tie.basis, (std::vector<int>{1, 2}));
  EXPECT_NEAR(tie.values[0], 1, 1e-12);
  EXPECT_NEAR(tie.objective, 1, 1e-12);
  EXPECT_NEAR(tie.duals[0], 0, 1e-12);
  EXPECT_NEAR(tie.duals[1], 1, 1e-12);
}

TEST(Simplex, PhaseOneTakesALaterColumnJustWithinTheTolerance) {
  // One demand row, a first column of entry 1 and a second, cheaper per unit, whose entry
  // lies exactly 1e-6 below (it enters in phase 1: one pivot in all) or just under that
  // (the first enters and phase 2 trades it for the second: two pivots).
  const double within = 1.0 - 1e-6;
  struct t_case {
    const char* what;
    double second;
    int pivots;
  };
  const t_case cases[] = {
      {"at the tolerance", within, 1},
      {"just past it", std::nextafter(within, 0.0), 2},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.what);
    const double row[] = {1, c.second, 1};
    const double* rows[] = {row};
    const double costs[] = {2, 1};
    double objective = 0, duals[1], values[1];
    int basis[1];
    t_simplex simplex;
    ASSERT_TRUE(simplex.solve_dense(2, 1, costs, rows, &objective, duals, values, basis));
    EXPECT_EQ(basis[0], 1);
    EXPECT_EQ(simplex.pivots(), c.pivots);
  }
}

TEST(Simplex, AWatchedPatternIsIdleWhenNoChoiceOfTheEnteringColumnNeededIt) {
  struct t_case {
    const char* what;
    t_columns columns;
    std::vector<double> costs;
    int watched;
    std::vector<int> fixed;  // empty: all free
    bool idle;
  };
  const t_case cases[] = {
      {"too costly to enter", {{2}, {1}}, {1, 5}, 1, {}, true},
      {"the pattern the optimum cuts", {{2}, {1}}, {1, 5}, 0, {}, false},
      // Phase 1 takes the later of two equal columns, so the earlier was never needed.
      {"the earlier of two equal patterns", {{1}, {1}}, {1, 1}, 0, {}, true},
      {"the later of two equal patterns", {{1}, {1}}, {1, 1}, 1, {}, false},
      {"nothing watched", {{2}, {1}}, {1, 5}, -1, {}, false},
      {"beyond the list", {{2}, {1}}, {1, 5}, 2, {}, false},
      {"a fixed pattern is no column", {{2}, {1}}, {1, 5}, 1, {-1, 1}, false},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.what);
    t_patterns patterns(c.columns);
    const double demand[] = {3};
    double duals[1], values[1], objective = 0;
    int basis[1], map[3];
    t_simplex simplex;
    simplex.watch_pattern(c.watched);
    ASSERT_TRUE(simplex.solve(patterns.list, 1, c.costs.data(), demand,
                              c.fixed.empty() ? nullptr : c.fixed.data(), 0, &objective, duals,
                              values, basis, map));
    EXPECT_EQ(simplex.watched_pattern_idle(), c.idle);
    // The watch lasts one solve.
    ASSERT_TRUE(simplex.solve(patterns.list, 1, c.costs.data(), demand, nullptr, 0, &objective,
                              duals, values, basis, map));
    EXPECT_FALSE(simplex.watched_pattern_idle());
  }
}

TEST(Simplex, DegenerateCoverStillReachesTheOptimum) {
  // (1, 1) covers both rows at once; (1, 0) and (0, 1) tie with it on the way.
  const t_answer a = solve({{1, 0}, {0, 1}, {1, 1}}, {1, 1, 1}, {1, 1});
  ASSERT_TRUE(a.solved);
  EXPECT_NEAR(a.objective, 1, 1e-12);
  const t_answer b = solve({{1, 0}, {0, 1}, {1, 1}, {2, 2}}, {1, 1, 1, 1}, {3, 3});
  ASSERT_TRUE(b.solved);
  EXPECT_NEAR(b.objective, 1.5, 1e-12);
}

TEST(Simplex, APhaseStopsAfterTwoHundredAndOnePivots) {
  // One pattern per part type: phase 1 needs one pivot per row.
  for (int m : {150, 201, 202, 250}) {
    SCOPED_TRACE(m);
    std::vector<std::vector<int>> columns(m, std::vector<int>(m, 0));
    for (int i = 0; i < m; ++i) columns[i][i] = 1;
    int pivots = 0;
    const t_answer a =
        solve(columns, std::vector<double>(m, 1), std::vector<double>(m, 1), &pivots);
    EXPECT_EQ(a.solved, m <= 201) << "an artificial left in the basis is infeasible";
    EXPECT_EQ(pivots, m <= 201 ? m : 201);
    if (a.solved) {
      EXPECT_NEAR(a.objective, m, 1e-9);
    }
  }
}

TEST(Simplex, PhaseTwoStopsAfterTwoHundredAndOnePivotsToo) {
  // Costly unit columns of 100 win phase 1 one row each; phase 2 then trades them for
  // the cheap patterns one at a time, more often than it may.
  const unsigned seed = 20261215;
  t_seeded_random seeded(seed);
  t_linear_random& random = seeded.random;
  const int m = 60;
  t_random_problem p = random_problem(random, m, 300, 6);
  for (int i = 0; i < m; ++i) {
    std::vector<int> unit(m, 0);
    unit[i] = 100;
    p.columns.insert(p.columns.begin() + i, unit);
    p.costs.insert(p.costs.begin() + i, 1000);
  }
  const t_answer b = reference_solve(p.columns, p.costs, p.demand);
  ASSERT_TRUE(b.solved);
  EXPECT_EQ(b.pivots, m + 201);
  expect_same_solve(solve(p.columns, p.costs, p.demand), b, false);
}

TEST(Simplex, DenseFormGivesTheSameAnswer) {
  const double row0[] = {1, 0, 1, 3};
  const double row1[] = {0, 1, 1, 2};
  const double* rows[] = {row0, row1};
  const double costs[] = {1, 1, 1.5};
  double objective = 0, duals[2], values[2];
  int basis[2];
  t_simplex simplex;
  ASSERT_TRUE(simplex.solve_dense(3, 2, costs, rows, &objective, duals, values, basis));
  const t_answer a = solve({{1, 0}, {0, 1}, {1, 1}}, {1, 1, 1.5}, {3, 2});
  ASSERT_TRUE(a.solved);
  EXPECT_EQ(objective, a.objective);
  EXPECT_NEAR(objective, 4, 1e-12);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(duals[i], a.duals[i]);
    EXPECT_EQ(values[i], a.values[i]);
    EXPECT_EQ(basis[i], a.basis[i]);
  }
}

TEST(Simplex, ShortCutsGiveTheSameNumbersAsPivotingEveryEntry) {
  // Sparse columns make pivot rows of entries apart, updated one by one; dense ones make
  // long runs, updated through the wide registers, eight (by masked blocks), four or two
  // at a time; all keep the artificial columns only through the surplus ones.
  struct t_shape {
    int rows, columns, sparsity, trials;
  };
  const t_shape shapes[] = {{8, 14, 4, 300}, {30, 60, 1, 100}, {40, 90, 6, 100}};
  // The solvers kept to narrower registers (the widest this processor has are used by
  // the plain `solve`).
  t_simplex four_wide, two_wide;
  four_wide.widest = 4;
  two_wide.widest = 2;
  for (const t_shape& shape : shapes) {
    const unsigned seed = 20240611 + shape.rows;
    t_seeded_random seeded(seed);
    t_linear_random& random = seeded.random;
    int solved = 0;
    for (int trial = 0; trial < shape.trials; ++trial) {
      const int m = 1 + random.next() % shape.rows;
      const int n = 1 + random.next() % shape.columns;
      const t_random_problem p = random_problem(random, m, n, shape.sparsity);
      const t_answer a = solve(p.columns, p.costs, p.demand);
      const t_answer b = reference_solve(p.columns, p.costs, p.demand);
      SCOPED_TRACE(trial);
      ASSERT_EQ(a.solved, b.solved);
      for (t_simplex* narrower : {&four_wide, &two_wide}) {
        SCOPED_TRACE(narrower->widest == 4 ? "four wide" : "two wide");
        const t_answer c = solve(p.columns, p.costs, p.demand, nullptr, narrower);
        ASSERT_EQ(c.solved, b.solved);
        if (c.solved) expect_same_numbers(c, b);
      }
      if (!a.solved) continue;
      ++solved;
      expect_same_numbers(a, b);
    }
    EXPECT_GT(solved, shape.trials / 6);
  }
}

TEST(Simplex, ShortCutsMatchThePlainMethodOnLargeAndDegenerateProblems) {
  // Up to 201 rows, where a phase stops at its cap; repeated columns, unit columns and
  // demands of 0 to 2, where ties are many and artificial columns enter again; patterns
  // storing only some counts, some fixed at a number of repetitions; the dense form;
  // one solver for all sizes. The pivot count and the watched pattern's flag agree too.
  struct t_shape {
    int rows, columns, sparsity;
    bool degenerate;
    int trials;
  };
  const t_shape shapes[] = {{201, 400, 20, false, 2},
                            {201, 250, 40, true, 2},
                            {150, 150, 2, true, 2},
                            {60, 200, 5, true, 16},
                            {12, 30, 3, true, 120}};
  t_simplex reused;
  for (const t_shape& shape : shapes) {
    const unsigned seed = 20261214 + shape.rows;
    t_seeded_random seeded(seed);
    t_linear_random& random = seeded.random;
    for (int trial = 0; trial < shape.trials; ++trial) {
      const bool drawn_size = shape.trials > 10;
      const int m = drawn_size ? 1 + random.next() % shape.rows : shape.rows;
      const int n = drawn_size ? 1 + random.next() % shape.columns : shape.columns;
      t_random_problem p = random_problem(random, m, n, shape.sparsity);
      if (shape.degenerate) {
        for (int c = 0; c + 1 < n; c += 3) p.columns[c + 1] = p.columns[c];
        for (int c = 0; c < n && c < m; c += 2) {
          std::fill(p.columns[c].begin(), p.columns[c].end(), 0);
          p.columns[c][c] = 1;
        }
        for (double& d : p.demand) d = random.next() % 3;
      }
      const int watched = static_cast<int>(random.next() % (n + 1)) - 1;
      SCOPED_TRACE(trial);
      const t_answer b = reference_solve(p.columns, p.costs, p.demand, watched);
      expect_same_solve(solve(p.columns, p.costs, p.demand, nullptr, &reused, watched), b, true);
      expect_same_solve(
          solve_stored(p.columns, p.costs, p.demand, std::vector<int>(n, -1), watched, reused), b,
          true);
      expect_same_solve(solve_dense_rows(p.columns, p.costs, p.demand, reused), b, false);

      // Every third pattern fixed at 0 to 2 repetitions: the others against the rest of
      // the demand.
      std::vector<int> fixed(n, -1);
      t_random_problem rest;
      rest.demand = p.demand;
      int watched_free = -1;
      for (int c = 0; c < n; ++c) {
        if (c % 3 == 2) {
          fixed[c] = random.next() % 3;
          for (int i = 0; i < m; ++i)
            if (p.columns[c][i] != 0)
              rest.demand[i] -= static_cast<double>(fixed[c]) * p.columns[c][i];
          continue;
        }
        if (c == watched) watched_free = static_cast<int>(rest.columns.size());
        rest.columns.push_back(p.columns[c]);
        rest.costs.push_back(p.costs[c]);
      }
      SCOPED_TRACE("fixed");
      expect_same_solve(solve_stored(p.columns, p.costs, p.demand, fixed, watched, reused),
                        reference_solve(rest.columns, rest.costs, rest.demand, watched_free), true);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(Simplex, ASolverSolvingAgainGivesTheNumbersOfAFreshOne) {
  // Problems of growing and shrinking size one after the other on one solver, which
  // keeps the rows of a solve for the next.
  const unsigned seed = 20261213;
  t_seeded_random seeded(seed);
  t_linear_random& random = seeded.random;
  t_simplex reused;
  int solved = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int m = 1 + random.next() % 12;
    const int n = 1 + random.next() % (trial % 2 ? 40 : 6);
    const t_random_problem p = random_problem(random, m, n, 3);
    int fresh_pivots = 0, reused_pivots = 0;
    const t_answer a = solve(p.columns, p.costs, p.demand, &reused_pivots, &reused);
    const t_answer b = solve(p.columns, p.costs, p.demand, &fresh_pivots);
    SCOPED_TRACE(trial);
    ASSERT_EQ(a.solved, b.solved);
    EXPECT_EQ(reused_pivots, fresh_pivots);
    if (!a.solved) continue;
    ++solved;
    expect_same_numbers(a, b);
  }
  EXPECT_GT(solved, 50);
}
