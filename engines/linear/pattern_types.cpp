// Grouping demand and stock into types for the pattern methods.
#include "engines/linear/pattern_types.h"

#include <new>

void t_part_types::release() {
  delete[] items;
  delete[] map;
  items = nullptr;
  map = nullptr;
  count = 0;
  map_size = 0;
}

void t_stock_types::release() {
  delete[] items;
  delete[] map;
  items = nullptr;
  map = nullptr;
  count = 0;
  map_size = 0;
}

namespace {

template <typename Piece>
int map_size_for(const Piece* pieces, int n) {
  int largest = -1;
  for (int i = 0; i < n; ++i)
    if (pieces[i].index > largest) largest = pieces[i].index;
  return largest + 1;
}

}  // namespace

bool build_part_types(const t_demand_piece* demand, int n, int blade, t_part_types& types) {
  types.release();
  if (n <= 0) return true;
  const int size = map_size_for(demand, n);
  types.items = new (std::nothrow) t_part_type[n];
  types.map = size > 0 ? new (std::nothrow) int[size] : nullptr;
  if (!types.items || (size > 0 && !types.map)) {
    types.release();
    return false;
  }
  types.map_size = size;
  for (int i = 0; i < size; ++i) types.map[i] = -1;
  for (int i = 0; i < n; ++i) {
    const t_demand_piece& p = demand[i];
    if (i == 0 || !demand_pieces_equal(p, demand[i - 1])) {
      t_part_type& t = types.items[types.count++];
      t.length = p.length;
      t.count = 1;
      t.first = i;
      t.angle1 = p.angle1;
      t.angle2 = p.angle2;
    } else {
      types.items[types.count - 1].count += 1;
    }
    if (p.index >= 0) types.map[p.index] = types.count - 1;
  }
  for (int t = 0; t < types.count; ++t) types.items[t].length += blade;
  return true;
}

bool build_stock_types(const t_repository_piece* stock, int n, int blade, t_stock_types& types) {
  types.release();
  if (n <= 0) return true;
  const int size = map_size_for(stock, n);
  types.items = new (std::nothrow) t_stock_type[n];
  types.map = size > 0 ? new (std::nothrow) int[size] : nullptr;
  if (!types.items || (size > 0 && !types.map)) {
    types.release();
    return false;
  }
  types.map_size = size;
  for (int i = 0; i < size; ++i) types.map[i] = -1;
  for (int i = 0; i < n; ++i) {
    const t_repository_piece& p = stock[i];
    if (i == 0 || !repository_pieces_equal(p, stock[i - 1])) {
      t_stock_type& t = types.items[types.count++];
      t.length = p.length;
      t.count = 1;
      t.cost = p.cost;
      t.first = i;
    } else {
      types.items[types.count - 1].count += 1;
    }
    if (p.index >= 0) types.map[p.index] = types.count - 1;
  }
  for (int t = 0; t < types.count; ++t) types.items[t].length += blade;
  return true;
}
