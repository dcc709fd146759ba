// The methods of the driver that are not bar-by-bar fills: the column generation over
// cutting patterns (method 16) and the angled method, which hand over to the rounding of
// patterns into bars, and the re-ordering of the pieces of angled bars (method 25).
#include <new>

#include "engines/linear/linear_component.h"
#include "engines/linear/mitre_geometry.h"
#include "engines/linear/pattern_rounding.h"
#include "engines/linear/permutation_table.h"

bool TStrandex::column_generation_method(t_solution_1d& candidate, const t_demand_piece* demand,
                                         int demand_count, const t_repository_piece* ascending,
                                         int stock_count) {
  fire(progress_callback);
  t_pattern_rounding rounding;
  rounding.round_patterns(candidate, demand, demand_count, ascending, stock_count, cut,
                          optimization_level, *this);
  return true;
}

bool TStrandex::angled_patterns_method(t_solution_1d& candidate, t_list& collected_bars,
                                       const t_demand_piece* demand, int demand_count,
                                       const t_repository_piece* ascending, int stock_count) {
  fire(progress_callback);
  t_pattern_rounding rounding;
  rounding.round_bar_patterns(candidate, demand, demand_count, ascending, stock_count, cut,
                              optimization_level, *this, collected_bars);
  return true;
}

int TStrandex::reorder_for_angles(t_solution_1d& best) {
  t_bar_filler& f = *bar_filler;
  bool changed = false;
  t_demand_piece pieces[k_permutation_width];
  t_bar_piece turns[k_permutation_width];
  t_bar_piece best_turns[k_permutation_width];
  t_fill_order record;
  if (!record.allocate(k_permutation_width)) return 0;
  for (t_list_node* node = best.bars.head; node; node = node->next) {
    t_solution_bar& bar = *t_solution_1d::bar_of(node);
    const int n = bar.num_utilized;
    if (n < 2 || n > k_permutation_width || angles_match(bar.pieces, n)) continue;
    bool known = true;
    for (int i = 0; i < n && known; ++i) {
      const int d = bar.pieces[i].demand_index;
      known = d >= 0 && d < demand_pieces.count;
      if (known) pieces[i] = demand_pieces.items[d];
    }
    if (!known) continue;
    // The filler takes the component's tolerance only when a bar is laid out again.
    f.cut = cut;
    f.bar_length = bar.length;
    int rows = 1;
    for (int k = 2; k <= n; ++k) rows *= k;
    double best_end = bar.length;
    int best_row = -1;
    for (int r = 0; r < rows; ++r) {
      const int* row = permutation_row(r);
      for (int i = 0; i < n; ++i) record.order[i] = row[i];
      record.size = n;
      int kept = 0;
      f.fill_bar(n, pieces, record, &kept, turns);
      // Ties keep the earlier row.
      if (kept == n && record.end_position < best_end - cut.precision) {
        best_end = record.end_position;
        best_row = r;
        for (int i = 0; i < n; ++i) best_turns[i] = turns[i];
      }
    }
    if (best_row < 0) continue;
    // The bar's waste follows its new layout, so that the totals (and any later
    // comparison of this solution) see the remnant the re-ordering gained.
    const int* row = permutation_row(best_row);
    for (int i = 0; i < n; ++i) record.order[i] = row[i];
    int kept = 0;
    f.fill_bar(n, pieces, record, &kept, turns);
    double without_blade = 0;
    const double waste =
        remaining_free_length(cut_not_matched_angles, bar.length, cut.blade, record, best_turns, n,
                              &pieces[best_turns[n - 1].demand_index], &without_blade);
    best.waste += waste - bar.waste;
    best.waste_without_blade += without_blade - bar.waste_without_blade;
    best.num_wastes += (waste > 1e-6) - (bar.waste > 1e-6);
    bar.waste = waste;
    bar.waste_without_blade = without_blade;
    t_bar_piece replaced[k_permutation_width];
    for (int i = 0; i < n; ++i) {
      replaced[i] = best_turns[i];
      replaced[i].demand_index = bar.pieces[best_turns[i].demand_index].demand_index;
    }
    for (int i = 0; i < n; ++i) bar.pieces[i] = replaced[i];
    changed = true;
  }
  record.size = k_permutation_width;
  if (changed) best.touch();
  return changed ? 1 : 0;
}
