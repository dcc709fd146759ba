/*
 * Manages the per-pattern array of one dive node: allocation marks every pattern free with -1,
 * copying reallocates and duplicates the array, count and cost, and clearing frees it;
 * delete_dive_nodes deletes each node of a list before emptying the list.
 */
#include "engines/linear/dive_nodes.h"

#include <new>

bool t_dive_node::allocate(int n) {
  clear();
  if (n <= 0) return true;
  fixed = new (std::nothrow) int[n];
  if (!fixed) return false;
  for (int i = 0; i < n; ++i) fixed[i] = -1;
  pattern_count = n;
  return true;
}

bool t_dive_node::copy_from(const t_dive_node& other) {
  // Without this, allocate would clear the source before its array is copied.
  if (this == &other) return true;
  if (!allocate(other.pattern_count)) return false;
  for (int i = 0; i < pattern_count; ++i) fixed[i] = other.fixed[i];
  fixed_count = other.fixed_count;
  fixed_cost = other.fixed_cost;
  return true;
}

void t_dive_node::clear() {
  delete[] fixed;
  fixed = nullptr;
  pattern_count = 0;
  fixed_count = 0;
  fixed_cost = 0;
}

void delete_dive_nodes(t_list& nodes) {
  for (t_list_node* node = nodes.head; node; node = node->next)
    delete static_cast<t_dive_node*>(node->item);
  nodes.clear();
}
