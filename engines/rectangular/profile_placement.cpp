// Placement by profiles: each part goes to the lowest, then leftmost, place where the
// stretch of the bottom profile (or of the left profile) under it is free, with a kerf
// kept beyond it unless the sheet's edge comes first.
#include <algorithm>
#include <climits>

#include "core/point.h"
#include "engines/rectangular/optimization_engine_1.h"
#include "engines/rectangular/profile_rules.h"

namespace {

// Raises one profile over the stretch a1..a2 of a piece that spans b1..b2 across it.
// Segments keep a kerf free beyond the piece; the stretch before a1 keeps its level.
void raise_profile(std::vector<t_segment>& profile, int32_t& count, int32_t a1, int32_t a2,
                   int32_t b1, int32_t b2, int32_t kerf, int32_t along_limit, int32_t level_limit) {
  // far_end is where the raised stretch would end with the kerf and range_end the same clamped to
  // the sheet; raised is the new level, b2 plus kerf, clamped. Example: one segment {0, 100, 0}, a
  // piece at x 0..30, y 0..20, kerf 3: the segment rises to 23, then splits at 33 into {0, 33, 23}
  // and {33, 67, 0}.
  const int64_t far_end = static_cast<int64_t>(a2) + kerf;
  const int32_t range_end = far_end < along_limit ? static_cast<int32_t>(far_end) : along_limit;
  const int64_t wanted = static_cast<int64_t>(b2) + kerf;
  const int32_t raised = wanted < level_limit ? static_cast<int32_t>(wanted) : level_limit;
  int32_t left = -1, left_level = 0, right = -1, right_level = 0;
  int32_t highest = INT32_MIN;
  // left ends as the last segment starting at or before a1 and right as the last one overlapping
  // a1..range_end; their levels and the highest overlapped level are read before the raise.
  for (int32_t i = 0; i < count; i++) {
    t_segment& s = profile[i];
    if (s.start <= a1) {
      left = i;
      left_level = s.key;
    }
    const int64_t end = static_cast<int64_t>(s.start) + s.length;
    const int32_t segment_end = end > INT32_MAX ? INT32_MAX : static_cast<int32_t>(end);
    if (int_intervals_overlap(s.start, segment_end, a1, range_end)) {
      right = i;
      right_level = s.key;
      highest = std::max(highest, s.key);
      if (s.key < wanted) s.key = raised;
    }
  }
  // split cuts segment i at position at, giving the first part level_before and the second
  // level_after, shifting later segments up by one and growing the vector when it is full; a cut
  // at or outside the segment's ends does nothing.
  auto split = [&](int32_t i, int64_t at, int32_t level_before, int32_t level_after) {
    t_segment& s = profile[i];
    const int64_t end = static_cast<int64_t>(s.start) + s.length;
    if (at <= s.start || at >= end) return false;
    if (count + 1 > static_cast<int32_t>(profile.size())) profile.resize(count + 1);
    for (int32_t j = count; j > i + 1; j--) profile[j] = profile[j - 1];
    t_segment& first = profile[i];
    t_segment& second = profile[i + 1];
    second.start = static_cast<int32_t>(at);
    second.length = static_cast<int32_t>(end - at);
    second.key = level_after;
    first.length = static_cast<int32_t>(at - first.start);
    first.key = level_before;
    count++;
    return true;
  };
  // When the piece rests on or above every level it covers and begins inside a segment, that
  // segment is split at a1 + kerf: the part before keeps its old level and the rest the raised
  // one, and right moves up by one with the shift. Example: {0, 100, 0} and a piece from x 40,
  // kerf 3, give {0, 43, 0} and a raised segment from 43.
  if (right >= 0 && highest <= b1 && left >= 0 && profile[left].start != a1) {
    const int32_t after = profile[left].key;
    if (split(left, static_cast<int64_t>(a1) + kerf, left_level, after) && right >= left) right++;
  }
  // The last covered segment is split at a2 + kerf, so the stretch beyond it gets its old level
  // back.
  if (right >= 0) split(right, far_end, profile[right].key, right_level);
  merge_adjacent_segments(profile.data(), count, along_limit, level_limit);
}

}  // namespace

