// Compaction of a block layout: its pieces, taken in an order that lets the ones nearer
// the origin go first, are laid again by the profile rule, each only where it ends no
// further right than before and keeps a kerf from the pieces not yet moved.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/tolerance.h"
#include "engines/rectangular/optimization_engine_1.h"
#include "engines/rectangular/profile_rules.h"

// The sums y1 + y2 and the widths are doubled centres and sizes, so pieces whose rows overlap
// strictly return -1 when a.x1 < b.x1 and 1 otherwise; else 1 only when their columns overlap and
// a starts no lower, and -1 in every other case. Example: a at y 0..10, b at y 5..15 gives |dy| 10
// < 20, so x1 decides.
int compare_pieces_for_compaction(const t_rect_piece& a, const t_rect_piece& b) {
  const int64_t dy = static_cast<int64_t>(a.y1) + a.y2 - b.y1 - b.y2;
  if (std::llabs(dy) < static_cast<int64_t>(a.width) + b.width) return a.x1 < b.x1 ? -1 : 1;
  const int64_t dx = static_cast<int64_t>(a.x1) + a.x2 - b.x1 - b.x2;
  return std::llabs(dx) < static_cast<int64_t>(a.length) + b.length && a.y1 >= b.y1 ? 1 : -1;
}

// Tests the new place of piece l against the pieces after it in the source, which still lie where
// the decoder put them: they clash when the centre distance on both axes falls short, beyond 0.01,
// of half the summed sizes plus the kerf. An index outside the counted pieces passes.
bool piece_clear_of_later_pieces(const t_block_individual& layout, int32_t l, int32_t x, int32_t y,
                                 int32_t kerf) {
  const int32_t count =
      std::min(layout.number_of_pieces, static_cast<int32_t>(layout.pieces.size()));
  if (l < 0 || l >= count) return true;
  const t_rect_piece& p = layout.pieces[l];
  const double cx = x + p.length / 2.0;
  const double cy = y + p.width / 2.0;
  for (int32_t m = l + 1; m < count; m++) {
    const t_rect_piece& q = layout.pieces[m];
    const double qx = (static_cast<double>(q.x1) + q.x2) / 2.0;
    const double qy = (static_cast<double>(q.y1) + q.y2) / 2.0;
    const double reach_x = (static_cast<double>(p.length) + q.length) / 2.0 + kerf;
    const double reach_y = (static_cast<double>(p.width) + q.width) / 2.0 + kerf;
    if (compare_with_tolerance(std::abs(cx - qx), reach_x, 0.01) < 0 &&
        compare_with_tolerance(std::abs(cy - qy), reach_y, 0.01) < 0) {
      return false;
    }
  }
  return true;
}

bool t_optimization_engine_1::find_compaction_position(const t_block_individual& source, int32_t l,
                                                       const t_rect_piece& piece,
                                                       const t_profiles& profiles,
                                                       const t_rect_stock& working_sheet,
                                                       int32_t bound, int32_t kerf,
                                                       t_profile_position& position) {
  const int32_t L = working_sheet.length;
  const int32_t W = working_sheet.width;
  const int32_t X = piece.length;
  const int32_t Y = piece.width;
  int32_t best_x = L, best_y = W;
  bool found = false;
  t_profile_position best;

  // Only the leftmost bottom-profile segment below the best level where the piece fits and stays
  // clear is weighed, and the loop stops there. The piece keeps its laid size, and bound, its old
  // x2, keeps it from ending further right.
  for (int32_t k = 0; k < profiles.x_count; k++) {
    const t_segment& s = profiles.x_profile[k];
    if (s.key >= best_y || static_cast<int64_t>(s.start) + X > bound) continue;
    int32_t y = 0;
    if (!take_profile_segments(profiles.x_profile, profiles.x_count, k, X, kerf, y)) continue;
    const int32_t x = s.start;
    if (static_cast<int64_t>(y) + Y > W || !keeps_within_edge(x, X, L, kerf)) continue;
    if (!piece_clear_of_later_pieces(source, l, x, y, kerf)) continue;
    if (lower_or_left(x, y, best_x, best_y)) {
      best_x = x;
      best_y = y;
      best = t_profile_position{x, y, 0, k, -1};
      found = true;
    }
    break;
  }
  // Every left-profile segment is weighed; here x is the level taken from the profile and y the
  // segment's start.
  for (int32_t k = 0; k < profiles.y_count; k++) {
    const t_segment& s = profiles.y_profile[k];
    if (static_cast<int64_t>(s.key) + X > bound) continue;
    int32_t x = 0;
    if (!take_profile_segments(profiles.y_profile, profiles.y_count, k, Y, kerf, x)) continue;
    const int32_t y = s.start;
    // The highest level under the piece may lie further right than the first one: the
    // piece still must not end beyond its old place.
    if (static_cast<int64_t>(x) + X > L || static_cast<int64_t>(x) + X > bound) continue;
    if (!keeps_within_edge(y, Y, W, kerf)) continue;
    if (!piece_clear_of_later_pieces(source, l, x, y, kerf)) continue;
    if (lower_or_left(x, y, best_x, best_y)) {
      best_x = x;
      best_y = y;
      best = t_profile_position{x, y, 0, -1, k};
      found = true;
    }
  }
  // position is left untouched when no place qualifies.
  if (found) position = best;
  return found;
}

