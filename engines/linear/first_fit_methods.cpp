// The first-fit family over all stock bars of an order.
#include "engines/linear/first_fit_methods.h"

#include <new>

namespace {

enum t_fit_rule { fit_first, fit_best_lookahead };

bool has_room(const t_solution_bar& bar, int length, int max_pieces) {
  return bar.waste >= length && (max_pieces == 0 || bar.num_utilized < max_pieces);
}

void fit_all(t_solution_1d& k, const t_demand_piece* demand, int demand_count,
             const t_repository_piece* order, int order_count, int max_pieces, int blade,
             t_fit_rule rule, bool rebuild_placements) {
  t_solution_bar** bars =
      order_count > 0 ? new (std::nothrow) t_solution_bar*[order_count] : nullptr;
  if (order_count > 0 && !bars) return;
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

  int highest = -1;
  for (int i = 0; i < demand_count; ++i) {
    const t_demand_piece& piece = demand[i];
    const int l = piece.length;
    if (l <= 0) continue;  // nothing to cut
    int chosen = -1;
    if (rule == fit_first || highest < 0) {
      for (int j = 0; j < made && chosen < 0; ++j)
        if (has_room(*bars[j], l, max_pieces)) chosen = j;
    } else {
      const int limit = highest + 1 < made ? highest + 1 : made - 1;
      double best_rest = static_cast<double>(order[order_count - 1].length) + 1;
      for (int j = 0; j <= limit; ++j) {
        if (!has_room(*bars[j], l, max_pieces)) continue;
        const double rest = bars[j]->waste - l;
        if (rest < best_rest) {
          best_rest = rest;
          chosen = j;
        }
      }
    }
    if (chosen < 0) continue;
    if (chosen > highest) highest = chosen;
    t_solution_bar& bar = *bars[chosen];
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
  delete[] bars;
  k.utilized_part_length = parts;
  k.utilized_stock_length = stock;
  k.waste_without_blade = static_cast<double>(stock - parts);

  if (rebuild_placements) {
    for (int i = 0; i < demand_count; ++i) k.set_placement(demand[i].index, -1);
    for (t_list_node* node = k.bars.head; node; node = node->next) {
      const t_solution_bar* bar = t_solution_1d::bar_of(node);
      for (int p = 0; p < bar->num_utilized; ++p)
        k.set_placement(bar->pieces[p].demand_index, bar->stock_index);
    }
  }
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
