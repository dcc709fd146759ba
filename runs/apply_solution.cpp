// Accepting a solution: the stock its layouts use leaves the inventory, the parts they
// cut leave the demand, and every leftover long enough to reuse becomes new stock. The
// lists are copied first, so that undo gives back exactly what apply found.
#include <vector>

#include "core/tolerance.h"
#include "data/stock_tally.h"
#include "data/tolerant_index.h"
#include "runs/project.h"

namespace {
constexpr double k_eps = 1e-6;

void subtract_quantity(int32_t& quantity, int32_t taken) {
  quantity = saturate_to_int32(static_cast<int64_t>(quantity) - taken);
}

// A layout names the stock item it was cut from by its position; a position outside the
// list belongs to other lists, so such a layout is left alone rather than read past it.
bool stock_index_valid(const t_stock& stock, int32_t index) {
  return index >= 0 && index < stock.count;
}

// A part whose "Use it" is off was never given to an engine, so no piece of a result
// was cut for it, however well the piece matches it.
bool may_give_pieces(const t_part& part) { return part.use_it && part.quantity > 0; }

// Takes q pieces off the parts in use that the test accepts, from the top of the list.
template <typename t_matches>
void consume(t_parts& parts, const t_string& material, int32_t q, t_matches matches) {
  int64_t remaining = q;
  for (int i = 0; i < parts.count && remaining > 0; ++i) {
    t_part& part = parts.items[i];
    if (!may_give_pieces(part) || !(part.material == material) || !matches(part)) continue;
    const int64_t take = part.quantity < remaining ? part.quantity : remaining;
    part.quantity = static_cast<int32_t>(part.quantity - take);
    remaining -= take;
  }
}

uint64_t demand_key(const t_string& material, const t_string& label, const t_string& customer,
                    int32_t color) {
  uint64_t key = hash_folded_text(0, material);
  key = hash_folded_text(key, label);
  key = hash_folded_text(key, customer);
  return hash_mix(key, static_cast<uint32_t>(color));
}

// consume for the pieces of bars: the parts in use a piece may be taken from are found
// through an index of the fields a piece matches exactly and of the length, and parts used
// up leave the index, so that Accept of a large result does not walk the whole demand for
// every piece. The parts are taken in the same order, from the top of the list.
class t_demand_index {
 public:
  explicit t_demand_index(t_parts& parts) : m_parts(parts) {
    for (int i = 0; i < parts.count; ++i) {
      const t_part& part = parts.items[i];
      if (may_give_pieces(part))
        m_index.add(demand_key(part.material, part.label, part.customer, part.color),
                    part.length.to_double(), i);
    }
  }

  void consume(const t_string& material, const t_piece_1d& piece, int32_t q) {
    int64_t remaining = q;
    if (remaining <= 0) return;
    m_index.visit(demand_key(material, piece.label, piece.customer, piece.color),
                  piece.length.to_double(), [&](int32_t i) {
                    t_part& part = m_parts.items[i];
                    if (part.quantity <= 0) return t_tolerant_index::k_visit_drop;
                    if (!(part.material == material) || !piece.matches_part(part))
                      return t_tolerant_index::k_visit_next;
                    const int64_t take = part.quantity < remaining ? part.quantity : remaining;
                    part.quantity = static_cast<int32_t>(part.quantity - take);
                    remaining -= take;
                    if (remaining <= 0) return t_tolerant_index::k_visit_stop;
                    return t_tolerant_index::k_visit_drop;
                  });
  }

