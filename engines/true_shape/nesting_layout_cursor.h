// Finds result layout i in the solution's layout list, remembering the last layout
// looked up: reading the layouts in increasing order, with any number of getters per
// layout, costs one step per layout instead of a walk from the head each time.
#pragma once
#include <cstdint>

#include "core/list.h"

struct t_nesting_layout_cursor {
  int32_t index = -1;  // -1: none
  t_list_node* node = nullptr;

  void reset() {
    index = -1;
    node = nullptr;
  }

  // Null for an index outside the list.
  t_list_node* find(const t_list& layouts, int32_t wanted) {
    t_list_node* found;
    if (wanted == index && node) {
      found = node;
    } else if (index != -1 && node && wanted == index + 1) {
      found = node->next;
    } else {
      found = layouts.node_at(wanted);
    }
    if (!found) {
      reset();
      return nullptr;
    }
    index = wanted;
    node = found;
    return found;
  }
};
