// The dense two-phase simplex and its integer dive: the small cases whose answer is
// known, infeasibility, the pivot caps, the tie rules, and a differential check against
// a plain transcription of the method that pivots every entry.
#include "engines/linear/simplex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/random_generator.h"
#include "engines/linear/integer_dive.h"
#include "engines/linear/pattern.h"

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
};

// With a solver given, that one solves (it may have solved others before).
t_answer solve(const std::vector<std::vector<int>>& columns, const std::vector<double>& costs,
               const std::vector<double>& demand, int* pivots = nullptr,
               t_simplex* solver = nullptr) {
  t_patterns patterns(columns);
  const int m = static_cast<int>(demand.size());
  t_answer a;
  a.duals.assign(m, -99);
  a.values.assign(m, -99);
  a.basis.assign(m, -99);
  std::vector<int> map(columns.size() + 1, -99);
  t_simplex own;
  t_simplex& simplex = solver ? *solver : own;
  a.solved = simplex.solve(patterns.list, m, costs.data(), demand.data(), nullptr, 0, &a.objective,
                           a.duals.data(), a.values.data(), a.basis.data(), map.data());
  if (pivots) *pivots = simplex.pivots();
  return a;
}

// The method as written, every entry of every row pivoted: the reference for the
// solver's short cuts, which must give the very same numbers.
t_answer reference_solve(const std::vector<std::vector<int>>& columns,
                         const std::vector<double>& costs, const std::vector<double>& demand) {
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
  auto step = [&](bool maximise) {
    int col = -1;
    double best = 0;
    for (int j = 0; j < width; ++j) {
      const double v = (*choose)[j];
      if (maximise ? (v >= 1e-6 && (col < 0 || v >= best - 1e-6))
                   : (v <= 1e-6 && best - v >= 1e-6)) {
        col = j;
        best = v;
      }
    }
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
    return true;
  };
  t_answer a;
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
  // long runs, updated through the wide registers; both keep the artificial columns only
  // through the surplus ones.
  struct t_shape {
    int rows, columns, sparsity, trials;
  };
  const t_shape shapes[] = {{8, 14, 4, 300}, {30, 60, 1, 100}, {40, 90, 6, 100}};
  for (const t_shape& shape : shapes) {
    const unsigned seed = 20240611 + shape.rows;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::printf("seed %u\n", seed);
    t_linear_random random;
    random.seed(seed);
    int solved = 0;
    for (int trial = 0; trial < shape.trials; ++trial) {
      const int m = 1 + random.next() % shape.rows;
      const int n = 1 + random.next() % shape.columns;
      const t_random_problem p = random_problem(random, m, n, shape.sparsity);
      const t_answer a = solve(p.columns, p.costs, p.demand);
      const t_answer b = reference_solve(p.columns, p.costs, p.demand);
      SCOPED_TRACE(trial);
      ASSERT_EQ(a.solved, b.solved);
      if (!a.solved) continue;
      ++solved;
      expect_same_numbers(a, b);
    }
    EXPECT_GT(solved, shape.trials / 6);
  }
}

TEST(Simplex, ASolverSolvingAgainGivesTheNumbersOfAFreshOne) {
  // Problems of growing and shrinking size one after the other on one solver, which
  // keeps the rows of a solve for the next.
  const unsigned seed = 20261213;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::printf("seed %u\n", seed);
  t_linear_random random;
  random.seed(seed);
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
