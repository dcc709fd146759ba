// The open nodes of the integer dive: which patterns each fixes and at how many
// repetitions, and the list that owns them. The simplex solver keeps the list, so that
// nodes a dive leaves behind go with the solver.
#pragma once
#include "core/list.h"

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

// A list of t_dive_node that deletes them when it goes.
class t_dive_node_list : public t_list {
 public:
  t_dive_node_list() = default;
  ~t_dive_node_list() { delete_dive_nodes(*this); }
  t_dive_node_list(const t_dive_node_list&) = delete;
  t_dive_node_list& operator=(const t_dive_node_list&) = delete;
};
