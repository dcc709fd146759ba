// The records every method of the linear component shares: one unit of demand, one
// stock bar, one piece as it lies on a bar, a row of per-method statistics, the arrays
// that hold demand and stock, and the small tests and operations over them.
#pragma once
#include <cstdint>

#include "core/tolerance.h"

class t_linear_random;

// One unit to cut. The bar filler uses `mark` as its working mark.
struct t_demand_piece {
  int mark = 0;
  int length = 0;
  int priority = 0;
  int index = 0;  // position in the component's demand array
  int64_t user_data = 0;
  double angle1 = 90;  // left end, degrees; 90 is a square cut
  double angle2 = 90;  // right end
  double value = 0;    // utility, maximised by optimisation type 2
};

// One stock bar. Stock of a lower priority value is used first.
struct t_repository_piece {
  int length = 0;
  int priority = 0;
  int64_t user_data = 0;
  int index = 0;  // position in the component's repository array
  double cost = 1.0;
};

// One piece on a bar: the half turns applied to it and the piece it is. Inside the bar
// filler `demand_index` holds the filler's own piece position instead.
struct t_bar_piece {
  unsigned char rotated_ox = 0;
  unsigned char rotated_oy = 0;
  unsigned char rotated_oz = 0;
  int demand_index = -1;
};

// One row per method number; -1 in a field: the method has not run in this run.
// Lengths add up over many bars, so they are 64-bit.
struct t_method_statistics {
  int64_t utilized_part_length = -1;
  int64_t utilized_stock_length = -1;
  double seconds = -1;
  double waste = -1;
  double cost = -1;
};

constexpr int k_number_of_methods = 26;

// The most demand or repository pieces a run can hold: every method keeps arrays of its
// own per piece, so a larger count is refused before anything is allocated.
constexpr int k_max_pieces_held = 1 << 24;

// An owned array of demand pieces and its count.
struct t_demand_array {
  t_demand_piece* items = nullptr;
  int count = 0;

  t_demand_array() = default;
  ~t_demand_array() { release(); }
  t_demand_array(const t_demand_array&) = delete;
  t_demand_array& operator=(const t_demand_array&) = delete;

  // n default pieces (n <= 0 frees); false, and empty, when n is more than a run can hold
  // or storage cannot be had.
  bool allocate(int n);
  bool copy_from(const t_demand_piece* source, int n);
  void release();
};

// An owned array of repository pieces and its count.
struct t_repository_array {
  t_repository_piece* items = nullptr;
  int count = 0;

  t_repository_array() = default;
  ~t_repository_array() { release(); }
  t_repository_array(const t_repository_array&) = delete;
  t_repository_array& operator=(const t_repository_array&) = delete;

  bool allocate(int n);
  bool copy_from(const t_repository_piece* source, int n);
  void release();
};

// Every piece has both angles 90 within 1e-5.
bool all_cuts_straight(const t_demand_piece* pieces, int count);
// Counts the runs of equal length among neighbours of a sorted stock array; true when
// there is exactly one. An empty array gives 0 and false.
bool single_stock_length(const t_repository_piece* pieces, int count, int* runs);
// Every piece has the first piece's length.
bool all_same_length(const t_demand_piece* pieces, int count);
// Equal length, angles within 1e-6 and values within 1e-6; the priority is not compared.
// Inline: the bar filler compares neighbours for every bar it fills.
inline bool demand_pieces_equal(const t_demand_piece& a, const t_demand_piece& b) {
  return a.length == b.length && equal_with_tolerance(a.angle1, b.angle1, 1e-6) &&
         equal_with_tolerance(a.angle2, b.angle2, 1e-6) &&
         equal_with_tolerance(a.value, b.value, 1e-6);
}
// Equal length and priority, costs within 1e-6.
bool repository_pieces_equal(const t_repository_piece& a, const t_repository_piece& b);

// n random exchanges of two entries (each drawn modulo `modulus`), recorded in pairs
// (2 n entries) so that undo_swaps can take them back, last first.
void random_swaps(int* array, int modulus, int n, int* pairs, t_linear_random& random);
void undo_swaps(int* array, int n, const int* pairs);

// For each prime of the list in order, while it divides the number: counts[prime] + 1
// and the number is divided. Stops when the number is 1.
void count_prime_factors(int number, int* counts, const int* primes, int number_of_primes);
