#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engines/rectangular/optimization_engine_2.h"
#include "engines/rectangular/strip_layout_steps.h"

namespace {

// A fresh rectangle is untouched by any strip of its own stage: the whole sheet, and the
// rectangles that each row (or column) leaves below (or to the right of) itself.
bool is_fresh(const t_rect_waste& rect) { return rect.aux_value == 0 && rect.aux_flag == 0; }

// Appends the trim margins of a block at (sx, sy) of bx x by in rectangle `chosen`, each
// with its cut; left_level and top_level are the levels of those cuts.
void add_margins(t_strip_output& out, const t_rect_waste& chosen, int64_t k, int64_t sx, int64_t sy,
                 int64_t bx, int64_t by, int32_t left_level, int32_t top_level,
                 uint8_t first_direction) {
  const int64_t x_off = sx - chosen.x1;
  const int64_t y_off = sy - chosen.y1;
  if (x_off > 0) {
    out.put_waste(chosen, 0, chosen.y1, x_off - k, sy + by, chosen.aux_value, chosen.aux_flag,
                  true);
    out.add_cut(x_off - k, chosen.y1, x_off - k, sy + by, k,
                strip_margin_level(left_level, false, first_direction));
  }
  if (y_off > 0) {
    out.put_waste(chosen, sx, 0, sx + bx, y_off - k, chosen.aux_value, chosen.aux_flag, true);
    out.add_cut(sx, y_off - k, sx + bx, y_off - k, k,
                strip_margin_level(top_level, true, first_direction));
  }
}

// What a block leaves: the rest of the chosen rectangle, and the rectangle its cross cut
// made (new_slot, -1 when none) and whether that one may join others.
struct t_block_rest {
  t_rect_waste rest;
  int32_t new_slot = -1;
  bool new_joined = false;
};

// The block place_pieces lays, with the four ways to lay it.
struct t_block_at : t_strip_block {
  t_block_at(const t_strip_block& block, int32_t pieces) : t_strip_block(block), g(pieces) {}

  int32_t g;  // the number of pieces