// Room for 5n + 1 segments, at least 2; each profile begins as one segment at level 0 spanning its
// side of the sheet.
void t_profiles::start(int32_t length, int32_t width, int32_t n) {
  const size_t room = 5 * static_cast<size_t>(n > 0 ? n : 0) + 1;
  x_profile.assign(room < 2 ? 2 : room, t_segment{0, 0, 0});
  y_profile.assign(room < 2 ? 2 : room, t_segment{0, 0, 0});
  x_profile[0] = t_segment{0, length, 0};
  y_profile[0] = t_segment{0, width, 0};
  x_count = 1;
  y_count = 1;
}

void t_profiles::add_piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t length,
                           int32_t width, int32_t kerf) {
  // The bottom profile runs along x with y levels and the left one along y with x levels, so the
  // same routine serves both with the axes exchanged.
  raise_profile(x_profile, x_count, x1, x2, y1, y2, kerf, length, width);
  raise_profile(y_profile, y_count, y1, y2, x1, x2, kerf, width, length);
}

bool t_optimization_engine_1::find_profile_position(const t_rect_part& part,
                                                    const t_profiles& profiles,
                                                    const t_rect_stock& working_sheet,
                                                    int32_t start_orientation, int32_t kerf,
                                                    t_profile_position& position) {
  const int32_t L = working_sheet.length;
  const int32_t W = working_sheet.width;
  // A square or fixed part tries only start_orientation, other parts the next one too; o % 2 picks
  // the laid size, so a start of 1 tries turned, then unturned.
  const bool two_ways = part.allow_rotation && part.length != part.width;
  const int32_t last_orientation = start_orientation + (two_ways ? 1 : 0);
  int32_t best_x = L, best_y = W;
  bool found = false;
  t_profile_position best;

  for (int32_t o = start_orientation; o <= last_orientation; o++) {
    const int32_t X = o % 2 == 0 ? part.length : part.width;
    const int32_t Y = o % 2 == 0 ? part.width : part.length;
    // For each orientation, only the first segment from the left whose level is below the best y
    // and where the piece fits is weighed; the loop then stops.
    for (int32_t k = 0; k < profiles.x_count; k++) {
      if (profiles.x_profile[k].key >= best_y) continue;
      int32_t y = 0;
      if (!take_profile_segments(profiles.x_profile, profiles.x_count, k, X, kerf, y)) continue;
      const int32_t x = profiles.x_profile[k].start;
      if (static_cast<int64_t>(y) + Y > W || !keeps_within_edge(x, X, L, kerf)) continue;
      if (lower_or_left(x, y, best_x, best_y)) {
        best_x = x;
        best_y = y;
        best = t_profile_position{x, y, o, k, -1};
        found = true;
      }
      break;
    }
  }
  // Every left-profile segment is weighed, with the piece's x taken from that profile's levels and
  // y from the segment's start.
  for (int32_t o = start_orientation; o <= last_orientation; o++) {
    const int32_t X = o % 2 == 0 ? part.length : part.width;
    const int32_t Y = o % 2 == 0 ? part.width : part.length;
    for (int32_t k = 0; k < profiles.y_count; k++) {
      int32_t x = 0;
      if (!take_profile_segments(profiles.y_profile, profiles.y_count, k, Y, kerf, x)) continue;
      const int32_t y = profiles.y_profile[k].start;
      if (static_cast<int64_t>(x) + X > L || !keeps_within_edge(y, Y, W, kerf)) continue;
      if (lower_or_left(x, y, best_x, best_y)) {
        best_x = x;
        best_y = y;
        best = t_profile_position{x, y, o, -1, k};
        found = true;
      }
    }
  }
  if (found) position = best;
  return found;
}

