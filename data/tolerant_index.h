// Finds the first record of a list that a tolerant equality accepts without comparing
// it with every record. Records are filed under a hash of fields their equality compares
// exactly (texts folded to lower case where they are compared ignoring case) and the
// cell of one size on a grid far coarser than the 1e-6 tolerance: a record equal to
// another can only stand in the same cell or in one of the two beside it.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/text.h"

class t_tolerant_index {
 public:
  enum t_visit { k_visit_next, k_visit_stop, k_visit_drop };

  void clear() { m_slots.clear(); }
  // Files a position; positions are expected in ascending order.
  void add(uint64_t key, double size, int32_t position);
  // The smallest filed position for which equal(position) holds, or -1.
  template <typename t_equal>
  int32_t find_first(uint64_t key, double size, t_equal equal) const {
    const int64_t cell = cell_of(size);
    int32_t found = -1;
    for (int64_t near = cell - 1; near <= cell + 1; ++near) {
      const auto slot = m_slots.find(slot_of(key, near));
      if (slot == m_slots.end()) continue;
      for (int32_t position : slot->second.positions) {
        if (position < 0) continue;
        if (found >= 0 && position > found) break;
        if (equal(position)) {
          found = position;
          break;
        }
      }
    }
    return found;
  }
  // Calls visit(position) on every filed position that may be equal, in ascending order,
  // until it answers k_visit_stop; a position answered k_visit_drop is filed no more.
  template <typename t_visitor>
  void visit(uint64_t key, double size, t_visitor visitor) {
    const int64_t cell = cell_of(size);
    t_slot* slots[3];
    size_t at[3] = {0, 0, 0};
    int n = 0;
    for (int64_t near = cell - 1; near <= cell + 1; ++near) {
      const auto slot = m_slots.find(slot_of(key, near));
      if (slot == m_slots.end()) continue;
      bool seen = false;
      for (int l = 0; l < n; ++l) seen = seen || slots[l] == &slot->second;
      if (!seen) slots[n++] = &slot->second;
    }
    for (;;) {
      int best = -1;
      for (int l = 0; l < n; ++l) {
        const std::vector<int32_t>& positions = slots[l]->positions;
        while (at[l] < positions.size() && positions[at[l]] < 0) ++at[l];
        if (at[l] < positions.size() &&
            (best < 0 || positions[at[l]] < slots[best]->positions[at[best]]))
          best = l;
      }
      if (best < 0) break;
      int32_t& position = slots[best]->positions[at[best]++];
      const t_visit answer = visitor(position);
      if (answer == k_visit_drop) {
        position = -1;
        ++slots[best]->dropped;
      }
      if (answer == k_visit_stop) break;
    }
    for (int l = 0; l < n; ++l) slots[l]->compact();
  }

 private:
  struct t_slot {
    std::vector<int32_t> positions;  // ascending; -1 where one was dropped
    size_t dropped = 0;
    // Dropped places go once they are half of the slot, so that skipping them stays
    // cheap and compacting stays linear overall.
    void compact();
  };
  static int64_t cell_of(double size);
  static uint64_t slot_of(uint64_t key, int64_t cell);
  std::unordered_map<uint64_t, t_slot> m_slots;
};

uint64_t hash_mix(uint64_t hash, uint64_t value);
// Folded as strcasecmp folds, so that texts equal ignoring case hash alike.
uint64_t hash_folded_text(uint64_t hash, const t_string& text);
