// Finds result sheet i in the solution's sheet list, remembering the last sheet looked
// up: reading the sheets in increasing order, with any number of getters per sheet,
// costs one step per sheet instead of a walk from the head each time.
#pragma once
#include <cstdint>

#include "core/list.h"

struct t_rect_sheet_cursor {
  int32_t sheet = -1;  // -1: none
  t_list_node* node = nullptr;

  void reset() {
    sheet = -1;
    node = nullptr;
  }

  // Null for an index outside the list.
  t_list_node* find(const t_list& sheets, int32_t index) {
    t_list_node* found;
    if (index == sheet && node) {
      found = node;
    } else if (sheet != -1 && node && index == sheet + 1) {
      found = node->next;
    } else {
      found = sheets.node_at(index);
    }
    if (!found) {
      reset();
      return nullptr;
    }
    sheet = index;
    node = found;
    return found;
  }
};
