// Counts stock items into a list as t_stock::add does, the first equal item's quantity
// growing or a copy being appended with the quantity, but finds the equal item through
// an index instead of comparing every item. Nothing else may change the list while a
// tally adds to it.
#pragma once
#include "data/stock.h"
#include "data/tolerant_index.h"

class t_stock_tally {
 public:
  // Files the items the list already holds.
  explicit t_stock_tally(t_stock& list);
  t_stock_tally(const t_stock_tally&) = delete;
  t_stock_tally& operator=(const t_stock_tally&) = delete;
  // Returns the list's count afterwards, as t_stock::add does.
  int add(const t_stock_item& item, int quantity);

 private:
  t_stock& m_list;
  t_tolerant_index m_index;
};

// The fields t_stock_item::equals compares exactly, hashed alike for equal items.
uint64_t stock_equality_key(const t_stock_item& item);
