// Stock orders, priority groups and the straight-cut copy of a run.
#include "engines/linear/repository_preparation.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <new>

#include "core/tolerance.h"
#include "engines/linear/large_block.h"
#include "engines/linear/mitre_geometry.h"
#include "engines/linear/sort_orders.h"

namespace {

// Drops the first n pieces of the array, keeping the order of the rest.
void drop_front(t_demand_array& demand, int n) {
  if (n <= 0) return;
  for (int i = n; i < demand.count; ++i) demand.items[i - n] = demand.items[i];
  demand.count -= n;
}

// A run of identical stock keeps at most `keep` pieces: the kept keys close up in
// order and the count becomes the number kept. With `one_priority` every piece has the
// same priority: the sorted keys point all over the repository, and a stock row of many
// units makes looking up each one's priority a cache miss a key.
int drop_surplus_stock(t_stock_key* keys, int n, const t_repository_piece* repository,
                       bool one_priority, int keep) {
  int kept = 0, run = 0;
  for (int i = 0; i < n; ++i) {
    const t_stock_key& k = keys[i];
    const bool same = i > 0 && k.length == keys[i - 1].length &&
                      (one_priority ||
                       repository[k.source].priority == repository[keys[i - 1].source].priority) &&
                      equal_with_tolerance(k.cost, keys[i - 1].cost, 1e-6);
    run = same ? run + 1 : 1;
    // Closing up writes at or before i, so keys[i - 1] and keys[i] still hold their
    // pieces of the order when they are compared.
    if (run <= keep) keys[kept++] = k;
  }
  return kept;
}

double ceil_p(double x, double precision) {
  const double t = std::trunc(x);
  return x - t > precision ? t + 1 : t;
}

}  // namespace

bool prepare_repository(const t_repository_piece* repository, int repository_count, int type,
                        double precision, t_repository_array& ascending,
                        t_repository_array& descending, t_repository_array& by_cost,
                        t_repository_array& by_cost_per_length, t_demand_array& demand, bool* ok) {
  *ok = true;
  const bool cost_is_length = type == 0 || type == 2;
  // The length order is worked out on keys, a fraction of a piece's size, and only the
  // pieces it keeps are copied: a stock row of many units then costs one small key
  // each, not a full copy of it. The keys of such a row are megabytes, hence a large block.
  t_stock_key* keys = repository_count > 0
                          ? static_cast<t_stock_key*>(allocate_large_block(
                                sizeof(t_stock_key) * static_cast<std::size_t>(repository_count)))
                          : nullptr;
  if (repository_count > 0 && !keys) {
    ascending.release();
    *ok = false;
    return true;
  }
  bool one_priority = true;
  for (int i = 0; i < repository_count; ++i) {
    keys[i].cost = cost_is_length ? repository[i].length : repository[i].cost;
    keys[i].length = repository[i].length;
    keys[i].source = i;
    one_priority = one_priority && repository[i].priority == repository[0].priority;
  }
  int count = repository_count;
  if (count > 1) sort_stock_keys_by_length(keys, 0, count - 1, precision);

  // The demand arrives sorted by length ascending: pieces without length lead.
  int empty = 0;
  while (empty < demand.count && demand.items[empty].length <= 0) ++empty;
  drop_front(demand, empty);

  if (demand.count > 0 && count > 0) {
    const int shortest = demand.items[0].length;
    while (count > 0 && keys[count - 1].length < shortest) --count;
    if (count > 0) {
      const int longest = keys[0].length;
      while (demand.count > 0 && demand.items[demand.count - 1].length > longest) --demand.count;
    }
  }
  count = drop_surplus_stock(keys, count, repository, one_priority, demand.count);
  const bool copied = ascending.allocate(count);
  if (copied)
    for (int i = 0; i < count; ++i) {
      t_repository_piece& piece = ascending.items[i];
      piece = repository[keys[i].source];
      piece.cost = keys[i].cost;
    }
  release_large_block(keys);
  if (!copied) {
    *ok = false;
    return true;
  }

  if (demand.count > 1) sort_demand_by_priority(demand.items, 0, demand.count - 1);

  if (!descending.copy_from(ascending.items, ascending.count)) {
    *ok = false;
    return true;
  }
  if (descending.count > 1)
    sort_stock_descending(descending.items, 0, descending.count - 1, precision);
  if (ascending.count > 1) sort_stock_ascending(ascending.items, 0, ascending.count - 1, precision);

  bool all_equal = true;
  by_cost.release();
  by_cost_per_length.release();
  if (type == 1) {
    if (!by_cost.copy_from(ascending.items, ascending.count) ||
        !by_cost_per_length.copy_from(ascending.items, ascending.count)) {
      *ok = false;
      return true;
    }
    if (by_cost.count > 1) {
      sort_stock_by_cost(by_cost.items, 0, by_cost.count - 1, precision);
      sort_stock_by_cost_per_length(by_cost_per_length.items, 0, by_cost_per_length.count - 1,
                                    precision);
    }
    for (int i = 1; i < by_cost.count; ++i)
      if (by_cost.items[i].cost != by_cost.items[i - 1].cost) all_equal = false;
  }
  if (type == 2 && demand.count > 1) sort_demand_by_value(demand.items, 0, demand.count - 1);
  return all_equal;
}

void group_repository_by_priority(const t_repository_piece* order, int count, int* groups,
                                  int** last_positions) {
  *groups = 0;
  *last_positions = nullptr;
  if (count <= 0) return;
  int runs = 0;
  for (int i = 0; i < count; ++i)
    if (i == count - 1 || order[i + 1].priority != order[i].priority) ++runs;
  int* last = new (std::nothrow) int[runs];
  if (!last) return;
  int g = 0;
  for (int i = 0; i < count; ++i)
    if (i == count - 1 || order[i + 1].priority != order[i].priority) last[g++] = i;
  *groups = runs;
  *last_positions = last;
}

bool straight_cut_copy(const t_demand_piece* demand, int count, int blade,
                       double space_between_cuts, double precision, int longest_stock,
                       t_demand_array& copy) {
  if (!copy.allocate(count)) return false;
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const t_demand_piece& piece = demand[i];
    double growth = std::trunc(space_between_cuts);
    if (blade > 0) {
      const double s = sharpest_angle(piece, precision);
      growth += ceil_p(blade / std::cos((90 - s) * k_pi / 180), precision) - blade;
    }
    // In double: a very sharp mitre makes the kerf along the bar enormous.
    const double length = piece.length + growth;
    if (!(length <= longest_stock) || length > INT_MAX) continue;
    t_demand_piece& square = copy.items[n++];
    square = piece;
    square.angle1 = 90;
    square.angle2 = 90;
    square.length = static_cast<int>(length);
  }
  copy.count = n;
  return true;
}
