// What the linear engine reports of one bar of its solution, in its own scaled integer
// units, as the finished callback reads it; t_project::add_linear_result_bar turns it
// into a t_bar in the user's units.
#pragma once
#include <cstdint>
#include <vector>

#include "data/tolerant_index.h"

class t_bar;
class t_list;

struct t_engine_piece_1d {
  int64_t part_user_data = -1;  // position of the part in the project's parts list
  double angle_1 = 90;          // the demand piece's end angles as the engine holds them
  double angle_2 = 90;
  uint8_t rotated_ox = 0;
  uint8_t rotated_oy = 0;
  uint8_t rotated_oz = 0;
  double start = 0;  // along the bar, scaled
};

struct t_engine_bar_1d {
  int32_t pattern = -1;
  int64_t stock_user_data = -1;   // position of the stock item in the project's stock list
  int32_t repository_length = 0;  // scaled, trims already taken off
  double cost = 0;                // the repository piece's cost: the item's price
  int32_t priority = 0;
  double waste = 0;  // scaled
  std::vector<t_engine_piece_1d> pieces;
};

// The end angles as cut after the engine's turns about ox, oy and oz, in that order.
void turn_piece_angles(double original_a1, double original_a2, bool ox, bool oy, bool oz,
                       double& a1, double& a2);
// x cut toward zero to digits decimals (kept within 0 .. 9). A value that binary
// rounding left a hair below a decimal step counts as on the step.
double truncate_waste(double x, int digits);

// The bars of a result list filed by the fields t_bar::same_layout compares exactly (the
// stock row, the number of pieces and each piece's part) and the bar's length, so that a
// new bar finds its first twin without being compared with every bar. Nothing but
// add may change the list while the index is in use.
class t_bar_twin_index {
 public:
  // Files the bars the list (of t_bar*) already holds.
  explicit t_bar_twin_index(const t_list& bars);
  t_bar_twin_index(const t_bar_twin_index&) = delete;
  t_bar_twin_index& operator=(const t_bar_twin_index&) = delete;
  // The first filed bar that t_bar::same_layout holds with bar, or null.
  t_bar* find_twin(const t_bar& bar) const;
  // Files a bar just appended to the list.
  void add(t_bar* bar);

 private:
  t_tolerant_index m_index;
  std::vector<t_bar*> m_bars;  // in list order
};
