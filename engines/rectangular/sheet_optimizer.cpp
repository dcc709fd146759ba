/*
 * Fills one sheet from the part table and works out how often its layout repeats. A run picks the
 * table parts that fit the sheet and hands them to engine 0, 1 or 2 in a working layout. It then
 * copies the result back into layout with slots mapped to table positions and tidies it, and
 * mark_repeated_sheets fills repeat_pieces. Setters and getters act only while idle. A run clears
 * idle, and finish_run sets it again just before calling finished and then empties layout.
 */
#include "engines/rectangular/sheet_optimizer.h"

#include "engines/rectangular/int_rect.h"
#include "engines/rectangular/sheet_part_selection.h"

namespace {

// Where the search for a table entry to take the place of a kind of piece goes on: the
// size of the piece's own entry, the size the piece lies in, and the next entry to look at.
struct t_repeat_cursor {
  // The table entry's length and width, together with the piece's extent along x and y, name one
  // kind of piece; next is the first table position that kind's search has not yet passed.
  int32_t length, width;
  int32_t along_x, along_y;
  int32_t next;
};

}  // namespace

t_sheet_optimizer::t_sheet_optimizer()
    : mutation_rate(0.1),
      maximal_cut_length_active(0),
      repeat_count(0),
      idle(1),
      running_engine_2(0),
      running_engine_1(0),
      running_engine_0(0),
      part_count(0),
      generation_limit(1) {
  // The record's defaults come first, then the sheet optimiser's own: two stages,
  // cut_all_strips_first on, and a maximal cut length of 0 so that a run derives one from the
  // sheet.
  parameters = t_rect_technical_parameters();
  parameters.cutter_thickness = 0;
  parameters.minimal_break_width = 0;
  parameters.minimal_break_length_2d = 0;
  parameters.optimization_level = 1;
  parameters.cut_all_strips_first = 1;
  parameters.first_direction_multi_stages = 0;
  parameters.size_tolerance = 0;
  parameters.maximal_cut_length = 0;
  parameters.minimal_useful_size = 0;
  parameters.number_of_stages = 2;
  parameters.only_pieces_of_the_same_size_in_a_strip = 0;
  parameters.single_piece_strips = 0;
  parameters.waste_type = 0;
  parameters.which_optimization_engine = 0;
  parameters.random_seed = 0;
  sheet.length = 0;
  sheet.width = 0;
}

void t_sheet_optimizer::set_callbacks(void* user_data, void (*progress)(void*),
                                      void (*finished)(void*)) {
  progress_callback.function = progress;
  progress_callback.user_data = user_data;
  finished_callback.function = finished;
  finished_callback.user_data = user_data;
}

void t_sheet_optimizer::set_technical_parameters(const t_rect_technical_parameters& block) {
  // Ignored during a run. The limit counts as active only when the block gives a positive
  // maximal_cut_length.
  if (!idle) return;
  parameters = block;
  maximal_cut_length_active = parameters.maximal_cut_length > 0 ? 1 : 0;
}

void t_sheet_optimizer::set_population_size(int32_t n) {
  // The population size lives in optimization_level; values below 1 become 1.
  if (idle) parameters.optimization_level = n > 0 ? n : 1;
}

void t_sheet_optimizer::set_mutation_rate(double r) {
  // This setter does not check idle; a rate outside 0..1 keeps the old one.
  if (r >= 0 && r <= 1) mutation_rate = r;
}

void t_sheet_optimizer::set_sheet_width(int32_t n) {
  // A negative size becomes 0, as in each setter below.
  if (idle) sheet.width = n > 0 ? n : 0;
}
void t_sheet_optimizer::set_top_trim(int32_t n) {
  if (idle) sheet.trim.top_thick = n > 0 ? n : 0;
}
void t_sheet_optimizer::set_left_trim(int32_t n) {
  if (idle) sheet.trim.left_thick = n > 0 ? n : 0;
}
void t_sheet_optimizer::set_bottom_trim(int32_t n) {
  if (idle) sheet.trim.bottom_thick = n > 0 ? n : 0;
}
void t_sheet_optimizer::set_right_trim(int32_t n) {
  if (idle) sheet.trim.right_thick = n > 0 ? n : 0;
}
void t_sheet_optimizer::set_minimal_break_width(int32_t n) {
  if (idle) parameters.minimal_break_width = n > 0 ? n : 0;
}
void t_sheet_optimizer::set_minimal_break_length(int32_t n) {
  if (idle) parameters.minimal_break_length_2d = n > 0 ? n : 0;
}

