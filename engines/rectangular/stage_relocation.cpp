// Reordering the strips of each cutting stage by size, moving everything inside them.
#include <cstdlib>

#include "engines/rectangular/working_layout.h"

namespace {

t_int_rect make_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  t_int_rect r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.length = x2 - x1;
  r.width = y2 - y1;
  return r;
}

bool cut_lies_in(const t_rect_cut& c, const t_int_rect& r) {
  return c.lies_in(r.x1, r.y1, r.x2, r.y2);
}

template <typename T>
bool element_lies_in(const T& e, const t_int_rect& r) {
  return e.lies_in(r.x1, r.y1, r.x2, r.y2);
}

template <typename T>
void move(T& e, int32_t d, bool along_x) {
  if (along_x) {
    e.x1 += d;
    e.x2 += d;
  } else {
    e.y1 += d;
    e.y2 += d;
  }
}

template <typename T>
void shift_elements(T* elements, int32_t count, const t_int_rect& a_rect, const t_int_rect& b_rect,
                    int32_t a_shift, int32_t b_shift, bool along_x, int32_t e, int32_t i, int32_t n,
                    bool are_cuts) {
  for (int32_t k = 0; k < count; k++) {
    if (are_cuts && (k == e || k == i || k == n)) continue;
    if (element_lies_in(elements[k], a_rect)) {
      move(elements[k], a_shift, along_x);
    } else if (element_lies_in(elements[k], b_rect)) {
      move(elements[k], b_shift, along_x);
    }
  }
}

// The next level-K cut lying in r after position from, -1 for none.
int32_t next_stage_cut(const t_rect_cut* cuts, int32_t count, int32_t from, int32_t level,
                       const t_int_rect& r) {
  for (int32_t k = from + 1; k < count; k++) {
    if (cuts[k].level == level && cut_lies_in(cuts[k], r)) return k;
  }
  return -1;
}

}  // namespace

int32_t max_piece_x_in_rect(const t_rect_piece* pieces, int32_t count, const t_int_rect& rect) {
  int32_t best = rect.x1;
  for (int32_t k = 0; pieces && k < count; k++) {
    const t_rect_piece& p = pieces[k];
    if (!element_lies_in(p, rect)) continue;
    if (p.x1 > best) best = p.x1;
    if (p.x2 > best) best = p.x2;
  }
  return best;
}

int32_t max_piece_y_in_rect(const t_rect_piece* pieces, int32_t count, const t_int_rect& rect) {
  int32_t best = rect.y1;
  for (int32_t k = 0; pieces && k < count; k++) {
    const t_rect_piece& p = pieces[k];
    if (!element_lies_in(p, rect)) continue;
    if (p.y1 > best) best = p.y1;
    if (p.y2 > best) best = p.y2;
  }
  return best;
}

bool stage_strip_is_last(const t_rect_cut* cuts, int32_t count, int32_t i, const t_int_rect& rect) {
  if (!cuts || i < 0 || i >= count) return false;
  const t_int_rect rest = make_rect(cuts[i].x1, cuts[i].y1, rect.x2, rect.y2);
  for (int32_t k = 0; k < count; k++) {
    if (cuts[k].crosses_inside(rest.x1, rest.y1, rest.x2, rest.y2)) {
      return rest.x1 != rest.x2 && rest.y1 != rest.y2;
    }
  }
  return false;
}

void shift_rect_contents(t_rect_layout& layout, int32_t a, int32_t b, bool along_x,
                         const t_int_rect& a_rect, const t_int_rect& b_rect, int32_t e, int32_t i,
                         int32_t n, int32_t kerf) {
  const int32_t a_shift = b + kerf;
  const int32_t b_shift = -(a + kerf);
  shift_elements(layout.pieces, layout.num_pieces, a_rect, b_rect, a_shift, b_shift, along_x, e, i,
                 n, false);
  shift_elements(layout.wastes, layout.num_wastes, a_rect, b_rect, a_shift, b_shift, along_x, e, i,
                 n, false);
  shift_elements(layout.cuts, layout.num_cuts, a_rect, b_rect, a_shift, b_shift, along_x, e, i, n,
                 true);
}

