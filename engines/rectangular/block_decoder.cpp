#include <algorithm>

#include "core/tolerance.h"
#include "engines/rectangular/int_rect.h"
#include "engines/rectangular/optimization_engine_0.h"
#include "engines/rectangular/sheet_part_selection.h"

namespace {

void set_waste(t_rect_waste& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  w.x1 = x1;
  w.y1 = y1;
  w.x2 = x2;
  w.y2 = y2;
  w.length = x2 - x1;
  w.width = y2 - y1;
}

// The decoder's cut records are reused between decodings, so every field is written.
int32_t add_cut(t_rect_cut* cuts, int32_t& count, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                int32_t thickness, int32_t inside_block, int32_t level) {
  t_rect_cut& c = cuts[count];
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.thickness = thickness;
  c.level = level;
  c.reserved = 0;
  c.inside_block = inside_block;
  return count++;
}

int32_t* cut_refs(t_rect_waste& w, int side) {
  switch (side) {
    case 0:
      return &w.top_cut;
    case 1:
      return &w.left_cut;
    case 2:
      return &w.bottom_cut;
    default:
      return &w.right_cut;
  }
}

// Removes cut `removed` (the last cut takes its slot) and keeps every free rectangle's
// references true: references to the removed cut become -1, those to the moved one
// follow it.
void remove_cut(t_rect_cut* cuts, int32_t& cut_count, t_rect_waste* wastes, int32_t waste_slots,
                int32_t removed) {
  if (removed < 0 || removed >= cut_count) return;
  const int32_t last = cut_count - 1;
  for (int32_t i = 0; i < waste_slots; i++) {
    for (int side = 0; side < 4; side++) {
      int32_t* ref = cut_refs(wastes[i], side);
      if (*ref == removed) {
        *ref = -1;
      } else if (*ref == last) {
        *ref = removed;
      }
    }
  }
  cuts[removed] = cuts[last];
  cut_count--;
}

bool valid_cut(int32_t ref, int32_t cut_count) { return ref >= 0 && ref < cut_count; }

bool within_kerf(int64_t gap, int32_t kerf) { return gap >= 0 && gap <= kerf; }

void empty_waste(t_rect_waste& w) {
  set_waste(w, w.x1, w.y1, w.x1, w.y1);
  w.top_cut = w.left_cut = w.bottom_cut = w.right_cut = -1;
}

struct t_join_context {
  t_rect_cut* cuts;
  int32_t& cut_count;
  t_rect_waste* wastes;
  int32_t waste_slots;  // free rectangles in use, the new remainder included
  int32_t kerf;
  int32_t limit;
};

// One axis of the sheet as the joins see it: where a free rectangle starts and ends on it,
// its size along it, the cuts bounding it at either end, and where a cut starts and ends.
struct t_axis {
  int32_t t_rect_waste::*start;
  int32_t t_rect_waste::*end;
  int32_t t_rect_waste::*size;
  int32_t t_rect_waste::*near_cut;
  int32_t t_rect_waste::*far_cut;
  int32_t t_rect_cut::*cut_start;
  int32_t t_rect_cut::*cut_end;
};

const t_axis x_axis{&t_rect_waste::x1,       &t_rect_waste::x2,        &t_rect_waste::length,
                    &t_rect_waste::left_cut, &t_rect_waste::right_cut, &t_rect_cut::x1,
                    &t_rect_cut::x2};
const t_axis y_axis{&t_rect_waste::y1,      &t_rect_waste::y2,         &t_rect_waste::width,
                    &t_rect_waste::top_cut, &t_rect_waste::bottom_cut, &t_rect_cut::y1,
                    &t_rect_cut::y2};

bool same_range(const t_rect_cut& a, const t_rect_cut& b, const t_axis& axis) {
  return a.*axis.cut_start == b.*axis.cut_start && a.*axis.cut_end == b.*axis.cut_end;
}

// s grows along `along` over `next` (next lies directly after s on that axis); the cut
// between them is cut back to s's side cut (its near cut across) and next's own side cut
// goes. Down: along the y axis, the side cuts are the left ones; right: along x, the top.
bool join(t_join_context& c, t_rect_waste& s, t_rect_waste& next, const t_axis& along,
          const t_axis& across) {
  if (next.length <= 0 || next.width <= 0 || s.length <= 0 || s.width <= 0) return false;
  if (next.*across.start != s.*across.start || next.*across.size != s.*across.size) return false;
  if (static_cast<int64_t>(next.*along.size) + s.*along.size > c.limit) return false;
  const int32_t between = next.*along.near_cut;
  if (!valid_cut(between, c.cut_count) || between != s.*along.far_cut) return false;
  if (!within_kerf(static_cast<int64_t>(next.*along.start) - s.*along.end, c.kerf)) return false;
  if (!valid_cut(s.*across.near_cut, c.cut_count) ||
      !valid_cut(next.*across.near_cut, c.cut_count)) {
    return false;
  }
  const t_rect_cut& first_side = c.cuts[s.*across.near_cut];
  const t_rect_cut& next_side = c.cuts[next.*across.near_cut];
  // Both side cuts must run along the axis, on one line across it.
  if (first_side.*across.cut_start != first_side.*across.cut_end ||
      next_side.*across.cut_start != next_side.*across.cut_end ||
      first_side.*across.cut_start != next_side.*across.cut_start) {
    return false;
  }
  if (!within_kerf(static_cast<int64_t>(next_side.*along.cut_start) - first_side.*along.cut_end,
                   c.kerf)) {
    return false;
  }
  if (next.*along.far_cut != -1) {
    if (!valid_cut(next.*along.far_cut, c.cut_count)) return false;
    if (!same_range(c.cuts[next.*along.far_cut], c.cuts[between], across)) return false;
  }
  if (s.*along.near_cut != -1) {
    if (!valid_cut(s.*along.near_cut, c.cut_count)) return false;
    if (!same_range(c.cuts[s.*along.near_cut], c.cuts[between], across)) return false;
  }
  // Nothing would be left of the cut between before the side cut.
  if (c.cuts[between].*across.cut_start >= first_side.*across.cut_start) return false;

  t_rect_cut& grown = c.cuts[s.*across.near_cut];
  grown.*along.cut_end = next_side.*along.cut_end;
  grown.inside_block = std::max(grown.inside_block, next_side.inside_block);
  c.cuts[between].*across.cut_end = grown.*across.cut_start;
  s.*along.end = next.*along.end;
  set_waste(s, s.x1, s.y1, s.x2, s.y2);
  s.*along.far_cut = next.*along.far_cut;
  const int32_t gone = next.*across.near_cut;
  empty_waste(next);
  remove_cut(c.cuts, c.cut_count, c.wastes, c.waste_slots, gone);
  return true;
}

bool join_vertically(t_join_context& c, t_rect_waste& s, t_rect_waste& lower) {
  return join(c, s, lower, y_axis, x_axis);
}

bool join_horizontally(t_join_context& c, t_rect_waste& s, t_rect_waste& right) {
  return join(c, s, right, x_axis, y_axis);
}

// The block of p x q pieces in free rectangle k replaces the candidate when its rectangle
// is larger, or as large (within 0.01) and its score higher.
bool offer_block(const t_rect_waste& rect, int32_t k, int32_t direction, double score, int32_t p,
                 int32_t q, t_block_candidate& candidate) {
  const double area = static_cast<double>(rect.length) * rect.width;
  const int by_area = compare_with_tolerance(candidate.rectangle_area, area, 0.01);
  if (candidate.rectangle != -1 && by_area < 0) return false;
  if (candidate.rectangle != -1 && by_area == 0 && !(score > candidate.score)) return false;
  candidate.rectangle = k;
  candidate.direction = direction;
  candidate.score = score;
  candidate.p = p;
  candidate.q = q;
  candidate.best_count = p * q;
  candidate.rectangle_area = area;
  return true;
}

}  // namespace