void t_sheet_optimizer::set_number_of_parts(int32_t n) {
  if (!idle) return;
  // A count of 0 or less frees the table.
  if (n <= 0) {
    part_count = 0;
    parts.clear();
    parts.shrink_to_fit();
    return;
  }
  // The table is rebuilt only when its size changes, but every entry is reset anyway: no size, no
  // turning, user_id -1, and index set to its own position.
  if (n != part_count || static_cast<int32_t>(parts.size()) != n) parts.assign(n, t_rect_part());
  part_count = n;
  for (int32_t i = 0; i < n; i++) {
    t_rect_part& p = parts[i];
    p.length = 0;
    p.width = 0;
    p.allow_rotation = 0;
    p.pre_rotated = 0;
    p.user_id = -1;
    p.index = i;
    p.fitting_stock_count = 0;
  }
}

void t_sheet_optimizer::set_part(int32_t i, int32_t length, int32_t width, bool allow_rotation,
                                 int64_t user_id, int32_t /*spare*/, int32_t fitting_stock_count,
                                 bool pre_rotated) {
  // An index outside the table is ignored.
  if (!idle || i < 0 || i >= static_cast<int32_t>(parts.size())) return;
  t_rect_part& p = parts[i];
  p.length = length;
  p.width = width;
  p.allow_rotation = allow_rotation ? 1 : 0;
  p.user_id = user_id;
  p.fitting_stock_count = fitting_stock_count;
  p.pre_rotated = pre_rotated ? 1 : 0;
  p.index = i;
}

void t_sheet_optimizer::stop() {
  idle = 1;
  engine_0.stop();
  engine_2.stop();
  engine_1.stop();
}

int32_t t_sheet_optimizer::table_count() const {
  // Takes the smaller of part_count and the table's size, so no loop runs past the table.
  return part_count < static_cast<int32_t>(parts.size()) ? part_count
                                                         : static_cast<int32_t>(parts.size());
}

void t_sheet_optimizer::prepare_layout(std::vector<t_rect_part>& chosen, int32_t& n,
                                       int32_t& estimate) {
  const int32_t count = table_count();
  layout.num_parts = count;
  layout.L = sheet.length;
  layout.W = sheet.width;
  layout.allocate_reusing();
  layout.reset();
  layout.L = sheet.length;
  layout.W = sheet.width;

  t_int_rect whole;
  whole.x2 = whole.length = sheet.length;
  whole.y2 = whole.width = sheet.width;
  n = 0;
  estimate = 0;
  // Making a large sheet's arrays takes a while and the search's population longer still:
  // a stop asked meanwhile leaves the sheet empty instead.
  if (stop_request.raised()) {
    chosen.clear();
    return;
  }
  // chosen has room for the whole table. select_sheet_parts writes the parts that fit into its
  // first n entries and sets the estimate.
  chosen.assign(count > 0 ? count : 0, t_rect_part());
  select_sheet_parts(parts.data(), count, whole, chosen.data(), n, estimate, sheet, parameters);
}

void t_sheet_optimizer::lay_empty_sheet() {
  layout.num_wastes = 1;
  // Expects the wastes array to hold at least one entry. The whole sheet becomes a single waste,
  // with each side marked -1 for no bounding cut.
  t_rect_waste& w = layout.wastes[0];
  w = t_rect_waste();
  w.x2 = w.length = sheet.length;
  w.y2 = w.width = sheet.width;
  w.top_cut = w.left_cut = w.bottom_cut = w.right_cut = -1;
}

