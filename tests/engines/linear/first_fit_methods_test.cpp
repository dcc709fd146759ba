// The first-fit family over all stock bars.
#include "engines/linear/first_fit_methods.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Demand pieces and stock bars are kept as vectors whose data() the fit methods take as arrays.
struct t_job {
  std::vector<t_demand_piece> demand;
  std::vector<t_repository_piece> stock;
};

// Piece i gets index i and value 1. Bar i gets index i and a cost equal to its length, so a plan's
// cost is its used stock length.
t_job job(std::vector<int> pieces, std::vector<int> bars) {
  t_job j;
  for (size_t i = 0; i < pieces.size(); ++i) {
    t_demand_piece p;
    p.length = pieces[i];
    p.index = static_cast<int>(i);
    p.value = 1;
    j.demand.push_back(p);
  }
  for (size_t i = 0; i < bars.size(); ++i) {
    t_repository_piece r;
    r.length = bars[i];
    r.cost = bars[i];
    r.index = static_cast<int>(i);
    j.stock.push_back(r);
  }
  return j;
}

// The capacities are set from the job, then reset() starts the solution empty for it.
void prepare(t_solution_1d& s, const t_job& j) {
  s.allocated_num_parts = static_cast<int>(j.demand.size());
  s.allocated_num_stock = static_cast<int>(j.stock.size());
  s.reset();
}

// Per bar: its stock length, its rest and the lengths of its pieces.
struct t_bar_view {
  int length;
  double waste;
  std::vector<int> pieces;
  bool operator==(const t_bar_view& o) const {
    return length == o.length && waste == o.waste && pieces == o.pieces;
  }
};

// Each placed piece is mapped back through demand_index to its length, so cases state lengths, not
// indices.
std::vector<t_bar_view> view(const t_solution_1d& s, const t_job& j) {
  std::vector<t_bar_view> bars;
  for (t_list_node* node = s.bars.head; node; node = node->next) {
    const t_solution_bar* b = t_solution_1d::bar_of(node);
    t_bar_view v{b->length, b->waste, {}};
    for (int k = 0; k < b->num_utilized; ++k)
      v.pieces.push_back(j.demand[b->pieces[k].demand_index].length);
    bars.push_back(v);
  }
  return bars;
}

// The shared signature is: solution, demand and count, stock and count, maximum pieces per bar,
// blade width.
typedef void (*t_fit)(t_solution_1d&, const t_demand_piece*, int, const t_repository_piece*, int,
                      int, int);

struct t_case {
  const char* why;
  t_fit fit;
  std::vector<int> pieces;
  std::vector<int> bars;  // in the order the method walks them
  int max_pieces;
  int blade;
  std::vector<t_bar_view> expected;
};

// The rest after each piece also loses a blade width when room is left. For example, 600 − 590 − 5
// = 5 and 1000 − 400 − 5 = 595. In the first case 1000 − 590 − 5 − 400 leaves 5, which the last
// kerf takes, so the rest is 0. A maximum of 0 sets no limit.
const t_case kCases[] = {
    {"descending order: the rest of 405 takes the 400 without its kerf",
     first_fit_all_stock,
     {590, 400},
     {1000, 600},
     0,
     5,
     {{1000, 0, {590, 400}}}},
    {"ascending order: the 590 fits the short bar",
     first_fit_all_stock,
     {590, 400},
     {600, 1000},
     0,
     5,
     {{600, 5, {590}}, {1000, 595, {400}}}},
    {"the maximum of pieces opens the next bar",
     first_fit_all_stock,
     {100, 100, 100},
     {1000, 1000},
     2,
     0,
     {{1000, 800, {100, 100}}, {1000, 900, {100}}}},
    {"a piece goes to the first bar with room, past full ones, before fresh ones",
     first_fit_all_stock,
     {700, 900, 650, 800, 250, 300, 100},
     {1000, 1000, 1000, 1000, 1000, 1000},
     0,
     0,
     {{1000, 50, {700, 250}}, {1000, 0, {900, 100}}, {1000, 50, {650, 300}}, {1000, 200, {800}}}},
    {"a bar at the maximum of pieces is passed over for the next with room",
     first_fit_all_stock,
     {300, 300, 300, 200, 100},
     {1000, 1000, 1000},
     2,
     0,
     {{1000, 400, {300, 300}}, {1000, 500, {300, 200}}, {1000, 900, {100}}}},
    {"a piece that fits no bar stays unplaced",
     first_fit_all_stock,
     {1200, 300},
     {1000},
     0,
     0,
     {{1000, 700, {300}}}},
    {"best fit leaves the least rest among the bars in use and the next",
     best_fit_lookahead,
     {500, 400, 300, 450},
     {1000, 1000, 1000},
     0,
     0,
     {{1000, 100, {500, 400}}, {1000, 250, {300, 450}}}},
    {"first fit simple",
     first_fit_simple,
     {500, 400, 300, 450},
     {1000, 1000, 1000},
     0,
     0,
     {{1000, 100, {500, 400}}, {1000, 250, {300, 450}}}},
};

}  // namespace

TEST(FirstFitMethods, PlacePiecesBarByBar) {
  for (const t_case& c : kCases) {
    SCOPED_TRACE(c.why);
    const t_job j = job(c.pieces, c.bars);
    t_solution_1d s;
    prepare(s, j);
    c.fit(s, j.demand.data(), static_cast<int>(j.demand.size()), j.stock.data(),
          static_cast<int>(j.stock.size()), c.max_pieces, c.blade);
    EXPECT_EQ(view(s, j), c.expected);
    // The totals and maps agree with the bars.
    int64_t parts = 0, stock = 0;
    double waste = 0, cost = 0;
    int wastes = 0, at = 0;
    for (t_list_node* node = s.bars.head; node; node = node->next, ++at) {
      const t_solution_bar* b = t_solution_1d::bar_of(node);
      parts += b->utilized_part_length;
      stock += b->length;
      waste += b->waste;
      cost += b->cost;
      wastes += b->waste > 0;
      // utilized_stock maps a stock index to the bar's position in the list, and every placed
      // piece must map to the bar holding it.
      EXPECT_EQ(s.utilized_stock(b->stock_index), at);
      for (int k = 0; k < b->num_utilized; ++k)
        EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[b->pieces[k].demand_index],
                  b->stock_index);
    }
    EXPECT_EQ(s.utilized_part_length, parts);
    EXPECT_EQ(s.utilized_stock_length, stock);
    EXPECT_DOUBLE_EQ(s.waste, waste);
    // Each bar costs its length once, so cost matches the stock length summed here.
    EXPECT_DOUBLE_EQ(s.cost, cost) << "each used bar costs its stock once";
    EXPECT_EQ(s.num_wastes, wastes);
    int placed = 0;
    for (t_list_node* node = s.bars.head; node; node = node->next)
      placed += t_solution_1d::bar_of(node)->num_utilized;
    EXPECT_DOUBLE_EQ(s.utility, placed) << "every piece is worth 1 here";
  }
}

TEST(FirstFitMethods, BestFitLooksOnlyOneBarPastTheHighestInUse) {
  // Bars of 600 and 1000 (ascending): the 800 opens bar 1; the 900 may look at bars 0
  // and 1 only and fits neither.
  const t_job j = job({800, 900}, {600, 1000});
  t_solution_1d s;
  prepare(s, j);
  best_fit_lookahead(s, j.demand.data(), 2, j.stock.data(), 2, 0, 0);
  ASSERT_EQ(s.bars.count, 1);
  // Only the bar the 800 opened exists, and the 900 (piece 1) is left unplaced.
  EXPECT_FALSE(s.is_placed(1));
}
