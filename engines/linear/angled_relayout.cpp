// Re-laying a straight-cut solution with the real mitre angles.
#include "engines/linear/angled_relayout.h"

#include <new>

#include "engines/linear/mitre_geometry.h"

namespace {

// The bar's pieces filled again with their real angles; the number kept, their places in
// `turns` (positions on the bar) and the lengths in `record`.
int refill_bar(t_bar_filler& f, const t_solution_bar& bar, const t_demand_piece* demand,
               int demand_count, t_demand_piece* pieces, t_bar_piece* turns, t_fill_order& record) {
  const int n = bar.num_utilized;
  for (int i = 0; i < n; ++i) {
    const int d = bar.pieces[i].demand_index;
    if (d >= 0 && d < demand_count)
      pieces[i] = demand[d];
    else
      pieces[i].length = 0;  // never kept
  }
  identity_permutation(record);
  int kept = 0;
  f.fill_bar(n, pieces, record, &kept, turns);
  return kept;
}

// A piece the real angles leave off the bar is unplaced again, so that a later
// priority group can still cut it.
void unplace_left_off(t_solution_1d& s, const t_solution_bar& bar, const t_bar_piece* turns,
                      int kept) {
  const int n = bar.num_utilized;
  bool* keeps = n > 0 ? new (std::nothrow) bool[n] : nullptr;
  if (!keeps) return;
  for (int i = 0; i < n; ++i) keeps[i] = false;
  for (int j = 0; j < kept; ++j) keeps[turns[j].demand_index] = true;
  for (int i = 0; i < n; ++i)
    if (!keeps[i]) s.set_placement(bar.pieces[i].demand_index, -1);
  delete[] keeps;
}

void drop_bars_without_pieces(t_solution_1d& s) {
  // A bar left without pieces cuts nothing: it goes, and its stock is free again.
  t_list_node* previous = nullptr;
  t_list_node* node = s.bars.head;
  while (node) {
    t_solution_bar* bar = t_solution_1d::bar_of(node);
    if (bar->num_utilized > 0) {
      previous = node;
      node = node->next;
      continue;
    }
    s.utilized_stock_length -= bar->length;
    s.cost -= bar->cost;
    s.waste -= bar->waste;
    s.waste_without_blade -= bar->waste_without_blade;
    if (bar->waste > 1e-6) s.num_wastes -= 1;
    s.set_utilized_stock(bar->stock_index, -1);
    delete bar;
    node = s.bars.remove_node(node, previous);
  }
  int at = 0;
  for (t_list_node* n = s.bars.head; n; n = n->next, ++at)
    s.set_utilized_stock(t_solution_1d::bar_of(n)->stock_index, at);
}

}  // namespace

void relayout_with_angles(t_solution_1d& s, t_bar_filler& f, const t_demand_piece* demand,
                          int demand_count, const t_cut_settings& cut, int cut_not_matched_angles) {
  if (s.bars.count == 0) return;
  f.cut = cut;
  s.utilized_part_length = 0;
  s.num_wastes = 0;
  s.waste = 0;
  s.waste_without_blade = 0;
  s.utility = 0;

  for (t_list_node* node = s.bars.head; node; node = node->next) {
    t_solution_bar& bar = *t_solution_1d::bar_of(node);
    const int n = bar.num_utilized;
    f.bar_length = bar.length;
    t_demand_piece* pieces = n > 0 ? new (std::nothrow) t_demand_piece[n] : nullptr;
    t_bar_piece* turns = n > 0 ? new (std::nothrow) t_bar_piece[n] : nullptr;
    t_fill_order record;
    int kept = 0;
    if (n > 0 && pieces && turns && record.allocate(n))
      kept = refill_bar(f, bar, demand, demand_count, pieces, turns, record);
    unplace_left_off(s, bar, turns, kept);
    // The closing cut follows the last kept piece's right end.
    const t_demand_piece* last = kept > 0 ? &pieces[turns[kept - 1].demand_index] : nullptr;
    double utility = 0;
    for (int j = 0; j < kept; ++j) {
      const int position = turns[j].demand_index;
      utility += pieces[position].value;
      turns[j].demand_index = bar.pieces[position].demand_index;
    }
    bar.waste = remaining_free_length(cut_not_matched_angles, bar.length, cut.blade, record, turns,
                                      kept, last, &bar.waste_without_blade);
    bar.set_pieces(turns, kept);
    bar.utilized_part_length = record.part_length;
    bar.utility = utility;
    s.utilized_part_length += record.part_length;
    s.waste += bar.waste;
    s.waste_without_blade += bar.waste_without_blade;
    s.utility += utility;
    if (bar.waste > 1e-6) s.num_wastes += 1;
    delete[] pieces;
    delete[] turns;
  }

  drop_bars_without_pieces(s);
  s.touch();
}