void t_sheet_optimizer::take_search_result(const t_working_layout& local,
                                           const std::vector<t_rect_part>& chosen, int32_t n) {
  const int32_t count = table_count();
  // A profile layout may hold more waste rectangles than the sheet's arrays were made
  // for.
  if (local.num_wastes > layout.waste_capacity) {
    // num_wastes is set to 0 first, so grow_wastes copies nothing and leaves room for exactly
    // local.num_wastes.
    layout.num_wastes = 0;
    layout.grow_wastes(local.num_wastes);
  }
  layout.assign(local);
  // A slot names the sheet a table entry went to: -1 for none, 0 for the first sheet. A placed
  // chosen part maps back to its table position through its index.
  for (int32_t i = 0; i < count; i++) layout.part_slot[i] = -1;
  for (int32_t c = 0; c < n; c++) {
    const int32_t table_index = chosen[c].index;
    if (local.part_slot[c] == 0 && table_index >= 0 && table_index < count) {
      layout.part_slot[table_index] = 0;
    }
  }
}

void t_sheet_optimizer::finish_run(const t_rect_callback& finished) {
  // Repeats are found while the layout still holds the sheet; the layout is emptied only after the
  // finished callback has returned.
  mark_repeated_sheets();
  idle = 1;
  finished.call();
  layout.empty_keeping_arrays();
}

void t_sheet_optimizer::run_engine_0(int32_t sort_order, t_divisor_table& divisors,
                                     const t_rect_callback& progress,
                                     const t_rect_callback& finished) {
  // The running flag is set only for the length of the search call.
  running_engine_0 = 1;
  run_guillotine_search(0, sort_order, divisors, progress, finished);
  running_engine_0 = 0;
}

void t_sheet_optimizer::run_engine_2(int32_t sort_order, t_divisor_table& divisors,
                                     const t_rect_callback& progress,
                                     const t_rect_callback& finished) {
  running_engine_2 = 1;
  run_guillotine_search(2, sort_order, divisors, progress, finished);
  running_engine_2 = 0;
}

void t_sheet_optimizer::run_guillotine_search(int32_t engine, int32_t sort_order,
                                              t_divisor_table& divisors,
                                              const t_rect_callback& progress,
                                              const t_rect_callback& finished) {
  idle = 0;
  // With the limit off, it is taken as the longer sheet side plus one cutter thickness, worked out
  // in 64 bits and capped at INT32_MAX. For example, a 3000 by 2000 sheet with thickness 4 gives
  // 3004.
  if (!maximal_cut_length_active || parameters.maximal_cut_length == 0) {
    const int64_t longer = sheet.length > sheet.width ? sheet.length : sheet.width;
    const int64_t limit = longer + parameters.cutter_thickness;
    parameters.maximal_cut_length = limit > INT32_MAX ? INT32_MAX : static_cast<int32_t>(limit);
  }
  std::vector<t_rect_part> chosen;
  int32_t n = 0;
  int32_t estimate = 0;
  prepare_layout(chosen, n, estimate);

  // When no part fits, or the estimate is not positive, the sheet becomes one waste and no search
  // runs.
  if (n == 0 || estimate <= 0) {
    lay_empty_sheet();
  } else {
    const t_rect_trim kept = sheet.trim;
    // A trim on one side only is moved to the opposite side for the search. For example, top 10
    // and bottom 0 search with bottom 10; the result is then mirrored in y over the sheet width
    // and the trim restored.
    const bool move_top = sheet.trim.top_thick > 0 && sheet.trim.bottom_thick == 0;
    const bool move_left = sheet.trim.left_thick > 0 && sheet.trim.right_thick == 0;
    if (move_top) {
      sheet.trim.bottom_thick = sheet.trim.top_thick;
      sheet.trim.top_thick = 0;
    }
    if (move_left) {
      sheet.trim.right_thick = sheet.trim.left_thick;
      sheet.trim.left_thick = 0;
    }
    // The member search_layout serves every guillotine run, unlike engine 1's fresh local layout.
    t_working_layout& local = search_layout;
    local.num_parts = n;
    local.L = sheet.length;
    local.W = sheet.width;
    local.allocate_reusing();
    local.reset();
    // Any engine number but 2 runs engine 0.
    if (engine == 2) {
      engine_2.parameters = parameters;
      engine_2.mutation_rate = mutation_rate;
      engine_2.generation_limit = generation_limit;
      engine_2.evolve(local, chosen.data(), n, sheet, sort_order, estimate, divisors, progress);
    } else {
      engine_0.parameters = parameters;
      engine_0.mutation_rate = mutation_rate;
      engine_0.generation_limit = generation_limit;
      engine_0.evolve(local, chosen.data(), n, sheet, sort_order, estimate, divisors, progress);
    }
    take_search_result(local, chosen, n);
    if (move_top) layout.mirror_y(sheet.width);
    if (move_left) layout.mirror_x(sheet.length);
    sheet.trim = kept;
  }

  layout.remove_empty_wastes();
  layout.remove_covered_cuts();
  // Engine 2 finishes its strip cuts itself; engine 0 has its cuts ordered over the whole sheet.
  if (engine == 2) {
    finish_strip_cuts();
  } else {
    layout.order_cuts(0, 0, sheet.length, sheet.width);
  }
  finish_run(finished);
  // Cleared so that the next run derives the limit again for its own sheet, unless a new block
  // turns it on.
  maximal_cut_length_active = 0;
}

