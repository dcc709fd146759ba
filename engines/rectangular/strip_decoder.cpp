/*
 * Decodes an individual's part order into a multi-stage strip layout. decode_strips hands
 * decode_strip_order two callbacks: consider, which tries each free rectangle for the next part,
 * and place_block, which lays the winning choice. consider counts how many copies fit, tries
 * blocks from the largest count down as divisor pairs, both as the part lies and turned, and lets
 * choose_free_rectangle keep the best candidate in one shared t_strip_choice. lay_strip then adds
 * the pieces, the cuts between them, trim margins and the rectangles left over. A rectangle's
 * stage is read from its level (aux_value) and strip flag (aux_flag), and a strip's direction
 * follows the parity of its level.
 */
#include <algorithm>
#include <cstdlib>

#include "core/tolerance.h"
#include "engines/rectangular/optimization_engine_2.h"
#include "engines/rectangular/strip_layout_steps.h"

// With stages == 4, level 2 is final (2 + 2 >= 4) and level 1 is not; with two stages only the
// strip flag decides.
bool t_optimization_engine_2::is_final_stage(int32_t level, uint8_t strip_flag, int32_t stages) {
  if (stages == 1) return true;
  if (stages == 2) return strip_flag == 1;
  return level + 2 >= stages;
}

// With three or more stages this holds for exactly one level, stages - 3; for example, level 1
// when stages == 4.
bool t_optimization_engine_2::is_stage_before_final(int32_t level, uint8_t strip_flag,
                                                    int32_t stages) {
  if (stages == 1) return true;
  if (stages == 2) return strip_flag != 0;
  return level + 3 == stages;
}

bool t_optimization_engine_2::choose_free_rectangle(const t_rect_waste& rect, int32_t h, int64_t bx,
                                                    int64_t by, int64_t maximal_cut_length,
                                                    t_strip_choice& choice, int32_t along_x,
                                                    int32_t along_y, int32_t start_x,
                                                    int32_t start_y, uint8_t toggle) {
  // The score is the larger leftover of a guillotine split. With w = 100, hgt = 50, bx = 30, by =
  // 20 and no limit, the four products are 900, 3500, 3000 and 1400, so the score is 3500.
  const double w = rect.length;
  const double hgt = rect.width;
  const double bxd = static_cast<double>(bx);
  const double byd = static_cast<double>(by);
  const double dxr = w - bxd;
  const double dyr = hgt - byd;
  double score;
  // A rectangle taller than the cut limit keeps only the two splits whose w * dyr term spans the
  // full length; a longer one keeps only those using hgt * dxr.
  if (rect.width > maximal_cut_length) {
    score = std::max(w * dyr, dxr * byd);
  } else if (rect.length > maximal_cut_length) {
    score = std::max(bxd * dyr, hgt * dxr);
  } else {
    score = std::max(std::max(bxd * dyr, hgt * dxr), std::max(w * dyr, dxr * byd));
  }
  const double area = w * hgt;
  // A tie in area, judged by compare_with_tolerance with 0.01, needs a strictly higher score, so
  // the candidate found first keeps the tie.
  if (choice.rectangle != -1) {
    const int by_area = compare_with_tolerance(choice.rectangle_area, area, 0.01);
    if (by_area < 0) return false;
    if (by_area == 0 && !(score > choice.score)) return false;
  }
  choice.rectangle = h;
  choice.score = score;
  choice.along_x = along_x;
  choice.along_y = along_y;
  choice.rectangle_area = area;
  choice.start_x = start_x;
  choice.start_y = start_y;
  choice.toggle = toggle;
  // bound is the block's piece count. The loops in consider stop at j >= choice.bound, so a later
  // rectangle is only tried with blocks at least this large.
  choice.bound = along_x * along_y;
  return true;
}

namespace {

// How many copies of the part fit along x and y in the room of a rectangle.
struct t_block_counts {
  int64_t cols = 0, rows = 0;                // the part as it lies
  int64_t cols_turned = 0, rows_turned = 0;  // turned
};

// The block place_block lays, with the two directions a strip may run.
struct t_strip_block_at : t_strip_block {
  t_strip_block_at(const t_strip_block& block, const t_strip_choice& choice)
      : t_strip_block(block),
        a(choice.along_x),
        b(choice.along_y),
        level(block.chosen.aux_value),
        fd(block.first_direction) {}