bool t_optimization_engine_0::choose_free_rectangle_by_area(
    const t_rect_waste& rect, int32_t block_length, int32_t block_width,
    const t_rect_technical_parameters& parameters, int32_t k, t_block_candidate& candidate,
    int32_t p, int32_t q) {
  const double ek = rect.length;
  const double fk = rect.width;
  const double bl = block_length;
  const double bw = block_width;
  const double m = parameters.maximal_cut_length;
  const double d0_a = ek * (fk - bw), d0_b = (ek - bl) * bw;
  const double d1_a = bl * (fk - bw), d1_b = fk * (ek - bl);
  const double d0_max = std::max(d0_a, d0_b), d0_min = std::min(d0_a, d0_b);
  const double d1_max = std::max(d1_a, d1_b), d1_min = std::min(d1_a, d1_b);
  int32_t direction;
  double score;
  if (fk > m) {
    direction = 0;
    score = d0_max;
  } else if (ek > m) {
    direction = 1;
    score = d1_max;
  } else {
    if (block_length == rect.length) {
      direction = 1;
    } else if (block_width == rect.width) {
      direction = 0;
    } else {
      const int c = compare_with_tolerance(d1_max, d0_max, 0.01);
      if (c > 0) {
        direction = 1;
      } else if (c < 0) {
        direction = 0;
      } else {
        direction = compare_with_tolerance(d1_min, d0_min, 0.01) < 0 ? 1 : 0;
      }
    }
    score = std::max(d0_max, d1_max);
  }
  return offer_block(rect, k, direction, score, p, q, candidate);
}

