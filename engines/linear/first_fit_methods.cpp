// The first-fit family over all stock bars of an order.
#include "engines/linear/first_fit_methods.h"

#include <new>

namespace {

enum t_fit_rule { fit_first, fit_best_lookahead };

bool has_room(const t_solution_bar& bar, int length, int max_pieces) {
  return bar.waste >= length && (max_pieces == 0 || bar.num_utilized < max_pieces);
}

// The room of every bar, -1 for a bar that takes no more pieces, in a tree of maxima:
// the first bar a piece fits is found without walking the full bars before it, which
// with thousands of bars is most of the work.
class t_room_tree {
 public:
  t_room_tree() = default;
  ~t_room_tree() { delete[] node; }
  t_room_tree(const t_room_tree&) = delete;
  t_room_tree& operator=(const t_room_tree&) = delete;

  // n bars without room; false when storage cannot be had.
  bool allocate(int n) {
    leaves = 1;
    while (leaves < n) leaves *= 2;
    node = new (std::nothrow) double[2 * static_cast<size_t>(leaves)];
    if (!node) return false;
    for (int i = 0; i < 2 * leaves; ++i) node[i] = -1;
    return true;
  }
  // Rooms given leaf by leaf, then the maxima above them at once.
  void set_leaf(int j, double room) { node[j + leaves] = room; }
  void build() {
    for (int i = leaves - 1; i >= 1; --i)
      node[i] = node[2 * i] > node[2 * i + 1] ? node[2 * i] : node[2 * i + 1];
  }
  void set(int j, double room) {
    int i = j + leaves;
    node[i] = room;
    for (i /= 2; i >= 1; i /= 2)
      node[i] = node[2 * i] > node[2 * i + 1] ? node[2 * i] : node[2 * i + 1];
  }
  // The first bar with a room of at least `length` (> 0); -1 when there is none.
  int first_with_room(int length) const {
    if (node[1] < length) return -1;
    int i = 1;
    while (i < leaves) i = node[2 * i] >= length ? 2 * i : 2 * i + 1;
    return i - leaves;
  }