  // A row of g pieces along x at the top of a fresh rectangle; the rest below it becomes
  // a new fresh rectangle.
  t_block_rest fresh_row(t_strip_individual& ind, t_strip_output& out, const t_rect_part* parts,
                         int32_t i) const;
  // A column of g pieces along y at the left of a fresh rectangle; the rest to its right
  // becomes a new fresh rectangle.
  t_block_rest fresh_column(t_strip_individual& ind, t_strip_output& out, const t_rect_part* parts,
                            int32_t i) const;
  // One piece of a later stage, cut off along the rectangle's strips by a cut across them
  // (vertical when across, else horizontal); the space beside it, below or to its right,
  // becomes a rectangle of the next stage.
  t_block_rest one_piece(t_strip_individual& ind, t_strip_output& out, const t_rect_part* parts,
                         bool across) const;
};

// When the chosen rectangle reaches beyond the block by `gap`, the cut after the last
// piece runs on across the whole rectangle: from its top edge y1 for a row (horizontal),
// else from its left edge x1.
void stretch_last_cut(t_strip_output& out, int32_t last_cut, int64_t gap, int64_t k,
                      bool horizontal, const t_rect_waste& chosen) {
  if (gap <= 0 || last_cut < 0) return;
  if (horizontal)
    out.cuts[last_cut].y1 = static_cast<int32_t>(chosen.y1);
  else
    out.cuts[last_cut].x1 = static_cast<int32_t>(chosen.x1);
  out.cuts[last_cut].thickness = static_cast<int32_t>(std::min<int64_t>(k, gap));
}

t_block_rest t_block_at::fresh_row(t_strip_individual& ind, t_strip_output& out,
                                   const t_rect_part* parts, int32_t i) const {
  int32_t last_cut = -1;
  for (int32_t j = 0; j < g; j++) {
    const int64_t x = sx + (j + 1) * static_cast<int64_t>(dx) + j * k;
    last_cut = x < x2 ? out.add_cut(x, sy, x, sy + dy, k, 1) : -1;
    place_strip_piece(ind, out, parts, ind.order[i + j], sx + j * (dx + k), sy, dx, dy);
  }
  t_block_rest r;
  const int64_t below_y1 = sy + by + k;
  const int64_t extent = y2 - below_y1;
  r.new_joined = x2 - x1 >= 1 && extent >= 1;
  r.new_slot = out.put_waste(chosen, x1, below_y1, x2, y2, 0, 0, r.new_joined);
  if (extent > -k) out.add_cut(x1, sy + by, x2, sy + by, k + std::min<int64_t>(extent, 0), 0);
  stretch_last_cut(out, last_cut, x2 - x1 - bx - (sx - x1), k, true, chosen);
  add_margins(out, chosen, k, sx, sy, bx, by, 1, 2, first_direction);
  r.rest = chosen;
  set_rect(r.rest, sx + bx + k, y1, x2, sy + by);
  r.rest.aux_value = 0;
  return r;
}

t_block_rest t_block_at::fresh_column(t_strip_individual& ind, t_strip_output& out,
                                      const t_rect_part* parts, int32_t i) const {
  int32_t last_cut = -1;
  for (int32_t j = 0; j < g; j++) {
    const int64_t y = sy + (j + 1) * static_cast<int64_t>(dy) + j * k;
    last_cut = y < y2 ? out.add_cut(sx, y, sx + dx, y, k, 1) : -1;
    place_strip_piece(ind, out, parts, ind.order[i + j], sx, sy + j * (dy + k), dx, dy);
  }
  t_block_rest r;
  const int64_t right_x1 = sx + bx + k;
  const int64_t extent = x2 - right_x1;
  r.new_joined = extent >= 1 && y2 - y1 >= 1;
  r.new_slot = out.put_waste(chosen, right_x1, y1, x2, y2, 0, 0, r.new_joined);
  if (extent > -k) out.add_cut(sx + bx, y1, sx + bx, y2, k + std::min<int64_t>(extent, 0), 0);
  stretch_last_cut(out, last_cut, y2 - y1 - by - (sy - y1), k, false, chosen);
  add_margins(out, chosen, k, sx, sy, bx, by, 2, 3, first_direction);
  r.rest = chosen;
  set_rect(r.rest, x1, sy + by + k, sx + bx, y2);
  r.rest.aux_value = 0;
  return r;
}

t_block_rest t_block_at::one_piece(t_strip_individual& ind, t_strip_output& out,
                                   const t_rect_part* parts, bool across) const {
  // Written along u, the direction the rectangle's strips run (x across, y down), and v,
  // the other one; the calls map them back.
  const int64_t su = across ? sx : sy, sv = across ? sy : sx;
  const int64_t du = across ? dx : dy, bu = across ? bx : by, bv = across ? by : bx;
  const int64_t u1 = across ? x1 : y1, v1 = across ? y1 : x1;
  const int64_t u2 = across ? x2 : y2, v2 = across ? y2 : x2;
  auto cut = [&](int64_t a1, int64_t b1, int64_t a2, int64_t b2, int64_t thickness, int32_t at) {
    return across ? out.add_cut(a1, b1, a2, b2, thickness, at)
                  : out.add_cut(b1, a1, b2, a2, thickness, at);
  };
  auto free_rect = [&](int64_t a1, int64_t b1, int64_t a2, int64_t b2, int32_t at, bool counted) {
    return across ? out.put_waste(chosen, a1, b1, a2, b2, at, 1, counted)
                  : out.put_waste(chosen, b1, a1, b2, a2, at, 1, counted);
  };

  const int32_t level = chosen.aux_value;
  const int64_t end = su + du;
  const int32_t last_cut = end < u2 ? cut(end, sv, end, v2, k, level + 1) : -1;
  place_strip_piece(ind, out, parts, part, sx, sy, dx, dy);
  t_block_rest r;
  const int64_t beyond = sv + bv + k;
  const int64_t extent = v2 - beyond;
  r.new_joined = end - u1 >= 1 && extent >= 1;
  r.new_slot = free_rect(u1, beyond, end, v2, level + 1, r.new_joined);
  if (extent > -k) cut(u1, sv + bv, end, sv + bv, k + std::min<int64_t>(extent, 0), level + 2);
  stretch_last_cut(out, last_cut, u2 - u1 - bu - (su - u1), k, across, chosen);
  add_margins(out, chosen, k, sx, sy, bx, by, across ? 1 : 2, across ? 2 : 1, first_direction);
  r.rest = chosen;
  if (across)
    set_rect(r.rest, su + bu + k, v1, u2, v2);
  else
    set_rect(r.rest, v1, su + bu + k, v2, u2);
  r.rest.aux_value = level;
  return r;
}

// Lays g pieces (a row along x when along_x, else a column) or, in a rectangle that is
// not fresh, one piece, and cuts each piece off by a cut of its own.
void place_pieces(t_strip_individual& ind, t_strip_output& out, const t_rect_part* parts,
                  const t_rect_technical_parameters& prm, const t_strip_choice& choice, int32_t i) {
  const t_block_at b(take_strip_block(ind, out, parts, prm, choice, i),
                     choice.along_x * choice.along_y);
  const bool fresh = is_fresh(b.chosen);
  const bool horizontal = fresh ? prm.first_direction_multi_stages % 2 == 0
                                : (prm.first_direction_multi_stages + b.chosen.aux_value) % 2 == 0;
  t_block_rest r = fresh && horizontal ? b.fresh_row(ind, out, parts, i)
                   : fresh             ? b.fresh_column(ind, out, parts, i)
                                       : b.one_piece(ind, out, parts, horizontal);
  r.rest.aux_flag = 1;
  out.wastes[choice.rectangle] = r.rest;
  // The new rectangle takes the chosen one's place in the list, so that the next part
  // looks at it where it looked at the rectangle it came from.
  if (r.new_joined && r.new_slot >= 0)
    std::swap(out.wastes[choice.rectangle], out.wastes[r.new_slot]);
}

}  // namespace

