// Counts parts into a list as t_parts::add does, the first equal entry's quantity
// growing or a copy being appended with the quantity, but finds the equal entry through
// an index instead of comparing every entry: summaries of large results stay linear.
// Nothing else may change the list while a tally adds to it.
#pragma once
#include "data/parts.h"
#include "data/tolerant_index.h"

class t_part_tally {
 public:
  // Files the entries the list already holds.
  explicit t_part_tally(t_parts& list);
  t_part_tally(const t_part_tally&) = delete;
  t_part_tally& operator=(const t_part_tally&) = delete;
  // The index of the entry counted into, or -1 when the list is full.
  int add(const t_part& part, int quantity);

 private:
  t_parts& m_list;
  t_tolerant_index m_index;
};

// The fields t_part::equals compares exactly, hashed alike for equal parts.
uint64_t part_equality_key(const t_part& part);
