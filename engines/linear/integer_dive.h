// The integer dive around the simplex: solve the relaxation, fix the first fractional
// pattern at the floor of its value and solve again, up to a step limit. The column
// generation calls it with a limit of 1, so that it solves the relaxation once.
#pragma once
#include "core/list.h"
#include "engines/linear/simplex.h"

// One node of the dive: which patterns are fixed and at how many repetitions.
struct t_dive_node {
  int* fixed = nullptr;  // per pattern of the list: -1 free, else the fixed repetitions
  int pattern_count = 0;
  int fixed_count = 0;
  double fixed_cost = 0;  // sum of fixed repetitions x pattern cost

  t_dive_node() = default;
  ~t_dive_node() { clear(); }
  t_dive_node(const t_dive_node&) = delete;
  t_dive_node& operator=(const t_dive_node&) = delete;

  // Every one of n patterns free; false when storage cannot be had.
  bool allocate(int n);
  bool copy_from(const t_dive_node& other);
  // Frees the array; counts and cost 0.
  void clear();
};

void delete_dive_nodes(t_list& nodes);

// Writes the repetitions into the patterns (those not basic keep theirs: the caller
// zeroes them) and the duals of the last successful solve. True when at least the root
// relaxation was solved; false when it failed or when limit <= 0 (duals not valid).
// With the limit reached before an integral solution the root's values are written.
bool solve_integer(t_simplex& solver, t_list& patterns, int m, const double* costs,
                   const double* demand, int limit, double* objective, double* duals);
