// Cleaning a sheet's cut list and putting it into a guillotine sequence.
#include <vector>

#include "engines/rectangular/working_layout.h"

void t_working_layout::remove_covered_cuts() {
  const int32_t n = num_cuts;
  if (n <= 0 || !cuts) return;
  std::vector<char> marked(n, 0);
  for (int32_t i = 0; i < n; i++) {
    const t_rect_cut& a = cuts[i];
    for (int32_t j = 0; j < n; j++) {
      if (j == i || marked[j]) continue;
      const t_rect_cut& b = cuts[j];
      if (a.is_horizontal() && b.is_horizontal()) {
        // Cut j is marked when it lies on cut i's line and within i's span. Of two identical cuts,
        // cut 0 marks cut 1, and cut 1, once marked, can no longer mark cut 0, so exactly one copy
        // is kept.
        if (b.x1 >= a.x1 && b.x1 <= a.x2 && b.x2 >= a.x1 && b.x2 <= a.x2 && b.y1 == a.y1) {
          const bool same_span = b.x1 == a.x1 && b.x2 == a.x2;
          if (!(same_span && marked[i])) marked[j] = 1;
        }
      } else if (!a.is_horizontal() && !b.is_horizontal()) {
        if (b.y1 >= a.y1 && b.y1 <= a.y2 && b.y2 >= a.y1 && b.y2 <= a.y2 && b.x1 == a.x1) {
          const bool same_span = b.y1 == a.y1 && b.y2 == a.y2;
          if (!(same_span && marked[i])) marked[j] = 1;
        }
      }
    }
  }
  int32_t kept = 0;
  // The surviving cuts are compacted in place and keep their original relative order.
  for (int32_t i = 0; i < n; i++) {
    if (marked[i]) continue;
    if (kept != i) cuts[kept] = cuts[i];
    kept++;
  }
  num_cuts = kept;
}

bool t_working_layout::order_cuts(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t n = num_cuts;
  if (n <= 0 || !cuts) return false;
  std::vector<t_rect_cut> output(static_cast<size_t>(n) + 1);
  std::vector<char> visited(n, 0);
  int32_t output_count = 0;
  order_cuts_in_rect(x1, y1, x2, y2, output.data(), visited.data(), output_count);
  // When some cut is never reached from the outer rectangle, the function returns false and leaves
  // cuts unchanged.
  if (output_count != n) return false;
  // Copied back rather than swapped in, so that the array keeps its room for later cuts.
  for (int32_t i = 0; i < n; i++) cuts[i] = output[i];
  return true;
}

void t_working_layout::order_cuts_in_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                          t_rect_cut* output, char* visited,
                                          int32_t& output_count) {
  for (;;) {
    // The candidate is the lowest unvisited horizontal cut that spans the rectangle's full width.
    int32_t h = -1;
    bool vertical_on_far_edge = false;
    for (int32_t k = 0; k < num_cuts; k++) {
      if (visited[k]) continue;
      const t_rect_cut& c = cuts[k];
      if (c.is_horizontal()) {
        if (c.x1 == x1 && c.x2 == x2 && c.y1 >= y1 && c.y1 <= y2 &&
            (h == -1 || c.y1 < cuts[h].y1)) {
          h = k;
        }
      } else if (c.y1 == y1 && c.y2 == y2 && c.x1 == x2) {
        vertical_on_far_edge = true;
      }
    }
    int32_t chosen = h;
    // When no such horizontal cut exists, or a full-height vertical cut lies on the far edge x2,
    // the leftmost full-height vertical cut is taken instead.
    if (h == -1 || vertical_on_far_edge) {
      chosen = -1;
      for (int32_t k = 0; k < num_cuts; k++) {
        if (visited[k]) continue;
        const t_rect_cut& c = cuts[k];
        if (!c.is_horizontal() && c.y1 == y1 && c.y2 == y2 && c.x1 >= x1 && c.x1 <= x2 &&
            (chosen == -1 || c.x1 < cuts[chosen].x1)) {
          chosen = k;
        }
      }
      if (chosen == -1) return;
    }
    const t_rect_cut cut = cuts[chosen];
    output[output_count++] = cut;
    visited[chosen] = 1;
    // The part before the cut is ordered first, then the loop continues past the cut's kerf. For a
    // horizontal cut at y = 300 with thickness 4, y1..300 is recursed into and the loop resumes
    // from y1 = 304.
    if (cut.is_horizontal()) {
      order_cuts_in_rect(x1, y1, x2, cut.y1, output, visited, output_count);
      y1 = cut.y1 + cut.thickness;
    } else {
      order_cuts_in_rect(x1, y1, cut.x1, y2, output, visited, output_count);
      x1 = cut.x1 + cut.thickness;
    }
  }
}