void t_optimization_engine_1::decode(t_profile_individual& individual, const t_rect_part* parts,
                                     const t_rect_stock& working_sheet, t_rect_piece* pieces,
                                     int32_t kerf) {
  const int32_t n = individual.number_of_parts;
  const int32_t L = working_sheet.length;
  const int32_t W = working_sheet.width;
  t_profiles profiles;
  profiles.start(L, W, n);
  individual.number_of_pieces = 0;
  individual.number_of_wastes = 0;
  individual.number_of_cuts = 0;
  individual.last_x = individual.last_y = 0;
  individual.covered_area = 0;
  for (int32_t i = 0; i < n; i++) individual.placed[i] = -1;

  for (int32_t t = 0; t < n; t++) {
    const int32_t p = individual.order[t];
    if (p < 0 || p >= n) continue;
    const t_rect_part& part = parts[p];
    // Parts without extent would lie nowhere; a full piece array takes nothing more.
    if (part.length <= 0 || part.width <= 0) continue;
    if (individual.number_of_pieces >= individual.piece_capacity) break;
    t_profile_position at;
    // The search starts from the part's rotation gene, and the gene is then set to the orientation
    // actually used, so decoding writes back into the genes.
    if (!find_profile_position(part, profiles, working_sheet, individual.rotated[p], kerf, at)) {
      continue;
    }
    const int32_t X = at.orientation % 2 == 0 ? part.length : part.width;
    const int32_t Y = at.orientation % 2 == 0 ? part.width : part.length;
    individual.rotated[p] = static_cast<uint8_t>(at.orientation % 2);
    individual.placed[p] = 0;
    // Pieces go into the caller's array, not the individual's own; no wastes are built here, and
    // the maxima are zeroed for a later measure.
    t_rect_piece& piece = pieces[individual.number_of_pieces++];
    piece.x1 = at.x;
    piece.y1 = at.y;
    piece.x2 = at.x + X;
    piece.y2 = at.y + Y;
    piece.length = X;
    piece.width = Y;
    piece.part_index = part.index;
    piece.user_id = part.user_id;
    // pre_rotated adds to the orientation, so a part given turned and laid turned again ends up
    // unturned.
    piece.rotated = static_cast<uint8_t>((part.pre_rotated + at.orientation) % 2);
    individual.last_y = std::max(individual.last_y, piece.y2);
    individual.last_x = std::max(individual.last_x, piece.x2);
    individual.covered_area += static_cast<double>(X) * static_cast<double>(Y);
    profiles.add_piece(piece.x1, piece.y1, piece.x2, piece.y2, L, W, kerf);
  }
  individual.x_segments = profiles.x_count;
  individual.y_segments = profiles.y_count;
  individual.area_max1 = individual.area_max2 = individual.area_max3 = 0;
}

// Copies the parts with length and width exchanged; a grain of 1 becomes 2 and 2 becomes 1, while
// 0 and kRectNoGrain stay.
void swap_part_sizes(const t_rect_part* parts, int32_t n, t_rect_part* output) {
  for (int32_t i = 0; i < n; i++) {
    output[i] = parts[i];
    output[i].length = parts[i].width;
    output[i].width = parts[i].length;
    if (parts[i].grain > 0 && parts[i].grain != kRectNoGrain) {
      output[i].grain = static_cast<uint8_t>(3 - parts[i].grain);
    }
  }
}

void transpose_rect(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  std::swap(x1, y1);
  std::swap(x2, y2);
}

int compare_points(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  if (ay != by) return ay < by ? -1 : 1;
  if (ax != bx) return ax < bx ? -1 : 1;
  return 0;
}

// kept takes the new place and orientation only when lower_or_left prefers it.
void keep_lower_position(t_profile_position& kept, int32_t x, int32_t y, int32_t orientation) {
  if (lower_or_left(x, y, kept.x, kept.y)) {
    kept.x = x;
    kept.y = y;
    kept.orientation = orientation;
  }
}

int compare_ints(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The rectangle is always written into list[count], but count grows only when it has extent on
// both axes, so an empty one is overwritten by the next push; the list needs one free slot at
// every call.
void push_waste(t_rect_waste* list, int32_t& count, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2) {
  t_rect_waste& w = list[count];
  w.x1 = x1;
  w.y1 = y1;
  w.x2 = x2;
  w.y2 = y2;
  w.length = x2 - x1;
  w.width = y2 - y1;
  if (x1 < x2 && y2 > y1) count++;
}
