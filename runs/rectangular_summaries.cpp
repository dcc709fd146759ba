// The summaries the statistics show after a rectangular run, rebuilt from the boards:
// the stock used, the parts cut, reusable and garbage waste rectangles and the totals per
// material; and the edge band the placed pieces consume.
#include <algorithm>
#include <climits>

#include "data/part_tally.h"
#include "data/stock_tally.h"
#include "runs/project.h"

namespace {
// Room for an entry per board (or piece) at most, since equal entries are merged; the
// counts weighted by quantity may pass the int range and are only an upper bound.
int room_for(int64_t weighted, int64_t distinct, int32_t list_count) {
  // Nothing laid out, nothing to hold: a stopped run of a big job must not make a record
  // per row of the lists first.
  if (distinct == 0) return 0;
  const int64_t room = std::max(std::min(weighted, distinct), static_cast<int64_t>(list_count));
  return static_cast<int>(std::min<int64_t>(room, INT32_MAX));
}

const t_board& board_of(const t_list_node* node) {
  return *static_cast<const t_board*>(t_list::item(node));
}
}  // namespace

void t_project::collect_rectangular_results() {
  int64_t board_units = 0;
  int64_t piece_units = 0;
  int64_t piece_entries = 0;
  for (t_list_node* node = boards->head; node; node = node->next) {
    const t_board& board = board_of(node);
    board_units += board.quantity;
    piece_units += static_cast<int64_t>(board.quantity) * board.num_pieces;
    piece_entries += board.num_pieces;
  }

  rectangular_used_stock.clear();
  const int stock_room = room_for(board_units, boards->count, stock->count);
  if (stock_room > 0) rectangular_used_stock.reserve(stock_room);
  rectangular_cut_parts.clear();
  const int parts_room = room_for(piece_units, piece_entries, parts->count);
  if (parts_room > 0) rectangular_cut_parts.reserve(parts_room);
  rectangular_reused_waste.clear();
  rectangular_garbage_waste.clear();
  rectangular_material_statistics.clear();
  t_part_tally cut_parts(rectangular_cut_parts);
  t_stock_tally used_stock(rectangular_used_stock);

  const t_rectangular_parameters& p = technical_parameters->rectangular;
  for (t_list_node* node = boards->head; node; node = node->next) {
    const t_board& board = board_of(node);
    const t_board_sheet& sheet = board.sheet;
    for (int k = 0; k < board.num_pieces; ++k) {
      t_part part;
      board.pieces[k].to_part(part, p.subtract_band_thickness_from_part_size != 0,
                              p.add_grinding_thickness_to_part_size != 0);
      part.material = sheet.material;
      cut_parts.add(part, board.quantity);
    }
    for (int k = 0; k < board.num_wastes; ++k) {
      const t_waste& waste = board.wastes[k];
      if (!(waste.width > 0) || !(waste.length > 0)) continue;
      rectangular_garbage_waste.add_rectangle(waste, p.minimal_useful_size, sheet.material,
                                              sheet.grain, board.quantity, sheet.sheet_price);
      rectangular_reused_waste.add_rectangle(waste, p.minimal_useful_size, sheet.material,
                                             sheet.grain, board.quantity, sheet.sheet_price);
    }
    t_stock_item item;
    sheet.to_stock_item(item);
    used_stock.add(item, board.quantity);
    add_board_to_material_statistics(rectangular_material_statistics, board);
  }
}

void t_project::compute_edge_band_usage() {
  edge_band_usage.clear();
  for (t_list_node* node = boards->head; node; node = node->next) {
    const t_board& board = board_of(node);
    for (int k = 0; k < board.num_pieces; ++k) {
      const t_piece_2d& piece = board.pieces[k];
      const t_edge_band_sides& bands = piece.edge_band;
      edge_band_usage.add_part_consumption(bands.top_name, bands.left_name, bands.bottom_name,
                                           bands.right_name, piece.length, piece.width,
                                           board.quantity);
    }
  }
}

bool t_project::any_part_has_stock_material() const {
  for (int i = 0; i < parts->count; ++i) {
    const t_part& part = parts->items[i];
    if (!part.use_it) continue;
    for (int k = 0; k < stock->count; ++k) {
      const t_stock_item& item = stock->items[k];
      if (item.use_it && item.material == part.material) return true;
    }
  }
  return false;
}

bool t_project::any_piece_has_edge_bands() const {
  for (t_list_node* node = boards->head; node; node = node->next) {
    const t_board& board = board_of(node);
    for (int k = 0; k < board.num_pieces; ++k) {
      const t_edge_band_sides& bands = board.pieces[k].edge_band;
      if (!bands.top_name.is_empty() || !bands.left_name.is_empty() ||
          !bands.bottom_name.is_empty() || !bands.right_name.is_empty())
        return true;
    }
  }
  return false;
}