namespace {

// The four sheet edges are anchor lines that sit at the front of the sequence and are dropped when
// the result is copied back.
t_rect_cut border(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  t_rect_cut cut;
  cut.x1 = x1;
  cut.y1 = y1;
  cut.x2 = x2;
  cut.y2 = y2;
  return cut;
}

// Whether some pair of placed lines across c lets it start just past the kerf of one and
// end on the other.
bool starts_and_ends_on_placed_lines(const t_rect_cut& c, const std::vector<t_rect_cut>& placed,
                                     bool horizontal_pass) {
  const size_t count = placed.size();
  for (size_t pi = 0; pi < count; pi++) {
    const t_rect_cut& p = placed[pi];
    if (p.is_horizontal() == horizontal_pass) continue;
    for (size_t qi = 0; qi < count; qi++) {
      const t_rect_cut& q = placed[qi];
      if (q.is_horizontal() == horizontal_pass) continue;
      if (horizontal_pass) {
        // In a horizontal pass, p and q are vertical lines: c must start just past p's kerf, end
        // on q's x2, and stay within both lines' y ranges.
        if (p.x1 + p.thickness == c.x1 && q.x2 == c.x2 && c.y1 >= p.y1 && c.y1 >= q.y1 &&
            c.y2 <= p.y2 && c.y2 <= q.y2) {
          return true;
        }
      } else if (p.y2 + p.thickness == c.y1 && q.y2 == c.y2 && c.x1 >= p.x1 && c.x1 >= q.x1 &&
                 c.x2 <= p.x2 && c.x2 <= q.x2) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void t_working_layout::order_cuts_from_borders(int32_t L_sheet, int32_t W_sheet,
                                               int32_t first_direction) {
  const int32_t n = num_cuts;
  if (n <= 0 || !cuts) return;
  std::vector<t_rect_cut> sequence;
  sequence.reserve(n + 4);
  // The first two anchors are the horizontal edges y = 0 and y = W_sheet; the next two are the
  // vertical edges x = 0 and x = L_sheet.
  sequence.push_back(border(0, 0, L_sheet, 0));
  sequence.push_back(border(0, W_sheet, L_sheet, W_sheet));
  sequence.push_back(border(0, 0, 0, W_sheet));
  sequence.push_back(border(L_sheet, 0, L_sheet, W_sheet));
  std::vector<char> done(n, 0);

  // Direction 2 orders like 0. Two passes in a row that place nothing, one of each
  // direction, mean that no further pass can place anything.
  bool horizontal_pass = first_direction % 2 == 0;
  int32_t empty_passes = 0;
  // The loop ends once all n cuts are placed beside the four anchors, or after two empty passes.
  while (static_cast<int32_t>(sequence.size()) < n + 4 && empty_passes < 2) {
    bool placed_any = false;
    for (int32_t k = 0; k < n; k++) {
      const t_rect_cut& c = cuts[k];
      // Only cuts of the pass's direction are tried, and a cut placed during a pass can already
      // anchor later cuts in that same pass.
      if (done[k] || c.is_horizontal() != horizontal_pass) continue;
      if (starts_and_ends_on_placed_lines(c, sequence, horizontal_pass)) {
        sequence.push_back(c);
        done[k] = 1;
        placed_any = true;
      }
    }
    empty_passes = placed_any ? 0 : empty_passes + 1;
    horizontal_pass = !horizontal_pass;
  }
  // Cuts that never found anchoring lines are appended in their original order.
  for (int32_t k = 0; k < n; k++) {
    if (!done[k]) sequence.push_back(cuts[k]);
  }
  // Skipping the four anchors leaves exactly n cuts to copy back.
  for (int32_t k = 0; k < n; k++) cuts[k] = sequence[4 + k];
}