 private:
  double* node = nullptr;
  int leaves = 1;
};

double room_of(const t_solution_bar& bar, int max_pieces) {
  return max_pieces == 0 || bar.num_utilized < max_pieces ? bar.waste : -1;
}

// One empty bar per stock bar of the order, all counted as waste until pieces land on them;
// the number made, fewer than asked when storage runs out.
int open_bars(t_solution_1d& k, const t_repository_piece* order, int order_count,
              t_solution_bar** bars) {
  int made = 0;
  for (int j = 0; j < order_count; ++j) {
    t_solution_bar* bar = new (std::nothrow) t_solution_bar;
    if (!bar) break;
    bar->stock_index = order[j].index;
    bar->length = order[j].length;
    bar->waste = order[j].length;
    bar->cost = order[j].cost;
    bar->utility = 0;
    bar->pattern_number = j;
    k.waste += bar->waste;
    k.cost += bar->cost;
    k.num_wastes += 1;
    bars[made++] = bar;
  }
  return made;
}

// The bar a piece of length `l` goes to, -1 when none takes it. Best fit looks only one bar
// beyond the highest bar used so far, so that it opens new bars in order as first fit does.
int choose_bar(t_solution_bar* const* bars, int made, const t_room_tree& rooms, bool indexed,
               int highest, int l, int max_pieces, t_fit_rule rule, double rest_ceiling) {
  int chosen = -1;
  if (indexed && (rule == fit_first || highest < 0)) {
    chosen = rooms.first_with_room(l);
  } else if (rule == fit_first || highest < 0) {
    for (int j = 0; j < made && chosen < 0; ++j)
      if (has_room(*bars[j], l, max_pieces)) chosen = j;
  } else {
    const int limit = highest + 1 < made ? highest + 1 : made - 1;
    double best_rest = rest_ceiling;
    for (int j = 0; j <= limit; ++j) {
      if (!has_room(*bars[j], l, max_pieces)) continue;
      const double rest = bars[j]->waste - l;
      if (rest < best_rest) {
        best_rest = rest;
        chosen = j;
      }
    }
  }
  return chosen;
}

// The piece cut from the bar: the blade takes its width too unless the piece uses up the rest.
void cut_piece(t_solution_1d& k, t_solution_bar& bar, const t_demand_piece& piece, int blade) {
  const int l = piece.length;
  const double w = bar.waste;
  if (w >= static_cast<double>(l) + blade) {
    bar.waste = w - l - blade;
    k.waste -= static_cast<double>(l) + blade;
  } else {
    bar.waste = 0;
    k.waste -= w;
  }
  bar.utilized_part_length += l;
  bar.utility += piece.value;
  k.utility += piece.value;
  if (bar.waste == 0) k.num_wastes -= 1;
  t_bar_piece entry;
  entry.demand_index = piece.index;
  bar.add_piece(entry);
  k.set_placement(piece.index, bar.stock_index);
}

// The bars that took a piece go into the solution with their totals; the empty ones are
// dropped and their waste and cost taken back out.
void keep_used_bars(t_solution_1d& k, t_solution_bar** bars, int made,
                    const t_repository_piece* order, int order_count) {
  for (int j = 0; j < order_count; ++j) k.set_utilized_stock(order[j].index, -1);
  int64_t parts = 0, stock = 0;
  for (int j = 0; j < made; ++j) {
    t_solution_bar* bar = bars[j];
    if (bar->num_utilized == 0) {
      k.waste -= bar->waste;
      k.cost -= bar->cost;
      k.num_wastes -= 1;
      delete bar;
      continue;
    }
    bar->waste_without_blade = static_cast<double>(bar->length - bar->utilized_part_length);
    const int at = k.add_bar(bar);
    k.set_utilized_stock(bar->stock_index, at);
    parts += bar->utilized_part_length;
    stock += bar->length;
  }
  k.utilized_part_length = parts;
  k.utilized_stock_length = stock;
  k.waste_without_blade = static_cast<double>(stock - parts);
}

// Placements read back from the bars rather than kept as pieces were cut.
void rebuild_placements_from_bars(t_solution_1d& k, const t_demand_piece* demand,
                                  int demand_count) {
  for (int i = 0; i < demand_count; ++i) k.set_placement(demand[i].index, -1);
  for (t_list_node* node = k.bars.head; node; node = node->next) {
    const t_solution_bar* bar = t_solution_1d::bar_of(node);
    for (int p = 0; p < bar->num_utilized; ++p)
      k.set_placement(bar->pieces[p].demand_index, bar->stock_index);
  }
}

void fit_all(t_solution_1d& k, const t_demand_piece* demand, int demand_count,
             const t_repository_piece* order, int order_count, int max_pieces, int blade,
             t_fit_rule rule, bool rebuild_placements) {
  t_solution_bar** bars =
      order_count > 0 ? new (std::nothrow) t_solution_bar*[order_count] : nullptr;
  if (order_count > 0 && !bars) return;
  const int made = open_bars(k, order, order_count, bars);

  // Without storage for the tree the bars are walked instead.
  t_room_tree rooms;
  const bool indexed = rooms.allocate(made);
  if (indexed) {
    for (int j = 0; j < made; ++j) rooms.set_leaf(j, room_of(*bars[j], max_pieces));
    rooms.build();
  }

  // Best fit starts from a rest above what the order's last bar can leave.
  const double rest_ceiling =
      order_count > 0 ? static_cast<double>(order[order_count - 1].length) + 1 : 0;
  int highest = -1;
  for (int i = 0; i < demand_count; ++i) {
    const t_demand_piece& piece = demand[i];
    if (piece.length <= 0) continue;  // nothing to cut
    const int chosen = choose_bar(bars, made, rooms, indexed, highest, piece.length, max_pieces,
                                  rule, rest_ceiling);
    if (chosen < 0) continue;
    if (chosen > highest) highest = chosen;
    cut_piece(k, *bars[chosen], piece, blade);
    if (indexed) rooms.set(chosen, room_of(*bars[chosen], max_pieces));
  }

  keep_used_bars(k, bars, made, order, order_count);
  delete[] bars;
  if (rebuild_placements) rebuild_placements_from_bars(k, demand, demand_count);
}

}  // namespace

void first_fit_all_stock(t_solution_1d& candidate, const t_demand_piece* demand, int demand_count,
                         const t_repository_piece* order, int order_count, int max_pieces,
                         int blade) {
  fit_all(candidate, demand, demand_count, order, order_count, max_pieces, blade, fit_first, false);
}

void best_fit_lookahead(t_solution_1d& candidate, const t_demand_piece* demand, int demand_count,
                        const t_repository_piece* order, int order_count, int max_pieces,
                        int blade) {
  fit_all(candidate, demand, demand_count, order, order_count, max_pieces, blade,
          fit_best_lookahead, false);
}

void first_fit_simple(t_solution_1d& candidate, const t_demand_piece* demand, int demand_count,
                      const t_repository_piece* order, int order_count, int max_pieces, int blade) {
  fit_all(candidate, demand, demand_count, order, order_count, max_pieces, blade, fit_first, true);
}
