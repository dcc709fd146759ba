// The summaries the statistics show after a linear run, rebuilt from the result bars:
// the stock used, the parts cut, reusable and garbage waste and the totals per material.
#include <algorithm>
#include <climits>

#include "data/part_tally.h"
#include "data/stock_tally.h"
#include "runs/project.h"

namespace {
// Room for an entry per bar (or piece) at most, since equal entries are merged; the
// counts weighted by quantity may pass the int range and are only an upper bound.
int room_for(int64_t weighted, int64_t distinct, int32_t list_count) {
  const int64_t room = std::max(std::min(weighted, distinct), static_cast<int64_t>(list_count));
  return static_cast<int>(std::min<int64_t>(room, INT32_MAX));
}
}  // namespace

void t_project::collect_linear_results() {
  int64_t bar_units = 0;
  int64_t piece_units = 0;
  int64_t piece_entries = 0;
  for (t_list_node* node = bars->head; node; node = node->next) {
    const t_bar* bar = static_cast<const t_bar*>(node->item);
    bar_units += bar->quantity;
    piece_units += static_cast<int64_t>(bar->quantity) * bar->num_pieces;
    piece_entries += bar->num_pieces;
  }

  linear_used_stock.clear();
  // Bars of one stock row merge as the pieces of one part row do below.
  const int stock_room =
      std::min(room_for(bar_units, bars->count, stock->count), std::max(stock->count, 1));
  if (stock_room > 0) linear_used_stock.reserve(stock_room);
  linear_cut_parts.clear();
  // Pieces of one part row merge: room for a cut part per part row, where a large result
  // would otherwise make a part record for every piece. The list grows if more come.
  const int parts_room =
      std::min(room_for(piece_units, piece_entries, parts->count), std::max(parts->count, 1));
  if (parts_room > 0) linear_cut_parts.reserve(parts_room);
  linear_reused_waste.clear();
  linear_garbage_waste.clear();
  linear_material_statistics.clear();
  // Equal entries are found through indexes: a large result has as many distinct pieces
  // and wastes as bars, and walking the lists for each would grow with their square.
  t_part_tally cut_parts(linear_cut_parts);
  t_stock_tally used_stock(linear_used_stock);
  linear_reused_waste.index_lengths(true);
  linear_garbage_waste.index_lengths(true);

  const t_linear_parameters& p = technical_parameters->linear;
  // One record of each kind for all bars: every piece and bar writes the same fields of
  // it, and a record made afresh for each of them took much of the time here.
  t_part part;
  t_stock_item item;
  for (t_list_node* node = bars->head; node; node = node->next) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    for (int k = 0; k < bar.num_pieces; ++k) {
      bar.pieces[k].to_part(part);
      part.width = bar.width;
      part.material = bar.material;
      cut_parts.add(part, bar.quantity);
    }
    if (bar.waste.to_double() >= p.precision) {
      linear_garbage_waste.add_length(bar.waste, p.minimal_useful_size, bar.material, bar.quantity,
                                      bar.width, bar.bar_price);
      linear_reused_waste.add_length(bar.waste, p.minimal_useful_size, bar.material, bar.quantity,
                                     bar.width, bar.bar_price);
    }
    bar.to_stock_item(item);
    used_stock.add(item, bar.quantity);
    add_bar_to_material_statistics(linear_material_statistics, bar);
  }
  linear_reused_waste.index_lengths(false);
  linear_garbage_waste.index_lengths(false);
}
