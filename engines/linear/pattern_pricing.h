// Pricing for the column generation: given the duals of the demand rows, find a cutting
// pattern of one stock type whose value at the duals exceeds that stock's cost. A greedy
// fill by value per length is tried first (only without waste limits), then an unbounded
// knapsack by reachable length that avoids ending a bar in the waste band.
#pragma once
#include <cstdint>

#include "core/stop_request.h"
#include "engines/linear/pattern.h"

// Reusable tables of the knapsack: one double, three ints and a bit per length unit,
// and one double per length unit of the longest part. Kept between calls so that only
// the positions a call reached are reset for the next.
class t_knapsack_tables {
 public:
  t_knapsack_tables() = default;
  ~t_knapsack_tables() { release(); }
  t_knapsack_tables(const t_knapsack_tables&) = delete;
  t_knapsack_tables& operator=(const t_knapsack_tables&) = delete;

  // Room for positions 0 .. n - 1, every value -1; false when storage cannot be had.
  bool reserve(int n);
  // Room for n kept values of the walk by length; false when storage cannot be had.
  bool reserve_visited(int n);
  void release();

  double* best = nullptr;      // value reached at each position, -1 not reached
  int* from = nullptr;         // the part type that last improved each position
  int* reached = nullptr;      // reached positions in order of discovery
  int* rank = nullptr;         // each position's place in `reached`, -1 not reached
  uint64_t* givers = nullptr;  // one bit per place in `reached`, all 0 between walks
  int reached_count = 0;
  int size = 0;
  // The values the walk by length keeps for the positions of its last two rounds.
  double* visited = nullptr;
  int visited_size = 0;
  // A knapsack asked to stop leaves between two part types without a pattern.
  t_stop_request stop;
  // The widest registers, in doubles, the walk by length may use where the processor has
  // them: 8, 4 or 2 (two at a time as everywhere). Every width gives the same tables.
  int widest = 8;
};

// Knapsack tables never grow past this many positions (after the lengths have been
// divided by their greatest common divisor); a longer stock type is not priced by it.
constexpr int k_max_knapsack_positions = 1 << 22;

// Index of a stock type with an improving pattern (written to `pattern`, with that
// stock as its merged stock index), or -1. `kind` 0 greedy, 1 knapsack. The greedy
// runs only without waste limits; stock types are tried from the last to the first.
int price(const double* duals, const t_part_type* parts, int m, const t_stock_type* stocks,
          int stock_count, t_pattern& pattern, int* kind, int max_garbage, int min_reused,
          int blade, t_knapsack_tables& tables);

// Part types by dual per length, descending (equal ratios within 1e-10: lower index
// first), each taken as often as it fits; true when the value exceeds the stock's cost
// by more than 1e-6.
bool price_greedy(const double* duals, const t_part_type* parts, int m, const t_stock_type& stock,
                  t_pattern& pattern);

// Unbounded knapsack over the reachable lengths of the stock; the best length must not
// leave a rest L - q - blade inside the band max garbage < rest < min reused. True when
// the value exceeds the stock's cost by more than 1e-5.
bool price_knapsack_dp(const double* duals, const t_part_type* parts, int m,
                       const t_stock_type& stock, t_pattern& pattern, int max_garbage,
                       int min_reused, int blade, t_knapsack_tables& tables);