 private:
  t_parts& m_parts;
  t_tolerant_index m_index;
};

t_stock_item board_leftover(const t_board& board, const t_waste& waste,
                            const t_stock_item& source) {
  t_stock_item leftover;
  leftover.length = waste.length;
  leftover.width = waste.width;
  leftover.quantity = board.quantity;
  leftover.grain = source.grain;
  leftover.row_index = board.sheet.stock_row_index;
  leftover.material = board.sheet.material;
  const double source_area = source.length.to_double() * source.width.to_double();
  leftover.price =
      source_area > k_eps
          ? source.price * (waste.length.to_double() * waste.width.to_double()) / source_area
          : 0;
  return leftover;
}

// The leftover has the given width (the bar's, or 0 for the boards-and-bars pair); a
// source without length prices it by that width.
t_stock_item bar_leftover(const t_bar& bar, const t_fraction& width, const t_stock_item& source) {
  t_stock_item leftover;
  leftover.length = bar.waste;
  leftover.width = width;
  leftover.quantity = bar.quantity;
  leftover.grain = source.grain;
  leftover.row_index = bar.stock_row_index;
  leftover.material = bar.material;
  const double source_length = source.length.to_double();
  const double source_width = source.width.to_double();
  if (source_length > k_eps)
    leftover.price = source.price * bar.waste.to_double() / source_length;
  else if (source_width > k_eps)
    leftover.price = source.price * width.to_double() / source_width;
  else
    leftover.price = 0;
  return leftover;
}

bool reaches_minimum(const t_fraction& size, const t_fraction& minimum) {
  return compare_with_tolerance(size.to_double(), minimum.to_double(), k_eps) >= 0 &&
         compare_with_tolerance(size.to_double(), 0, k_eps) > 0;
}

// Leftovers: boards' waste rectangles first, then bars' wastes, in list order.
void collect_leftovers(const t_list& boards, const t_list& bars, const t_stock& stock,
                       const t_technical_parameters& parameters, bool bar_width_zero, bool board_id,
                       std::vector<t_stock_item>& leftovers) {
  const t_fraction& sheet_minimum = parameters.rectangular.minimal_useful_size;
  for (const t_list_node* node = boards.head; node; node = node->next) {
    const t_board& board = *static_cast<const t_board*>(node->item);
    if (!stock_index_valid(stock, board.sheet.stock_row_index)) continue;
    const t_stock_item& source = stock.items[board.sheet.stock_row_index];
    for (int w = 0; w < board.num_wastes && board.wastes; ++w) {
      const t_waste& waste = board.wastes[w];
      if (!reaches_minimum(waste.length, sheet_minimum) ||
          !reaches_minimum(waste.width, sheet_minimum))
        continue;
      leftovers.push_back(board_leftover(board, waste, source));
      if (board_id) leftovers.back().id = board.sheet.id;
    }
  }
  const t_fraction& bar_minimum = parameters.linear.minimal_useful_size;
  for (const t_list_node* node = bars.head; node; node = node->next) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    if (!stock_index_valid(stock, bar.stock_row_index)) continue;
    if (!reaches_minimum(bar.waste, bar_minimum)) continue;
    const t_fraction width = bar_width_zero ? t_fraction(0) : bar.width;
    leftovers.push_back(bar_leftover(bar, width, stock.items[bar.stock_row_index]));
  }
}

void remove_used_up_parts(t_parts& parts) {
  int kept = 0;
  for (int i = 0; i < parts.count; ++i)
    if (parts.items[i].quantity != 0) ++kept;
  if (kept == parts.count) return;
  t_part* fresh = kept > 0 ? new t_part[kept] : nullptr;
  for (int i = 0, j = 0; i < parts.count; ++i)
    if (parts.items[i].quantity != 0) fresh[j++].swap(parts.items[i]);
  parts.set_items(fresh, kept);
}

void remove_used_up_stock(t_stock& stock) {
  int kept = 0;
  for (int i = 0; i < stock.count; ++i)
    if (stock.items[i].quantity != 0) ++kept;
  if (kept == stock.count) return;
  t_stock_item* fresh = kept > 0 ? new t_stock_item[kept] : nullptr;
  for (int i = 0, j = 0; i < stock.count; ++i)
    if (stock.items[i].quantity != 0) fresh[j++].swap(stock.items[i]);
  stock.set_items(fresh, kept);
}

// Equal rows become one, the first keeping its id and row index: each row goes to the
// first earlier row that is equal and still stands for itself (not used up, not merged
// away). Those rows are found through an index, as a stock list with the leftovers of a
// large result holds thousands of rows.
void merge_equal_stock(t_stock& stock) {
  t_tolerant_index standing;
  for (int j = 0; j < stock.count; ++j) {
    t_stock_item& other = stock.items[j];
    const uint64_t key = stock_equality_key(other);
    const double length = other.length.to_double();
    const int32_t i =
        standing.find_first(key, length, [&](int32_t k) { return stock.items[k].equals(other); });
    if (i >= 0) {
      t_stock_item& first = stock.items[i];
      first.quantity = saturate_to_int32(static_cast<int64_t>(first.quantity) + other.quantity);
      other.quantity = 0;
    } else if (other.quantity != 0) {
      standing.add(key, length, j);
    }
  }
}

void append_leftovers(t_stock& stock, const std::vector<t_stock_item>& leftovers) {
  for (const t_stock_item& leftover : leftovers) stock.append_item(leftover);
}

// Puts the backup's items in place of the list's and deletes the backup.
template <typename t_list_type>
void restore_from(t_list_type& list, t_list_type*& backup) {
  list.set_items(backup->items, backup->count);
  backup->items = nullptr;
  backup->count = 0;
  backup->capacity = 0;
  delete backup;
  backup = nullptr;
  list.clean = 0;
}
}  // namespace