bool t_optimization_engine_0::choose_free_rectangle_by_gene(
    const t_rect_waste& rect, int32_t block_length, int32_t block_width,
    const t_rect_technical_parameters& parameters, int32_t k, t_block_candidate& candidate,
    int32_t p, int32_t q, int32_t gene) {
  const double ek = rect.length;
  const double fk = rect.width;
  const double bl = block_length;
  const double bw = block_width;
  const double m = parameters.maximal_cut_length;
  const double d0_max = std::max(ek * (fk - bw), (ek - bl) * bw);
  const double d1_max = std::max(bl * (fk - bw), fk * (ek - bl));
  int32_t direction;
  if (m < fk) {
    direction = 0;
  } else if (block_length == rect.length || m < ek) {
    direction = 1;
  } else if (block_width == rect.width) {
    direction = 0;
  } else {
    direction = gene != 0 ? 1 : 0;
  }
  const double score = m >= fk && (m < ek || d1_max > d0_max) ? d1_max : d0_max;
  return offer_block(rect, k, direction, score, p, q, candidate);
}

namespace {

// Where a block sits in the free rectangle it was chosen for, and how its pieces lie.
struct t_block_place {
  int32_t p, q;       // pieces along and across
  int32_t lu, lv;     // one piece's extent along and across
  int32_t bx, by;     // the block's top left corner
  int32_t bl, bw;     // the block's extent
  int32_t lo, to;     // the offsets before it (trims and their breaks)
  int32_t direction;  // the first cut: 0 across the sheet, 1 along it
};

// One decoding: the sheet's limits and the three arrays it fills, with their counts.
struct t_block_decoding {
  t_block_individual& individual;
  const t_rect_part* parts;
  const t_divisor_table& divisors;
  const t_rect_technical_parameters& parameters;
  t_rect_piece* pieces;
  t_rect_cut* cuts;
  t_rect_waste* wastes;
  const t_rect_trim& trim;
  int32_t L;
  int32_t W;
  int32_t kerf;
  int32_t limit;
  int32_t capacity;
  int64_t waste_room;
  int32_t top_requirement;
  int32_t waste_count = 1;
  int32_t cut_count = 0;
  int32_t piece_count = 0;

  t_block_decoding(t_block_individual& individual, const t_rect_part* parts,
                   const t_rect_stock& sheet, const t_divisor_table& divisors,
                   const t_rect_technical_parameters& parameters, t_rect_piece* pieces,
                   t_rect_cut* cuts, t_rect_waste* wastes)
      : individual(individual),
        parts(parts),
        divisors(divisors),
        parameters(parameters),
        pieces(pieces),
        cuts(cuts),
        wastes(wastes),
        trim(sheet.trim),
        L(sheet.length),
        W(sheet.width),
        kerf(parameters.cutter_thickness),
        limit(parameters.maximal_cut_length),
        capacity(individual.piece_capacity),
        waste_room(block_waste_capacity(individual.piece_capacity)),
        top_requirement(trim.top_thick == 0
                            ? 0
                            : static_cast<int32_t>(std::max<int64_t>(
                                  trim.top_thick,
                                  static_cast<int64_t>(kerf) + parameters.minimal_break_width))) {}