void t_sheet_optimizer::run_engine_1(int32_t sort_order, t_divisor_table& divisors,
                                     const t_rect_callback& progress,
                                     const t_rect_callback& finished) {
  idle = 0;
  running_engine_1 = 1;
  std::vector<t_rect_part> chosen;
  int32_t n = 0;
  int32_t estimate = 0;
  prepare_layout(chosen, n, estimate);

  if (n == 0 || estimate <= 0) {
    lay_empty_sheet();
  } else {
    // Engine 1 gets a fresh working layout for each run, and its path neither derives a cut length
    // limit nor moves trims.
    t_working_layout local;
    local.num_parts = n;
    local.L = sheet.length;
    local.W = sheet.width;
    local.allocate();
    local.reset();
    engine_1.parameters = parameters;
    engine_1.mutation_rate = mutation_rate;
    engine_1.generation_limit = generation_limit;
    t_rect_waste whole;
    whole.x2 = whole.length = sheet.length;
    whole.y2 = whole.width = sheet.width;
    engine_1.evolve(local, chosen.data(), n, whole, sheet, sort_order, estimate, divisors,
                    progress);
    take_search_result(local, chosen, n);
    // fill_leftovers works on the copied layout over the whole table and is called again for as
    // long as it returns true.
    while (engine_1.fill_leftovers(layout, parts.data(), table_count(), sort_order, sheet, divisors,
                                   progress)) {
    }
  }

  layout.remove_empty_wastes();
  finish_run(finished);
  running_engine_1 = 0;
  maximal_cut_length_active = 0;
}

