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
      for (int32_t position : slot->second) {
        if (found >= 0 && position > found) break;
        if (equal(position)) {
          found = position;
          break;
        }
      }
    }
    return found;
  }

private:
  static int64_t cell_of(double size);
  static uint64_t slot_of(uint64_t key, int64_t cell);
  std::unordered_map<uint64_t, std::vector<int32_t>> m_slots;
};

uint64_t hash_mix(uint64_t hash, uint64_t value);
// Folded as strcasecmp folds, so that texts equal ignoring case hash alike.
uint64_t hash_folded_text(uint64_t hash, const t_string& text);