namespace {

// The strips before and after a stage cut, measured for the exchange: along x by their
// pieces, or across by their extent, as the axis and the cut's direction say.
struct t_strip_measures {
  int64_t before;
  int64_t after;
};

// The strip before cut i starts at s0, the one after it ends at end (the far corner of
// the next cut, or of r, at far_x, far_y).
t_strip_measures measure_strips(const t_working_layout& layout, const t_int_rect& r,
                                const t_rect_cut& cut, int32_t s0, int32_t end, int32_t far_x,
                                int32_t far_y, int32_t axis) {
  const bool horizontal = cut.is_horizontal();
  const int32_t k = cut.thickness;
  const t_rect_piece* pieces = layout.pieces;
  const int32_t count = layout.num_pieces;
  if (axis == 1 && horizontal)
    return {max_piece_x_in_rect(pieces, count, make_rect(r.x1, s0, r.x2, cut.y1)) -
                static_cast<int64_t>(r.x1),
            max_piece_x_in_rect(pieces, count, make_rect(cut.x1, cut.y1 + k, far_x, far_y)) -
                static_cast<int64_t>(cut.x1)};
  if (axis == 1)
    return {std::llabs(static_cast<int64_t>(s0) - cut.x1),
            std::llabs(static_cast<int64_t>(end) - cut.x1 - k)};
  if (!horizontal)
    return {max_piece_y_in_rect(pieces, count, make_rect(s0, r.y1, cut.x1, r.y2)) -
                static_cast<int64_t>(r.y1),
            max_piece_y_in_rect(pieces, count, make_rect(cut.x1 + k, cut.y1, far_x, far_y)) -
                static_cast<int64_t>(cut.y1)};
  return {std::llabs(static_cast<int64_t>(s0) - cut.y1),
          std::llabs(static_cast<int64_t>(end) - cut.y1 - k)};
}

// Exchanges the strips on both sides of cut i (from s0 to end, between cuts e and n),
// with everything inside them, and moves the cut between them.
void exchange_strips(t_working_layout& layout, const t_int_rect& r, int32_t s0, int32_t end,
                     int32_t e, int32_t i, int32_t n) {
  const t_rect_cut& cut = layout.cuts[i];
  const int32_t k = cut.thickness;
  if (cut.is_horizontal()) {
    const int32_t a = cut.y1 - s0;
    const int32_t b = end - cut.y1 - k;
    shift_rect_contents(layout, a, b, false, make_rect(r.x1, s0, r.x2, cut.y1),
                        make_rect(r.x1, cut.y1 + k, r.x2, end), e, i, n, k);
    layout.cuts[i].y1 = layout.cuts[i].y2 = end + s0 - layout.cuts[i].y1 - k;
  } else {
    const int32_t a = cut.x1 - s0;
    const int32_t b = end - cut.x1 - k;
    shift_rect_contents(layout, a, b, true, make_rect(s0, r.y1, cut.x1, r.y2),
                        make_rect(cut.x1 + k, r.y1, end, r.y2), e, i, n, k);
    layout.cuts[i].x1 = layout.cuts[i].x2 = end + s0 - layout.cuts[i].x1 - k;
  }
}

// One bubble pass over the level's strips in r: a strip is exchanged with the next when
// the next measures more. True when any moved.
bool bubble_strips(t_working_layout& layout, int32_t level, const t_int_rect& r, int32_t axis) {
  const t_rect_cut* cuts = layout.cuts;
  const int32_t count = layout.num_cuts;
  bool moved = false;
  int32_t e = -1;
  for (int32_t i = 0; i < count; i++) {
    if (cuts[i].level != level || !cut_lies_in(cuts[i], r)) continue;
    const int32_t n = next_stage_cut(cuts, count, i, level, r);
    if (n == -1 && !stage_strip_is_last(cuts, count, i, r)) continue;
    const t_rect_cut& cut = cuts[i];
    const bool horizontal = cut.is_horizontal();
    const int32_t s0 = e == -1      ? (horizontal ? r.y1 : r.x1)
                       : horizontal ? cuts[e].y1 + cuts[e].thickness
                                    : cuts[e].x1 + cuts[e].thickness;
    const int32_t end = n == -1 ? (horizontal ? r.y2 : r.x2) : horizontal ? cuts[n].y1 : cuts[n].x1;
    const int32_t far_x = n == -1 ? r.x2 : cuts[n].x2;
    const int32_t far_y = n == -1 ? r.y2 : cuts[n].y2;
    const t_strip_measures m = measure_strips(layout, r, cut, s0, end, far_x, far_y, axis);
    if (m.before != 0 && m.before < m.after) {
      exchange_strips(layout, r, s0, end, e, i, n);
      moved = true;
    }
    e = i;
  }
  return moved;
}

}  // namespace

void t_working_layout::relocate_stage_cuts(int32_t level, int32_t x1, int32_t y1, int32_t x2,
                                           int32_t y2, int32_t deepest_level, int32_t axis) {
  if (!cuts || num_cuts <= 0) return;
  const t_int_rect r = make_rect(x1, y1, x2, y2);

  // The strips one level deeper first.
  int32_t previous = -1;
  for (int32_t k = 0; k < num_cuts; k++) {
    const t_rect_cut& c = cuts[k];
    if (c.level != level || !cut_lies_in(c, r)) continue;
    const int32_t sx = previous == -1 ? x1 : cuts[previous].x1;
    const int32_t sy = previous == -1 ? y1 : cuts[previous].y1;
    relocate_stage_cuts(level + 1, sx, sy, c.x2, c.y2, deepest_level, axis);
    previous = k;
  }
  const t_int_rect last = make_rect(previous == -1 ? x1 : cuts[previous].x1,
                                    previous == -1 ? y1 : cuts[previous].y1, x2, y2);
  bool something_inside = false;
  for (int32_t k = 0; k < num_cuts && !something_inside; k++) {
    something_inside = cuts[k].crosses_inside(last.x1, last.y1, last.x2, last.y2);
  }
  if (something_inside && last.x1 != last.x2 && level < deepest_level && last.y1 != last.y2) {
    relocate_stage_cuts(level + 1, last.x1, last.y1, last.x2, last.y2, deepest_level, axis);
  }

  // Bubble passes over the strips of this level. Every exchange puts a larger strip
  // first; the cap only guards against measures that never settle.
  const int64_t pass_limit = static_cast<int64_t>(num_cuts) * num_cuts + 1;
  bool moved = true;
  for (int64_t pass = 0; moved && pass < pass_limit; pass++)
    moved = bubble_strips(*this, level, r, axis);
}