void t_sheet_optimizer::mark_repeated_sheets() {
  // Row 0 of repeat_pieces is the first sheet. Each later round r looks for a free table entry for
  // every piece and, if all are found, adds row r. Example: with two pieces of one kind and five
  // matching entries, the first sheet holds two and round 1 takes two more. Round 2 finds one and
  // fails, so repeat_count is 2 and that entry is freed again.
  const int32_t count = layout.num_parts;
  const int32_t pieces = layout.num_pieces;
  repeat_pieces.clear();
  // The first sheet's pieces as they lie.
  for (int32_t k = 0; k < pieces; k++) {
    const t_rect_piece& piece = layout.pieces[k];
    t_repeat_piece entry;
    entry.table_index = piece.part_index;
    entry.user_id = piece.user_id;
    entry.rotated = piece.rotated;
    repeat_pieces.push_back(entry);
  }
  // Whether a table entry can take a piece's place depends only on the size of the piece's
  // own entry, the size the piece lies in and the entry's slot, and slots only fill up
  // here. So the first entry that fits a kind of piece never moves back, and each kind's
  // search goes on from where the last one stopped instead of from the table's start.
  std::vector<t_repeat_cursor> cursors;
  int32_t r = 1;
  for (;;) {
    repeat_count = r;
    // With no pieces or no slots, repeat_count stays 1: the first sheet alone.
    if (pieces == 0 || !layout.part_slot) break;
    std::vector<t_repeat_piece> row(pieces);
    bool complete = true;
    for (int32_t k = 0; k < pieces && complete; k++) {
      const t_rect_piece& piece = layout.pieces[k];
      int32_t found = -1;
      uint8_t turned = 0;
      const int32_t p = piece.part_index;
      const int32_t along_x = piece.x2 - piece.x1;
      const int32_t along_y = piece.y2 - piece.y1;
      t_repeat_cursor* cursor = nullptr;
      // A piece whose part index is outside the table gets no cursor. Its search starts at count,
      // finds nothing and ends the rounds.
      if (p >= 0 && p < count) {
        for (t_repeat_cursor& c : cursors) {
          if (c.length == parts[p].length && c.width == parts[p].width && c.along_x == along_x &&
              c.along_y == along_y) {
            cursor = &c;
            break;
          }
        }
        if (!cursor) {
          // The cursor is taken after push_back, since growing the vector moves its elements.
          cursors.push_back(t_repeat_cursor{parts[p].length, parts[p].width, along_x, along_y, 0});
          cursor = &cursors.back();
        }
      }
      for (int32_t i = cursor ? cursor->next : count; i < count; i++) {
        if (layout.part_slot[i] != -1) continue;
        if (part_matches_piece(parts.data(), count, i, piece) == 0) continue;
        // The part takes the piece's place as the piece lies: a part of the piece's own
        // size may still have to turn to fit it, and a part that may not turn cannot.
        const t_rect_part& candidate = parts[i];
        // Example: a piece lies 300 along x and 200 along y. A 200 by 300 entry fits only turned,
        // and only when it allows rotation.
        turned = candidate.length == along_x && candidate.width == along_y ? 0 : 1;
        if (turned && !candidate.allow_rotation) continue;
        found = i;
        break;
      }
      // A kind that found nothing keeps next at count, so each later search for it ends at once.
      if (cursor) cursor->next = found == -1 ? count : found + 1;
      if (found == -1) {
        complete = false;
        break;
      }
      layout.part_slot[found] = r;
      row[k].table_index = found;
      row[k].user_id = parts[found].user_id;
      // Like every piece's flag, against the caller's part, which the table may hold turned.
      row[k].rotated = static_cast<uint8_t>((parts[found].pre_rotated + turned) % 2);
    }
    if (!complete) break;
    repeat_pieces.insert(repeat_pieces.end(), row.begin(), row.end());
    r++;
  }
  // The slots of the incomplete last round, which equal repeat_count, are freed again.
  for (int32_t i = 0; layout.part_slot && i < count; i++) {
    if (layout.part_slot[i] == repeat_count) layout.part_slot[i] = -1;
  }
}

bool t_sheet_optimizer::get_piece(int32_t k, int32_t r, t_rect_piece& piece) const {
  // Answers only while idle. r runs from 0, the first sheet, to repeat_count - 1, and row r starts
  // at r times the piece count.
  if (!idle || k < 0 || k >= layout.num_pieces || r < 0 || r >= repeat_count) return false;
  // Position and size come from the first sheet's piece; only the part identity and the turn come
  // from the row.
  piece = layout.pieces[k];
  const t_repeat_piece& entry = repeat_pieces[static_cast<size_t>(r) * layout.num_pieces + k];
  piece.rotated = entry.rotated;
  piece.part_index = entry.table_index;
  piece.user_id = entry.user_id;
  return true;
}

int32_t t_sheet_optimizer::part_repeat(int32_t i) const {
  if (!idle || !layout.part_slot || i < 0 || i >= layout.num_parts) return -1;
  // Returns -1 for an entry on no sheet, 0 for the first sheet, and r for repeat r.
  return layout.part_slot[i];
}
