// What the three passes share when they split the lists into groups: the units an item
// gives an engine, the materials already met, the copies of a group's items, and the row
// to name when a group is too large.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/text.h"
#include "runs/run_status.h"

// Units an item gives an engine: a quantity of 0 or less gives none.
inline int64_t units_of(int32_t quantity) { return quantity > 0 ? quantity : 0; }

// The units of a stock item an engine is given: no plan cuts more bars or sheets of one
// row than its group has pieces, so more than `cap` would only cost time and memory.
template <typename t_item>
int64_t handed_units(const t_item& item, int64_t cap) {
  const int64_t units = units_of(item.quantity);
  return units < cap ? units : cap;
}

// True when the material was met before (ignoring case); remembers it otherwise.
inline bool seen_before(std::vector<t_string>& seen, const t_string& material) {
  for (const t_string& other : seen)
    if (other == material) return true;
  seen.push_back(material);
  return false;
}

// Copies of the items that belong to the group, in list order, made in one array. The
// copies carry their position in the project's list as row index: the engine hands it
// back with every piece and sheet, and the results find the item by it. Returns the
// units the items give the engine. A stop raised while a big list is copied leaves the
// group empty (0 units) at once.
template <typename t_item, typename t_list_type, typename t_member_test>
int64_t gather_group(const t_list_type& list, t_member_test in_group, t_list_type& group,
                     const std::atomic<uint8_t>* stop = nullptr) {
  int n = 0;
  for (int i = 0; i < list.count; ++i)
    if (in_group(list.items[i])) ++n;
  if (n == 0 || (stop && stop->load(std::memory_order_relaxed))) return 0;
  t_item* copies = new t_item[n];
  int64_t units = 0;
  for (int i = 0, k = 0; i < list.count; ++i) {
    const t_item& item = list.items[i];
    if (!in_group(item)) continue;
    if (stop && stop->load(std::memory_order_relaxed)) {
      delete[] copies;
      return 0;
    }
    copies[k].assign(item);
    copies[k].row_index = i;
    units += units_of(item.quantity);
    ++k;
  }
  group.set_items(copies, n);
  return units;
}

// The row to name when one side of a group is more than the engine can hold: the part
// row (stock_side false) or stock row with the most units, as an item number of the run
// status, with its quantity.
template <typename t_part_list, typename t_stock_list>
int32_t largest_row(const t_part_list& group_parts, const t_stock_list& group_stock,
                    bool stock_side, int part_count, int32_t& quantity) {
  int32_t item = k_no_item;
  quantity = 0;
  const int count = stock_side ? group_stock.count : group_parts.count;
  for (int i = 0; i < count; ++i) {
    const int32_t units =
        stock_side ? group_stock.items[i].quantity : group_parts.items[i].quantity;
    if (item != k_no_item && units <= quantity) continue;
    item =
        stock_side ? part_count + group_stock.items[i].row_index : group_parts.items[i].row_index;
    quantity = units;
  }
  return item;
}