void t_project::apply_layouts() {
  if (parts_backup) return;
  parts_backup = new t_parts(*parts);
  stock_backup = new t_stock(*stock);

  for (t_list_node* node = boards->head; node; node = node->next) {
    const t_board& board = *static_cast<const t_board*>(node->item);
    if (!stock_index_valid(*stock, board.sheet.stock_row_index)) continue;
    subtract_quantity(stock->items[board.sheet.stock_row_index].quantity, board.quantity);
    for (int k = 0; k < board.num_pieces && board.pieces; ++k) {
      const t_piece_2d& piece = board.pieces[k];
      consume(*parts, board.sheet.material, board.quantity,
              [&piece](const t_part& part) { return piece.matches_part(part); });
    }
  }

  for (t_list_node* node = true_shape_sheets->head; node; node = node->next) {
    const t_true_shape_sheet& sheet = *static_cast<const t_true_shape_sheet*>(node->item);
    if (!stock_index_valid(*stock, sheet.index)) continue;
    subtract_quantity(stock->items[sheet.index].quantity, sheet.quantity);
    for (int k = 0; k < sheet.num_pieces && sheet.pieces; ++k) {
      const t_true_shape_piece& piece = sheet.pieces[k];
      const t_parts& list = *parts;
      consume(*parts, sheet.material, sheet.quantity,
              [&piece, &list](const t_part& part) { return piece.comes_from_part(part, list); });
    }
  }

  t_demand_index demand(*parts);
  for (t_list_node* node = bars->head; node; node = node->next) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    if (!stock_index_valid(*stock, bar.stock_row_index)) continue;
    for (int k = 0; k < bar.num_pieces && bar.pieces; ++k)
      demand.consume(bar.material, bar.pieces[k], bar.quantity);
    subtract_quantity(stock->items[bar.stock_row_index].quantity, bar.quantity);
  }

  // Leftovers take their prices and grain from the stock as the run saw it.
  std::vector<t_stock_item> leftovers;
  collect_leftovers(*boards, *bars, *stock_backup, *technical_parameters, false, true, leftovers);
  remove_used_up_parts(*parts);
  append_leftovers(*stock, leftovers);
  merge_equal_stock(*stock);
  remove_used_up_stock(*stock);

  named_quantities_backup = new t_named_quantity_list(named_quantities);
  extra_component_stock_backup = new t_extra_component_stock(*extra_component_stock);
  for (int i = 0; i < named_quantities.get_count(); ++i) {
    const t_named_quantity* entry = named_quantities.item(i);
    if (entry) extra_component_stock->subtract(entry->name, entry->quantity);
  }
  named_quantities.clear();

  edge_band_stock_backup = new t_edge_band_stock(*edge_band_stock);
  for (int i = 0; i < edge_band_usage.count; ++i)
    edge_band_stock->subtract(edge_band_usage.items[i].name, edge_band_usage.items[i].quantity);

  parts->clean = 0;
  stock->clean = 0;
}

void t_project::undo_apply_layouts() {
  if (!parts_backup) return;
  parts->clean = 0;
  stock->clean = 0;
  restore_from(*parts, parts_backup);
  if (stock_backup) restore_from(*stock, stock_backup);
  if (extra_component_stock_backup) {
    if (named_quantities_backup) {
      named_quantities.assign(*named_quantities_backup);
      delete named_quantities_backup;
      named_quantities_backup = nullptr;
    }
    extra_component_stock->clear();
    extra_component_stock->assign(*extra_component_stock_backup);
    delete extra_component_stock_backup;
    extra_component_stock_backup = nullptr;
  }
  if (edge_band_stock_backup) {
    edge_band_stock->clear();
    edge_band_stock->assign(*edge_band_stock_backup);
    delete edge_band_stock_backup;
    edge_band_stock_backup = nullptr;
  }
}

void t_project::apply_board_layouts() {
  if (parts_backup) return;
  parts_backup = new t_parts(*parts);
  stock_backup = new t_stock(*stock);

  // Each piece is taken off the part it was cut for, whatever that part holds.
  auto take_from_part = [this](int32_t part_index, int32_t q) {
    if (part_index < 0 || part_index >= parts->count) return;
    subtract_quantity(parts->items[part_index].quantity, q);
  };

  for (t_list_node* node = boards->head; node; node = node->next) {
    const t_board& board = *static_cast<const t_board*>(node->item);
    if (!stock_index_valid(*stock, board.sheet.stock_row_index)) continue;
    subtract_quantity(stock->items[board.sheet.stock_row_index].quantity, board.quantity);
    for (int k = 0; k < board.num_pieces && board.pieces; ++k)
      take_from_part(board.pieces[k].row_index, board.quantity);
  }
  for (t_list_node* node = bars->head; node; node = node->next) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    if (!stock_index_valid(*stock, bar.stock_row_index)) continue;
    for (int k = 0; k < bar.num_pieces && bar.pieces; ++k)
      take_from_part(bar.pieces[k].part_index, bar.quantity);
    subtract_quantity(stock->items[bar.stock_row_index].quantity, bar.quantity);
  }

  std::vector<t_stock_item> leftovers;
  collect_leftovers(*boards, *bars, *stock_backup, *technical_parameters, true, false, leftovers);
  remove_used_up_parts(*parts);
  append_leftovers(*stock, leftovers);
  merge_equal_stock(*stock);
  remove_used_up_stock(*stock);
  parts->clean = 0;
  stock->clean = 0;
}

void t_project::undo_apply_board_layouts() {
  if (!parts_backup) return;
  restore_from(*parts, parts_backup);
  if (stock_backup) restore_from(*stock, stock_backup);
  parts->clean = 0;
  stock->clean = 0;
}
