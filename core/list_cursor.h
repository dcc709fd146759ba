// Finds entry i of a t_list, remembering the last entry looked up: reading the entries in
// increasing order, with any number of lookups per entry, costs one step per entry
// instead of a walk from the head each time. The engines read their result sheets and
// layouts through one.
#pragma once
#include <cstdint>

#include "core/list.h"

struct t_list_cursor {
  int32_t index = -1;  // -1: none
  t_list_node* node = nullptr;

  void reset() {
    index = -1;
    node = nullptr;
  }

  // Null for an index outside the list.
  t_list_node* find(const t_list& list, int32_t wanted) {
    t_list_node* found;
    if (wanted == index && node) {
      found = node;
    } else if (index != -1 && node && wanted == index + 1) {
      found = node->next;
    } else {
      found = list.node_at(wanted);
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