void t_optimization_engine_1::compact_layout(t_profile_individual& target,
                                             const t_block_individual& source,
                                             const t_rect_part* parts,
                                             const t_rect_stock& working_sheet, int32_t kerf) {
  const int32_t L = working_sheet.length;
  const int32_t W = working_sheet.width;
  const int32_t n = source.number_of_parts;
  t_profiles profiles;
  profiles.start(L, W, n);
  // The target starts from the source's genes and placement flags with no pieces, cuts or wastes;
  // its waste list stays empty and the area maxima are zeroed at the end.
  target.number_of_pieces = 0;
  target.number_of_wastes = 0;
  target.number_of_cuts = 0;
  target.covered_area = 0;
  target.last_x = target.last_y = 0;
  target.order = source.order;
  target.rotated = source.rotated;
  target.placed = source.placed;
  target.number_of_parts = n;

  // The parts of the pieces, so that a piece left out also leaves its part unplaced: the
  // sheet would otherwise count the part as cut while no piece of it exists.
  std::vector<int8_t> kept(static_cast<size_t>(n > 0 ? n : 0), 0);
  // part_of takes the first part with the piece's part index that the source placed and no earlier
  // piece has claimed, so several pieces of one part index map to separate parts in table order.
  auto part_of = [&](const t_rect_piece& piece) {
    for (int32_t p = 0; parts && p < n; p++) {
      if (parts[p].index == piece.part_index && source.placed[p] == 0 && !kept[p]) return p;
    }
    return -1;
  };
  std::vector<int32_t> piece_part;
  const int32_t count =
      std::min(source.number_of_pieces, static_cast<int32_t>(source.pieces.size()));
  piece_part.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int32_t l = 0; l < count; l++) {
    const int32_t p = part_of(source.pieces[l]);
    if (p >= 0) kept[p] = 1;
    piece_part.push_back(p);
  }
  // kept is cleared so that it now marks only the parts whose pieces are laid again.
  std::fill(kept.begin(), kept.end(), 0);

  // room is bounded by both the declared capacity and the vector; a piece beyond it is dropped
  // like one with no place.
  const int32_t room = std::min(target.piece_capacity, static_cast<int32_t>(target.pieces.size()));
  for (int32_t l = 0; l < count; l++) {
    const t_rect_piece& piece = source.pieces[l];
    t_profile_position at;
    if (target.number_of_pieces >= room ||
        !find_compaction_position(source, l, piece, profiles, working_sheet, piece.x2, kerf, at)) {
      continue;
    }
    t_rect_piece& moved = target.pieces[target.number_of_pieces++];
    // The copy keeps the piece's size, part and rotation; only the corners change, and the
    // profiles rise over the new place so that later pieces rest on it.
    moved = piece;
    moved.x1 = at.x;
    moved.y1 = at.y;
    moved.x2 = at.x + piece.length;
    moved.y2 = at.y + piece.width;
    target.last_x = std::max(target.last_x, moved.x2);
    target.last_y = std::max(target.last_y, moved.y2);
    target.covered_area += static_cast<double>(piece.length) * static_cast<double>(piece.width);
    profiles.add_piece(moved.x1, moved.y1, moved.x2, moved.y2, L, W, kerf);
    if (piece_part[l] >= 0) kept[piece_part[l]] = 1;
  }
  // Every part the source placed that no laid piece claims becomes unplaced (-1).
  for (int32_t p = 0; p < n; p++) {
    if (target.placed[p] == 0 && !kept[p]) target.placed[p] = -1;
  }
  target.x_segments = profiles.x_count;
  target.y_segments = profiles.y_count;
  target.area_max1 = target.area_max2 = target.area_max3 = 0;
}
