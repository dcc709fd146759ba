// Grouping demand and stock into types for the pattern methods.
#include "engines/linear/pattern_types.h"

#include <new>
#include <type_traits>

namespace {

template <typename Types>
void release_types(Types& types) {
  delete[] types.items;
  delete[] types.map;
  types.items = nullptr;
  types.map = nullptr;
  types.count = 0;
  types.map_size = 0;
}

template <typename Piece>
int map_size_for(const Piece* pieces, int n) {
  int largest = -1;
  for (int i = 0; i < n; ++i)
    if (pieces[i].index > largest) largest = pieces[i].index;
  return largest + 1;
}

// Demand and stock are grouped alike; only what makes two pieces equal and what a new
// type copies from its first piece differ.
template <typename Types, typename Piece, typename Equal, typename Open>
bool build_types(const Piece* pieces, int n, int blade, Types& types, Equal equal, Open open) {
  using t_item = std::remove_pointer_t<decltype(types.items)>;
  types.release();
  if (n <= 0) return true;
  const int size = map_size_for(pieces, n);
  // A large stock holds few types: room for one item per piece would be megabytes
  // allocated and cleared for a handful of types.
  int type_count = 1;
  for (int i = 1; i < n; ++i)
    if (!equal(pieces[i], pieces[i - 1])) ++type_count;
  types.items = new (std::nothrow) t_item[type_count];
  types.map = size > 0 ? new (std::nothrow) int[size] : nullptr;
  if (!types.items || (size > 0 && !types.map)) {
    types.release();
    return false;
  }
  types.map_size = size;
  for (int i = 0; i < size; ++i) types.map[i] = -1;
  for (int i = 0; i < n; ++i) {
    const Piece& p = pieces[i];
    if (i == 0 || !equal(p, pieces[i - 1])) {
      t_item& t = types.items[types.count++];
      t.length = p.length;
      t.count = 1;
      t.first = i;
      open(t, p);
    } else {
      types.items[types.count - 1].count += 1;
    }
    if (p.index >= 0) types.map[p.index] = types.count - 1;
  }
  for (int t = 0; t < types.count; ++t) types.items[t].length += blade;
  return true;
}

}  // namespace

void t_part_types::release() { release_types(*this); }

void t_stock_types::release() { release_types(*this); }

bool build_part_types(const t_demand_piece* demand, int n, int blade, t_part_types& types) {
  return build_types(demand, n, blade, types, demand_pieces_equal,
                     [](t_part_type& t, const t_demand_piece& p) {
                       t.angle1 = p.angle1;
                       t.angle2 = p.angle2;
                     });
}

bool build_stock_types(const t_repository_piece* stock, int n, int blade, t_stock_types& types) {
  return build_types(stock, n, blade, types, repository_pieces_equal,
                     [](t_stock_type& t, const t_repository_piece& p) { t.cost = p.cost; });
}