  int32_t a;  // pieces along x
  int32_t b;  // pieces along y
  // The chosen rectangle's level; cuts and rectangles made here are placed at this level and the
  // next two.
  int32_t level;
  uint8_t fd;

  // A block at the start of a strip that runs across (along x) or down: its pieces one
  // line across the strip after another, the trim margins, the rest of the rectangle
  // beyond the strip and the strip's rest beyond the block, which takes the chosen
  // rectangle's record.
  void lay_strip(t_strip_individual& ind, t_strip_output& out, const t_rect_part* parts, int32_t i,
                 int32_t rectangle, bool across) const;
};

void t_strip_block_at::lay_strip(t_strip_individual& ind, t_strip_output& out,
                                 const t_rect_part* parts, int32_t i, int32_t rectangle,
                                 bool across) const {
  // Written along u, the direction the strip runs (x across, y down), and v, the other
  // one; the calls map them back.
  const int64_t su = across ? sx : sy, sv = across ? sy : sx;
  const int64_t du = across ? dx : dy, dv = across ? dy : dx;
  const int64_t bu = across ? bx : by, bv = across ? by : bx;
  const int64_t u1 = across ? x1 : y1, v1 = across ? y1 : x1;
  const int64_t u2 = across ? x2 : y2, v2 = across ? y2 : x2;
  const int32_t along_u = across ? a : b, along_v = across ? b : a;
  auto cut = [&](int64_t a1, int64_t b1, int64_t a2, int64_t b2, int64_t thickness, int32_t at) {
    return across ? out.add_cut(a1, b1, a2, b2, thickness, at)
                  : out.add_cut(b1, a1, b2, a2, thickness, at);
  };
  auto free_rect = [&](int64_t a1, int64_t b1, int64_t a2, int64_t b2, int32_t at, uint8_t flag,
                       bool counted) {
    return across ? out.put_waste(chosen, a1, b1, a2, b2, at, flag, counted)
                  : out.put_waste(chosen, b1, a1, b2, a2, at, flag, counted);
  };

  const int64_t reach_v = v1 + bv;
  // ind.last_x and ind.last_y only grow. They take the furthest edge of the opened strip: the
  // rectangle's far u edge and the block's far v edge.
  ind.last_x = static_cast<int32_t>(std::max<int64_t>(ind.last_x, across ? u2 : reach_v));
  ind.last_y = static_cast<int32_t>(std::max<int64_t>(ind.last_y, across ? reach_v : u2));
  const int64_t u_extent = across ? chosen.length : chosen.width;
  // When one piece spans the whole u extent, the cuts between its pieces stay at the rectangle's
  // own level; otherwise they go two levels deeper.
  const int32_t across_level = along_u == 1 && bu >= u_extent ? level : level + 2;
  // Lines of pieces run one after another along u; cuts between lines are one level deeper. With
  // su = 0, du = 10 and k = 3, lines start at 0, 13 and 26, and cuts fall at 10 and 23.
  for (int32_t c = 0; c < along_u; c++) {
    const int64_t cu = su + c * (du + k);
    if (c >= 1)
      cut(su + c * du + (c - 1) * k, sv, su + c * du + (c - 1) * k, sv + bv, k, level + 1);
    for (int32_t r = 0; r < along_v; r++) {
      if (r >= 1) {
        const int64_t v = sv + r * dv + (r - 1) * k;
        cut(cu, v, cu + du, v, k, across_level);
      }
      const int64_t rv = sv + r * (dv + k);
      // Pieces are taken in order, one line at a time: with along_v = 3, line c = 1, row r = 2
      // uses ind.order[i + 5].
      place_strip_piece(ind, out, parts, ind.order[i + c * along_v + r], across ? cu : rv,
                        across ? rv : cu, dx, dy);
    }
  }
  // The trim margins before the block along u and along v, the one along x first.
  auto margin_u = [&] {
    const int64_t u_off = su - u1;
    // A margin exists only when the block starts beyond the rectangle's edge; its cut sits one
    // kerf before the block.
    if (u_off <= 0) return;
    free_rect(0, v1, u_off - k, sv + bv, chosen.aux_value, chosen.aux_flag, true);
    cut(u_off - k, v1, u_off - k, sv + bv, k, strip_margin_level(1, !across, fd));
  };
  auto margin_v = [&] {
    const int64_t v_off = sv - v1;
    if (v_off <= 0) return;
    free_rect(su, 0, su + bu, v_off - k, chosen.aux_value, chosen.aux_flag, true);
    cut(su, v_off - k, su + bu, v_off - k, k, strip_margin_level(2, across, fd));
  };
  if (across) {
    margin_u();
    margin_v();
  } else {
    margin_v();
    margin_u();
  }
  // The rest of the rectangle beyond the strip, and the strip's rest beyond the block.
  const int64_t beyond = sv + bv + k;
  const int64_t beyond_extent = v2 - beyond;
  // The rest beyond the strip keeps the level with flag 1. It is counted only when both of its
  // extents are positive.
  free_rect(u1, beyond, u2, v2, level, 1, u2 - u1 > 0 && beyond_extent > 0);
  // When less than a kerf is left, the cut narrows to the room remaining. For example, with k = 3
  // and beyond_extent = -1 the cut is 2 thick; at -3 or less no cut is made.
  if (beyond_extent > -k)
    cut(u1, sv + bv, u2, sv + bv, k + std::min<int64_t>(beyond_extent, 0), level);
  // The chosen rectangle's own record becomes the strip's rest past the block, one level deeper.
  t_rect_waste& rest = out.wastes[rectangle];
  if (across)
    set_rect(rest, su + bu + k, v1, u2, sv + bv);
  else
    set_rect(rest, v1, su + bu + k, sv + bv, u2);
  rest.aux_value = level + 1;
  rest.aux_flag = 1;
  const int64_t rest_extent = u2 - (su + bu + k);
  if (rest_extent > -k)
    cut(su + bu, v1, su + bu, sv + bv, k + std::min<int64_t>(rest_extent, 0), level + 1);
}

// Lays the chosen block into its rectangle, opens the strip and splits off the rest, in
// the direction the rectangle's strips run.
void place_block(t_strip_individual& ind, t_strip_output& out, const t_rect_part* parts,
                 const t_rect_technical_parameters& prm, const t_strip_choice& choice, int32_t i) {
  const t_strip_block_at at(take_strip_block(ind, out, parts, prm, choice, i), choice);
  // Levels of equal parity run in one direction: with fd = 0, level 0 strips run across and level
  // 1 strips run down.
  at.lay_strip(ind, out, parts, i, choice.rectangle, (at.fd + at.level) % 2 == 0);
}

}  // namespace