  int32_t left_offset_of(const t_rect_waste& k) const {
    if (k.x1 != 0 || trim.left_thick == 0) return 0;
    return static_cast<int32_t>(std::max<int64_t>(
        trim.left_thick, static_cast<int64_t>(kerf) + parameters.minimal_break_length_2d));
  }
  int32_t top_offset_of(const t_rect_waste& k) const {
    if (k.y1 != 0 || trim.top_thick == 0) return 0;
    return static_cast<int32_t>(std::max<int64_t>(
        trim.top_thick, static_cast<int64_t>(kerf) + parameters.minimal_break_width));
  }

  void start();
  void weigh_rectangle(int32_t k, int32_t t, int32_t part_index, int32_t u, int32_t v,
                       t_block_candidate& candidate) const;
  void place_block(int32_t t, int32_t part_index, const t_block_candidate& candidate);
  void lay_pieces(int32_t t, const t_block_place& b);
  void add_margins(const t_rect_waste& k, const t_block_place& b);
  void split_rest(int32_t k_index, const t_block_place& b);
};

// The whole sheet is the one free rectangle; nothing is placed.
void t_block_decoding::start() {
  set_waste(wastes[0], 0, 0, L, W);
  wastes[0].top_cut = wastes[0].left_cut = wastes[0].bottom_cut = wastes[0].right_cut = -1;
  wastes[0].index = -1;
  individual.covered_area = 0;
  individual.waste_area = 0;
  individual.last_x = 0;
  individual.last_y = 0;
  for (int32_t i = 0; i < individual.number_of_parts; i++) individual.placed[i] = -1;
}

// Weighs the blocks of the part (u x v as it lies, from the t-th gene on) that free
// rectangle k can take against the candidate, largest count first.
void t_block_decoding::weigh_rectangle(int32_t k, int32_t t, int32_t part_index, int32_t u,
                                       int32_t v, t_block_candidate& candidate) const {
  const t_rect_part& part = parts[part_index];
  const bool may_turn = part.allow_rotation != 0;
  const t_rect_waste& rect = wastes[k];
  if (!((u <= rect.length && v <= rect.width) ||
        (may_turn && v <= rect.length && u <= rect.width))) {
    return;
  }
  const int32_t lo = left_offset_of(rect);
  const int32_t to = top_offset_of(rect);
  if (static_cast<int64_t>(rect.x2) < static_cast<int64_t>(rect.x1) + lo ||
      static_cast<int64_t>(rect.y2) < static_cast<int64_t>(rect.y1) + to) {
    return;
  }
  const int64_t el = static_cast<int64_t>(rect.length) - lo;
  const int64_t ew = static_cast<int64_t>(rect.width) - to;
  if (!((u <= el && v <= ew) || (may_turn && v <= el && u <= ew))) return;
  const int64_t bt = rect.y2 == W ? trim.bottom_thick : 0;
  const int64_t rt = rect.x2 == L ? trim.right_thick : 0;
  const int64_t cx = std::min<int64_t>(limit, el - rt + kerf);
  const int64_t cy = std::min<int64_t>(limit, ew - bt + kerf);
  auto count_along = [&](int64_t extent, int64_t pitch, int64_t far_trim, bool fits_across) {
    const int64_t quotient = pitch > 0 ? extent / pitch : 0;
    if (quotient > 0) return quotient;
    return far_trim == 0 && fits_across ? int64_t{1} : int64_t{0};
  };
  const int64_t nx = count_along(cx, static_cast<int64_t>(u) + kerf, rt, v <= ew);
  const int64_t ny = count_along(cy, static_cast<int64_t>(v) + kerf, bt, u <= el);
  const int64_t tx = count_along(cx, static_cast<int64_t>(v) + kerf, rt, u <= ew);
  const int64_t ty = count_along(cy, static_cast<int64_t>(u) + kerf, bt, v <= el);
  int64_t most = std::max(nx * ny, tx * ty);
  most = std::min<int64_t>(most, individual.run_same[t]);
  most = std::min<int64_t>(most, capacity - piece_count);
  if (most < 1) return;
  const bool turn_allowed = may_turn && individual.run_same[t] <= individual.run_rotatable[t] &&
                            part.length != part.width;
  bool accepted_here = false;
  const int32_t lowest = std::max(1, candidate.best_count);
  for (int32_t r = static_cast<int32_t>(most); r >= lowest && !accepted_here; r--) {
    const t_divisor_entry* entry = divisors.entry(r);
    if (!entry) continue;
    for (int32_t d = 0; d < entry->count; d++) {
      const int32_t p = entry->pairs[d].divisor;
      const int32_t q = entry->pairs[d].quotient;
      for (int turned = 0; turned < 2; turned++) {
        if (turned == 0 && !(p <= nx && q <= ny)) continue;
        if (turned == 1 &&
            !(p <= tx && q <= ty && (!accepted_here || individual.twin) && turn_allowed)) {
          continue;
        }
        const int64_t pitch_x = turned ? v : u;
        const int64_t pitch_y = turned ? u : v;
        const int64_t bl = p * pitch_x + static_cast<int64_t>(p - 1) * kerf;
        const int64_t bw = q * pitch_y + static_cast<int64_t>(q - 1) * kerf;
        if (bl > limit || bw > limit) continue;
        if (rect.length > limit && rect.width > limit) continue;
        // The block starts after the offsets it is laid at, which a break can make
        // larger than the trim itself.
        if (!fits_with_breaks(static_cast<int32_t>(bl), static_cast<int32_t>(bw), 0,
                              rect.as_int_rect(), L, W, top_requirement, trim.left_thick,
                              trim.bottom_thick, trim.right_thick, parameters.minimal_break_width,
                              parameters.minimal_break_length_2d, kerf)) {
          continue;
        }
        const bool replaced =
            individual.direction_by_area
                ? t_optimization_engine_0::choose_free_rectangle_by_area(
                      rect, static_cast<int32_t>(bl), static_cast<int32_t>(bw), parameters, k,
                      candidate, p, q)
                : t_optimization_engine_0::choose_free_rectangle_by_gene(
                      rect, static_cast<int32_t>(bl), static_cast<int32_t>(bw), parameters, k,
                      candidate, p, q, individual.cut_direction[part_index]);
        if (replaced) {
          accepted_here = true;
          candidate.left_offset = lo;
          candidate.top_offset = to;
          candidate.turned = turned == 1;
        }
      }
    }
  }
}

// Lays the candidate's block of the t-th gene's part into its free rectangle: the genes
// it takes turn with it, the first cut's direction follows a block that fills the
// rectangle's usable width or length, and the rest is split off and joined.
void t_block_decoding::place_block(int32_t t, int32_t part_index,
                                   const t_block_candidate& candidate) {
  const t_rect_part& part = parts[part_index];
  t_rect_waste& k = wastes[candidate.rectangle];
  t_block_place b;
  b.p = candidate.p;
  b.q = candidate.q;
  const int32_t block_count = b.p * b.q;
  for (int32_t s = t; s < t + block_count; s++) {
    const int32_t other = individual.order[s];
    individual.rotated[other] =
        static_cast<uint8_t>((individual.rotated[other] + (candidate.turned ? 1 : 0)) % 2);
  }
  b.lu = individual.rotated[part_index] ? part.width : part.length;
  b.lv = individual.rotated[part_index] ? part.length : part.width;
  b.bl = b.p * b.lu + (b.p - 1) * kerf;
  b.bw = b.q * b.lv + (b.q - 1) * kerf;
  b.direction = candidate.direction;
  individual.covered_area +=
      static_cast<double>(block_count) * static_cast<double>(part.length) * part.width;
  const int64_t usable_width = static_cast<int64_t>(k.width) - (k.y1 == 0 ? trim.top_thick : 0) -
                               (k.y2 == W ? trim.bottom_thick : 0);
  const int64_t usable_length = static_cast<int64_t>(k.length) - (k.x1 == 0 ? trim.left_thick : 0) -
                                (k.x2 == L ? trim.right_thick : 0);
  if (usable_width == b.bw) {
    b.direction = 0;
  } else if (usable_length == b.bl) {
    b.direction = 1;
  }
  individual.cut_direction[part_index] = static_cast<uint8_t>(b.direction);
  b.lo = left_offset_of(k);
  b.to = top_offset_of(k);
  b.bx = k.x1 + b.lo;
  b.by = k.y1 + b.to;
  if (b.direction == 0) {
    individual.last_x = std::max(individual.last_x, k.x2);
    individual.last_y = std::max(individual.last_y, k.y1 + b.bw);
  } else {
    individual.last_x = std::max(individual.last_x, k.x1 + b.bl);
    individual.last_y = std::max(individual.last_y, k.y2);
  }
  lay_pieces(t, b);
  add_margins(k, b);
  split_rest(candidate.rectangle, b);
}

// The block's pieces in columns of q, with the cuts between them.
void t_block_decoding::lay_pieces(int32_t t, const t_block_place& b) {
  const int32_t lu = b.lu, lv = b.lv, bx = b.bx, by = b.by;
  for (int32_t i = 0; i < b.p; i++) {
    if (i > 0) {
      add_cut(cuts, cut_count, bx + i * lu + (i - 1) * kerf, by, bx + i * lu + (i - 1) * kerf,
              by + b.bw, kerf, 1, 0);
    }
    for (int32_t j = 0; j < b.q; j++) {
      if (j > 0) {
        const int32_t y = by + j * lv + (j - 1) * kerf;
        add_cut(cuts, cut_count, bx + i * (lu + kerf), y, bx + i * kerf + (i + 1) * lu, y, kerf, 1,
                0);
      }
      const int32_t placed_part = individual.order[t + i * b.q + j];
      const t_rect_part& source = parts[placed_part];
      t_rect_piece& piece = pieces[piece_count++];
      piece.x1 = bx + i * (lu + kerf);
      piece.y1 = by + j * (lv + kerf);
      piece.x2 = piece.x1 + lu;
      piece.y2 = piece.y1 + lv;
      piece.length = lu;
      piece.width = lv;
      piece.part_index = source.index;
      piece.user_id = source.user_id;
      piece.rotated =
          static_cast<uint8_t>((source.pre_rotated + individual.rotated[placed_part]) % 2);
      individual.placed[placed_part] = 0;
    }
  }
}

// The strips the offsets leave before the block become free rectangles of their own.
void t_block_decoding::add_margins(const t_rect_waste& k, const t_block_place& b) {
  if (b.lo > 0) {
    t_rect_waste& margin = wastes[waste_count++];
    margin = k;
    set_waste(margin, k.x1, k.y1, b.lo - kerf, b.by + b.bw);
    margin.index = -1;
    add_cut(cuts, cut_count, b.lo - kerf, k.y1, b.lo - kerf, b.by + b.bw, kerf, 0,
            b.direction == 1 ? 2 : 0);
  }
  if (b.to > 0) {
    t_rect_waste& margin = wastes[waste_count++];
    margin = k;
    set_waste(margin, b.bx, k.y1, b.bx + b.bl, b.to - kerf);
    margin.index = -1;
    add_cut(cuts, cut_count, b.bx, b.to - kerf, b.bx + b.bl, b.to - kerf, kerf, 0,
            b.direction == 1 ? 3 : 0);
  }
}

// The two guillotine cuts around the block: free rectangle k keeps the piece beside the
// block, a new one the rest beyond; each is then joined with the rectangle it came from
// where their cuts line up.
void t_block_decoding::split_rest(int32_t k_index, const t_block_place& b) {
  t_rect_waste& k = wastes[k_index];
  t_rect_waste& rest = wastes[waste_count];
  rest = k;
  rest.index = k_index;
  const int32_t kx1 = k.x1, ky1 = k.y1, kx2 = k.x2, ky2 = k.y2;
  const int32_t bx = b.bx, by = b.by, bl = b.bl, bw = b.bw;
  if (b.direction == 0) {
    set_waste(rest, kx1, by + bw + kerf, kx2, ky2);
    set_waste(k, bx + bl + kerf, ky1, kx2, by + bw);
    if (rest.width > -kerf) {
      const int32_t c = add_cut(cuts, cut_count, kx1, by + bw, kx2, by + bw,
                                kerf + std::min(rest.width, 0), b.q, 0);
      rest.top_cut = c;
      k.bottom_cut = c;
    }
    if (k.length > -kerf) {
      const int32_t c = add_cut(cuts, cut_count, bx + bl, ky1, bx + bl, by + bw,
                                kerf + std::min(k.length, 0), 1, 0);
      k.left_cut = c;
    }
  } else {
    set_waste(rest, bx + bl + kerf, ky1, kx2, ky2);
    set_waste(k, kx1, by + bw + kerf, bx + bl, ky2);
    if (rest.length > -kerf) {
      const int32_t c = add_cut(cuts, cut_count, bx + bl, ky1, bx + bl, ky2,
                                kerf + std::min(rest.length, 0), b.p, 0);
      rest.left_cut = c;
      k.right_cut = c;
    }
    if (k.width > -kerf) {
      const int32_t c = add_cut(cuts, cut_count, kx1, by + bw, bx + bl, by + bw,
                                kerf + std::min(k.width, 0), 1, 0);
      k.top_cut = c;
    }
  }

  if (k.length > 0 && k.width > 0 && k.index >= 0 && k.index < waste_count &&
      wastes[k.index].length > 0) {
    t_join_context context{cuts, cut_count, wastes, waste_count + 1, kerf, limit};
    t_rect_waste& s = wastes[k.index];
    bool joined;
    if (b.direction == 0) {
      joined = join_vertically(context, s, k);
    } else {
      joined = join_horizontally(context, s, k);
    }
    if (joined) {
      rest.index = k.index;
    } else if (rest.length > 0 && rest.width > 0) {
      if (b.direction == 0) {
        join_horizontally(context, s, rest);
      } else {
        join_vertically(context, s, rest);
      }
    }
  }
  if (rest.length > 0 && rest.width > 0) waste_count++;
}
}  // namespace

