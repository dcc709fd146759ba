// Re-laying a straight-cut solution with the real angles.
#include "engines/linear/angled_relayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct t_fixture {
  std::vector<t_demand_piece> demand;
  t_solution_1d solution;
  t_bar_filler filler;
};

// One bar of `length` holding the given demand pieces in order, placed on stock 0.
void one_bar(t_fixture& f, int length, const std::vector<int>& on_bar) {
  t_solution_1d& s = f.solution;
  s.allocated_num_parts = static_cast<int>(f.demand.size());
  s.allocated_num_stock = 2;
  s.reset();
  t_solution_bar* bar = new t_solution_bar;
  bar->length = length;
  bar->stock_index = 0;
  bar->cost = length;
  for (int d : on_bar) {
    t_bar_piece p;
    p.demand_index = d;
    bar->add_piece(p);
    bar->utilized_part_length += f.demand[d].length;
    s.set_placement(d, 0);
  }
  s.add_bar(bar);
  s.set_utilized_stock(0, 0);
  s.utilized_stock_length = length;
  s.cost = length;
}

t_demand_piece piece(int index, int length, double a1, double a2) {
  t_demand_piece p;
  p.index = index;
  p.length = length;
  p.angle1 = a1;
  p.angle2 = a2;
  return p;
}

}  // namespace

TEST(AngledRelayout, APieceThatNoLongerFitsIsUnplacedAgain) {
  // Ten (45, 45) pieces of 100 without turns: the stand-ins grew by trunc(2.9) = 2 each
  // (1020 in all), but nine real gaps of 2.9 need 26.1: the last piece comes off.
  t_fixture f;
  for (int i = 0; i < 10; ++i) f.demand.push_back(piece(i, 100, 45, 45));
  one_bar(f, 1020, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  t_cut_settings cut;
  cut.ox_allowed = cut.oy_allowed = cut.oz_allowed = 0;
  cut.space_between_cuts = 2.9;
  relayout_with_angles(f.solution, f.filler, f.demand.data(), 10, cut, 0);
  ASSERT_EQ(f.solution.bars.count, 1);
  const t_solution_bar& bar = *t_solution_1d::bar_of(f.solution.bars.head);
  EXPECT_EQ(bar.num_utilized, 9);
  EXPECT_FALSE(f.solution.is_placed(9)) << "a later priority group may still cut it";
  EXPECT_TRUE(f.solution.is_placed(8));
  EXPECT_EQ(f.solution.utilized_part_length, 900);
  EXPECT_NEAR(bar.waste, 1020 - 900 - 8 * 2.9, 1e-9);
}

TEST(AngledRelayout, ABarLeftEmptyIsRemovedAndItsStockFreed) {
  // A rest of 50 lies in the band (10, 100): the only prefix is not allowed.
  t_fixture f;
  f.demand.push_back(piece(0, 950, 45, 90));
  one_bar(f, 1000, {0});
  t_cut_settings cut;
  cut.max_garbage_waste = 10;
  cut.min_reused_waste = 100;
  relayout_with_angles(f.solution, f.filler, f.demand.data(), 1, cut, 0);
  EXPECT_EQ(f.solution.bars.count, 0);
  EXPECT_FALSE(f.solution.is_placed(0));
  EXPECT_EQ(f.solution.utilized_stock(0), -1);
  EXPECT_EQ(f.solution.utilized_stock_length, 0);
  EXPECT_EQ(f.solution.cost, 0);
}

TEST(AngledRelayout, RotationsAreChosenAnewAndNestedPiecesSaveLength) {
  t_fixture f;
  f.demand.push_back(piece(0, 1000, 45, 45));
  f.demand.push_back(piece(1, 1000, 45, 45));
  one_bar(f, 3000, {0, 1});
  t_cut_settings cut;  // every turn allowed
  cut.width = 50;
  relayout_with_angles(f.solution, f.filler, f.demand.data(), 2, cut, 0);
  const t_solution_bar& bar = *t_solution_1d::bar_of(f.solution.bars.head);
  ASSERT_EQ(bar.num_utilized, 2);
  EXPECT_EQ(bar.pieces[1].rotated_ox, 1) << "turned so that 135 meets 45";
  EXPECT_NEAR(bar.waste, 3000 - 1950, 1e-9);
  EXPECT_NEAR(bar.waste_without_blade, 3000 - 1950, 1e-9);
}