void t_optimization_engine_2::decode_single_piece_strips(t_strip_individual& ind,
                                                         const t_rect_part* parts,
                                                         const t_rect_stock& sheet,
                                                         const t_rect_technical_parameters& prm,
                                                         t_rect_piece* pieces, t_rect_cut* cuts,
                                                         t_rect_waste* wastes) {
  t_strip_output out(ind, pieces, cuts, wastes);
  start_strip_layout(ind, out, sheet, false);
  const int64_t k = prm.cutter_thickness;
  const int32_t stages = prm.number_of_stages;
  const int64_t limit = prm.maximal_cut_length;
  const int64_t tolerance = prm.size_tolerance;
  const bool same_size = prm.only_pieces_of_the_same_size_in_a_strip != 0;

  auto consider = [&](const t_rect_waste& rect, int32_t h, const t_strip_part_at& at, int32_t i,
                      t_strip_choice& choice) {
    const int32_t level = rect.aux_value;
    const bool fresh = is_fresh(rect);
    if (stages == 1 ? !fresh : level + 1 >= stages) return;
    t_strip_room room;
    if (!find_strip_room(rect, at.part, sheet, prm, room)) return;
    const int32_t dx = at.dx;
    const int32_t dy = at.dy;
    const int32_t p = room.direction;
    int64_t cols = 1, rows = 1, cols_turned = 1, rows_turned = 1;
    if (fresh && p == 0) {
      cols = strip_count(room.x_extent, dx, k);
      cols_turned = strip_count(room.x_extent, dy, k);
    } else if (fresh) {
      rows = strip_count(room.y_extent, dy, k);
      rows_turned = strip_count(room.y_extent, dx, k);
    }
    int64_t most = std::max(cols * rows, cols_turned * rows_turned);
    most = std::min<int64_t>(most, ind.run_same[i]);
    most = std::min<int64_t>(most, at.most_room);
    if (most < 1) return;
    const int64_t w = rect.length;
    const int64_t hgt = rect.width;
    const bool final_stage = stages == 1 || is_final_stage(level, rect.aux_flag, stages);
    const bool check_size = same_size && final_stage;
    const int32_t sx = room.start_x;
    const int32_t sy = room.start_y;
    const int64_t cross_limit = p == 0 ? w : hgt;
    // A block of g pieces a wide and b high along the strip: the piece as given (a = dx,
    // b = dy) or turned.
    auto block_chosen = [&](int32_t g, int32_t a, int32_t b, int turned) {
      const int64_t bx = p == 0 ? g * static_cast<int64_t>(a) + (g - 1) * k : a;
      const int64_t by = p == 0 ? b : g * static_cast<int64_t>(b) + (g - 1) * k;
      const bool size_ok = !check_size || std::llabs(p == 0 ? hgt - b : w - a) <= tolerance;
      return size_ok && strip_block_fits(bx, by, rect, sheet, prm) && cross_limit <= limit &&
             choose_free_rectangle(rect, h, bx, by, limit, choice, p == 0 ? g : 1, p == 0 ? 1 : g,
                                   sx, sy, turned);
    };
    for (int32_t g = static_cast<int32_t>(most); g >= 1 && g >= choice.bound; g--) {
      bool accepted = (p == 0 ? cols >= g : rows >= g) && block_chosen(g, dx, dy, 0);
      if ((!accepted || ind.twin) && at.may_turn &&
          (p == 0 ? cols_turned >= g : rows_turned >= g) && block_chosen(g, dy, dx, 1))
        accepted = true;
      if (accepted) break;
    }
  };
  decode_strip_order(ind, out, parts, sheet, consider,
                     [&](const t_strip_choice& choice, int32_t i) {
                       place_pieces(ind, out, parts, prm, choice, i);
                     });
}