void t_optimization_engine_0::decode(t_block_individual& individual, const t_rect_part* parts,
                                     const t_rect_stock& sheet, const t_divisor_table& divisors,
                                     const t_rect_technical_parameters& parameters,
                                     t_rect_piece* pieces, t_rect_cut* cuts, t_rect_waste* wastes) {
  t_block_decoding d(individual, parts, sheet, divisors, parameters, pieces, cuts, wastes);
  d.start();
  const int32_t n = individual.number_of_parts;
  int32_t t = 0;
  while (t < n) {
    const int32_t part_index = individual.order[t];
    const t_rect_part& part = parts[part_index];
    const int32_t u = individual.rotated[part_index] ? part.width : part.length;
    const int32_t v = individual.rotated[part_index] ? part.length : part.width;
    // A part without extent takes no room; it would only divide by a zero pitch.
    // Room for pieces and for the three rectangles a block can add is kept as well.
    if (u <= 0 || v <= 0 || d.piece_count >= d.capacity || d.waste_count + 3 > d.waste_room) {
      t++;
      continue;
    }
    t_block_candidate candidate;
    candidate.rectangle_area = static_cast<double>(d.L) * static_cast<double>(d.W);
    const int32_t rectangles = d.waste_count;
    for (int32_t k = 0; k < rectangles; k++) d.weigh_rectangle(k, t, part_index, u, v, candidate);
    if (candidate.rectangle == -1) {
      t++;
      continue;
    }
    d.place_block(t, part_index, candidate);
    t += candidate.p * candidate.q;
  }

  individual.number_of_pieces = d.piece_count;
  individual.number_of_cuts = d.cut_count;
  individual.number_of_wastes = d.waste_count;
  individual.compute_waste_statistics(wastes, d.waste_count);
  individual.covered_area_percent_value = individual.covered_area_percent();
}