void t_optimization_engine_2::decode_strips(t_strip_individual& ind, const t_rect_part* parts,
                                            const t_rect_stock& sheet,
                                            const t_divisor_table& divisors,
                                            const t_rect_technical_parameters& prm,
                                            t_rect_piece* pieces, t_rect_cut* cuts,
                                            t_rect_waste* wastes) {
  t_strip_output out(ind, pieces, cuts, wastes);
  start_strip_layout(ind, out, sheet, true);
  const int64_t k = prm.cutter_thickness;
  const int32_t stages = prm.number_of_stages;
  const int64_t limit = prm.maximal_cut_length;
  const int64_t tolerance = prm.size_tolerance;
  const bool same_size = prm.only_pieces_of_the_same_size_in_a_strip != 0;

  auto consider = [&](const t_rect_waste& rect, int32_t h, const t_strip_part_at& at, int32_t i,
                      t_strip_choice& choice) {
    const int32_t level = rect.aux_value;
    // Rectangles at or past the number of stages take no more parts.
    if (level >= stages) return;
    t_strip_room room;
    if (!find_strip_room(rect, at.part, sheet, prm, room)) return;
    const int32_t dx = at.dx;
    const int32_t dy = at.dy;
    const int32_t p = room.direction;
    const bool final_stage = is_final_stage(level, rect.aux_flag, stages);
    t_block_counts counts;
    if (p == 0) {
      counts.cols = strip_count(room.x_extent, dx, k);
      counts.cols_turned = strip_count(room.x_extent, dy, k);
      // In the final stage a strip holds a single line of pieces, so only the count along the
      // strip exceeds 1.
      counts.rows = final_stage ? 1 : strip_count(room.y_extent, dy, k);
      counts.rows_turned = final_stage ? 1 : strip_count(room.y_extent, dx, k);
    } else {
      counts.rows = strip_count(room.y_extent, dy, k);
      counts.rows_turned = strip_count(room.y_extent, dx, k);
      counts.cols = final_stage ? 1 : strip_count(room.x_extent, dx, k);
      counts.cols_turned = final_stage ? 1 : strip_count(room.x_extent, dy, k);
    }
    // In 64 bits: small parts on a large sheet overflow 32.
    int64_t most = std::max(counts.cols * counts.rows, counts.cols_turned * counts.rows_turned);
    // The count is also capped by ind.run_same[i] and the room the part has (at.most_room).
    most = std::min<int64_t>(most, ind.run_same[i]);
    most = std::min<int64_t>(most, at.most_room);
    if (most < 1) return;
    const int64_t w = rect.length;
    const int64_t hgt = rect.width;
    const int32_t sx = room.start_x;
    const int32_t sy = room.start_y;
    auto cut_length_ok = [&](int64_t bx, int64_t by) {
      // Along x, the rectangle's length must be within the limit, and the block's height too
      // unless the block spans the full length; the case along y is the mirror image.
      if (p == 0) return w <= limit && (by <= limit || bx == w);
      return hgt <= limit && (bx <= limit || by == hgt);
    };
    // The first count j that gives any accepted block ends the search, so the largest workable
    // block count wins.
    for (int32_t j = static_cast<int32_t>(most); j >= 1 && j >= choice.bound; j--) {
      const t_divisor_entry* entry = divisors.entry(j);
      if (!entry) continue;
      bool accepted = false;
      for (int32_t d = 0; d < entry->count; d++) {
        // Each pair gives a block of a pieces along x and b along y.
        const int32_t a = entry->pairs[d].divisor;
        const int32_t b = entry->pairs[d].quotient;
        if (a <= counts.cols && b <= counts.rows &&
            !(final_stage && same_size && std::llabs(p == 0 ? hgt - dy : w - dx) > tolerance)) {
          const int64_t bx = a * static_cast<int64_t>(dx) + (a - 1) * k;
          const int64_t by = b * static_cast<int64_t>(dy) + (b - 1) * k;
          if (strip_block_fits(bx, by, rect, sheet, prm) && cut_length_ok(bx, by) &&
              choose_free_rectangle(rect, h, bx, by, limit, choice, a, b, sx, sy, 0)) {
            accepted = true;
          }
        }
        // The turned block is tried when the block as lying failed, or always for a twin, so that
        // both orientations compete in choose_free_rectangle.
        if ((!accepted || ind.twin) && at.may_turn && a <= counts.cols_turned &&
            b <= counts.rows_turned &&
            !(final_stage && same_size && std::llabs(p == 0 ? hgt - dx : w - dy) > tolerance)) {
          const int64_t bx = a * static_cast<int64_t>(dy) + (a - 1) * k;
          const int64_t by = b * static_cast<int64_t>(dx) + (b - 1) * k;
          if (strip_block_fits(bx, by, rect, sheet, prm) && cut_length_ok(bx, by) &&
              choose_free_rectangle(rect, h, bx, by, limit, choice, a, b, sx, sy, 1)) {
            accepted = true;
          }
        }
      }
      if (accepted) break;
    }
  };
  decode_strip_order(ind, out, parts, sheet, consider,
                     [&](const t_strip_choice& choice, int32_t i) {
                       place_block(ind, out, parts, prm, choice, i);
                     });
}
