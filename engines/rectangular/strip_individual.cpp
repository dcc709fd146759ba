/*
 * Holds one individual of the strip search: its per-part order, rotation flags, placed flags and
 * run lengths, plus layout arrays that only allocate_best sizes. reset_order and compute_runs
 * prepare an order before a decoder walks it and records counts and statistics on the individual.
 * copy_from moves every per-part array and scalar but never the piece, cut or waste arrays, so a
 * holder of layout arrays keeps its own. write_to_layout checks the counts against the layout's
 * room before handing the arrays on.
 */
#include "engines/rectangular/strip_individual.h"

#include <utility>

#include "engines/rectangular/part_runs.h"
#include "engines/rectangular/rect_quicksort.h"

// Assigning a default-constructed object resets every scalar to its default and leaves every
// vector empty.
void t_strip_individual::init() { *this = t_strip_individual(); }

void t_strip_individual::allocate(int32_t n) {
  // A negative or zero n gives empty arrays and zero parts, so the later loops over
  // number_of_parts do nothing.
  const size_t size = n > 0 ? static_cast<size_t>(n) : 0;
  number_of_parts = n > 0 ? n : 0;
  order.resize(size);
  for (size_t i = 0; i < size; i++) order[i] = static_cast<int32_t>(i);
  rotated.assign(size, 0);
  placed.assign(size, kStripNotPlaced);
  // Every run length starts at 1 and holds until compute_runs fills the real values.
  run_same.assign(size, 1);
  run_rotatable.assign(size, 1);
  pieces.clear();
  cuts.clear();
  wastes.clear();
  waste_type = 0;
}

void t_strip_individual::allocate_best(int32_t n, int32_t c) {
  allocate(n);
  // For example, c = 10 gives 10 pieces, 32 cuts and 44 wastes, the same rooms that t_strip_output
  // derives from piece_capacity.
  piece_capacity = c > 0 ? c : 0;
  pieces.assign(static_cast<size_t>(piece_capacity), t_rect_piece());
  cuts.assign(static_cast<size_t>(strip_cut_capacity(piece_capacity)), t_rect_cut());
  wastes.assign(static_cast<size_t>(strip_waste_capacity(piece_capacity)), t_rect_waste());
}

void t_strip_individual::release() { init(); }

void t_strip_individual::copy_from(const t_strip_individual& other) {
  if (this == &other) return;
  order = other.order;
  rotated = other.rotated;
  placed = other.placed;
  run_same = other.run_same;
  run_rotatable = other.run_rotatable;
  number_of_parts = other.number_of_parts;
  number_of_pieces = other.number_of_pieces;
  number_of_cuts = other.number_of_cuts;
  number_of_wastes = other.number_of_wastes;
  covered_area = other.covered_area;
  waste_area = other.waste_area;
  area_max1 = other.area_max1;
  area_max2 = other.area_max2;
  area_max3 = other.area_max3;
  length = other.length;
  width = other.width;
  twin = other.twin;
  last_x = other.last_x;
  last_y = other.last_y;
  first_direction = other.first_direction;
  waste_type = other.waste_type;
  // piece_capacity is copied but the layout vectors are not, so a copy keeps the rooms of its
  // source while its own arrays stay as they were.
  piece_capacity = other.piece_capacity;
}

bool t_strip_individual::reset_order(const t_rect_part* parts) {
  bool some_may_turn = false;
  // For example, a 2000 by 3000 sheet is long along y; a turnable 500 by 300 part is long along x,
  // so it starts turned.
  const bool sheet_long_along_y = length < width;
  for (int32_t i = 0; i < number_of_parts; i++) {
    order[i] = i;
    const bool part_long_along_y = parts[i].length < parts[i].width;
    rotated[i] = parts[i].allow_rotation && part_long_along_y != sheet_long_along_y ? 1 : 0;
    if (parts[i].allow_rotation) some_may_turn = true;
  }
  return some_may_turn;
}

void t_strip_individual::compute_runs(const t_rect_part* parts) {
  // With no parts there is no order to measure.
  if (number_of_parts <= 0) return;
  compute_part_runs(parts, order.data(), rotated.data(), number_of_parts, run_same.data(),
                    run_rotatable.data());
}

void t_strip_individual::compute_waste_statistics(const t_rect_waste* list, int32_t count) {
  measure_wastes_into(*this, list, count);
}

void t_strip_individual::remove_empty_wastes() {
  ::remove_empty_wastes(wastes.data(), number_of_wastes);
}

bool t_strip_individual::write_to_layout(t_working_layout& layout, const t_rect_piece* piece_list,
                                         const t_rect_cut* cut_list,
                                         const t_rect_waste* waste_list) const {
  const int32_t parts_room = layout.num_parts;
  // For example, a layout with 10 part slots takes at most 62 cuts; the waste count is only
  // checked for being non-negative.
  const int64_t cut_room = 6 * static_cast<int64_t>(parts_room) + 2;
  if (number_of_pieces > parts_room || number_of_cuts > cut_room || number_of_pieces < 0 ||
      number_of_cuts < 0 || number_of_wastes < 0) {
    return false;
  }
  write_individual_to_layout(layout, *this, piece_list, number_of_pieces, cut_list, number_of_cuts,
                             waste_list, number_of_wastes);
  return true;
}

void t_strip_individual::sort_pieces(int32_t* indices, int32_t from, int32_t to, bool by_x) {
  // A null array, a reversed or one-element range, or an end at or past the piece count leaves
  // everything unchanged.
  if (!indices || from < 0 || to >= number_of_pieces || from >= to) return;
  const t_rect_piece* list = pieces.data();
  auto before = [list, by_x](int32_t a, int32_t b) {
    const t_rect_piece& p = list[a];
    const t_rect_piece& q = list[b];
    const int32_t p_lead = by_x ? p.x1 : p.y1, q_lead = by_x ? q.x1 : q.y1;
    if (p_lead != q_lead) return p_lead < q_lead;
    const int32_t p_along = by_x ? p.length : p.width, q_along = by_x ? q.length : q.width;
    // On equal leading coordinates the larger extent along the sort axis comes first, and then the
    // larger extent across it.
    if (p_along != q_along) return p_along > q_along;
    const int32_t p_across = by_x ? p.width : p.length, q_across = by_x ? q.width : q.length;
    return p_across > q_across;
  };
  rect_quicksort(
      from, to, [indices](int32_t i) { return indices[i]; }, before,
      [this, indices](int32_t i, int32_t j) {
        std::swap(indices[i], indices[j]);
        // order is exchanged only while both positions lie within the part count, so positions
        // past the parts move only in indices.
        if (i < number_of_parts && j < number_of_parts) std::swap(order[i], order[j]);
      });
}
