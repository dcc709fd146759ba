// A solution of the linear component: its bars, each a stock piece with the demand
// pieces cut from it in order, the maps between pieces, stock and bars, and the totals;
// the rule that ranks two solutions and the per-method statistics taken from one.
#pragma once
#include <cstdint>
#include <ctime>

#include "core/list.h"
#include "engines/linear/pieces.h"

// One bar of a solution.
struct t_solution_bar {
  int num_utilized = 0;
  t_bar_piece* pieces = nullptr;  // num_utilized entries, in cutting order
  int stock_index = 0;            // the repository piece the bar is cut from
  int length = 0;
  int64_t utilized_part_length = 0;
  double waste = 0;
  double cost = 0;
  double utility = 0;
  double last_blade_thick = 0;  // kerf of the closing cut
  double waste_without_blade = 0;
  int pattern_number = -1;  // bars cut by the same pattern share it

  t_solution_bar() = default;
  ~t_solution_bar() { reset(); }
  t_solution_bar(const t_solution_bar&) = delete;
  t_solution_bar& operator=(const t_solution_bar&) = delete;

  // Frees the pieces and zeroes every field; the pattern number becomes -1.
  void reset();
  // Every field and a new piece array with the same entries.
  bool assign(const t_solution_bar& other);
  // Appends one piece entry; false when storage cannot be had.
  bool add_piece(const t_bar_piece& piece);
  // Replaces the pieces by a copy of `count` entries.
  bool set_pieces(const t_bar_piece* entries, int count);

 private:
  int capacity = 0;
};

class t_solution_1d {
 public:
  // Lengths add up over many bars: at a fine scale the sums pass 2^31.
  int64_t utilized_part_length = 0;
  int64_t utilized_stock_length = 0;
  int num_wastes = 0;  // bars with a waste above 0
  // Per demand index, the repository piece whose bar holds it; -1 unplaced.
  int* repository_index_where_a_demand_piece_is_placed = nullptr;
  // Per repository index, the position of its bar in `bars`; -1 unused.
  int* utilized_stocks = nullptr;
  int num_stock = 0;
  int num_parts = 0;
  int allocated_num_stock = 0;
  int allocated_num_parts = 0;
  double waste = 0;
  double cost = 0;
  double utility = 0;
  double waste_without_blade = 0;
  t_list bars;  // owned t_solution_bar, in order

  t_solution_1d() = default;
  ~t_solution_1d();
  t_solution_1d(const t_solution_1d&) = delete;
  t_solution_1d& operator=(const t_solution_1d&) = delete;

  // Empty: no arrays, no bars, every number 0.
  void init();
  // Deletes every bar, (re)makes both maps for the allocated counts filled with -1 and
  // zeroes the totals; the four counts stay. False when storage cannot be had.
  bool reset();
  // Deletes every bar, zeroes the totals, frees both maps and zeroes the four counts.
  void clear();
  // Deep copy of another solution (nothing when it is this one).
  bool assign(const t_solution_1d& other);
  // Takes over the other solution's bars after its own, renumbering their patterns past
  // the own last bar's, merges the maps and adds the totals; the other keeps no bar.
  void append(t_solution_1d& other);

  // The four counts of another solution, for a fresh solution of the same job.
  void copy_counts(const t_solution_1d& other);

  // Appends an owned bar; returns its position.
  int add_bar(t_solution_bar* bar);
  // Appends an owned bar, maps its stock piece to it and adds its lengths, waste, cost
  // and utility to the totals; returns its position.
  int add_bar_with_totals(t_solution_bar* bar);
  static t_solution_bar* bar_of(const t_list_node* node) {
    return static_cast<t_solution_bar*>(t_list::item(node));
  }
  void delete_bars();
  bool is_placed(int demand_index) const {
    return demand_index >= 0 && demand_index < placement_size &&
           repository_index_where_a_demand_piece_is_placed[demand_index] != -1;
  }
  void set_placement(int demand_index, int repository_index);
  void set_utilized_stock(int repository_index, int bar_position);
  int utilized_stock(int repository_index) const;
  // Counts every change of the bars, so that a reader holding a node can tell that it
  // may be gone.
  unsigned generation() const { return change_count; }
  void touch() { ++change_count; }

 private:
  // Drops the bars and zeroes the totals they were summed into.
  void delete_bars_and_totals();

  int placement_size = 0;  // entries of the two maps as made
  int stock_map_size = 0;
  unsigned change_count = 0;
};

// The candidate is better than the best: more placed length; then (type 1) less cost or
// (type 2) more utility; then less stock; then more waste; then fewer remnants; then a
// larger largest remnant. Every double is compared with the precision as tolerance.
bool is_better_solution(const t_solution_1d& candidate, const t_solution_1d& best, int type,
                        double precision);

// Row m from a solution: set when the row holds -1, otherwise added; the seconds from the
// process clock since `start`.
void record_method_statistics(int m, t_method_statistics* statistics, const t_solution_1d& solution,
                              clock_t start);

// A text dump of name=value lines; false when the file cannot be written.
bool save_solution_debug(const t_solution_1d& solution, const char* path);
