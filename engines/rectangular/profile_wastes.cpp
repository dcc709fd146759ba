// The waste rectangles of a profile layout. Profile layouts have no cuts to bound their
// leftovers, so the free area is found on a grid made of every piece edge grown by the
// kerf: free cells are joined down each column, then neighbours of equal height along x,
// and wastes that touch along x leave a kerf between them for the cut that parts them.
#include <algorithm>
#include <vector>

#include "engines/rectangular/profile_individual.h"

namespace {

// Points are tested in doubled coordinates so that a cell's centre, which may lie on a
// half unit, is exact.
bool doubled_point_in_piece(const t_profile_individual& individual, int64_t x2, int64_t y2,
                            int32_t kerf) {
  for (int32_t i = 0; i < individual.number_of_pieces; i++) {
    const t_rect_piece& p = individual.pieces[i];
    if (2 * (static_cast<int64_t>(p.x1) - kerf) < x2 &&
        x2 < 2 * (static_cast<int64_t>(p.x2) + kerf) &&
        2 * (static_cast<int64_t>(p.y1) - kerf) < y2 &&
        y2 < 2 * (static_cast<int64_t>(p.y2) + kerf)) {
      return true;
    }
  }
  return false;
}

void set_waste(t_rect_waste& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  w = t_rect_waste();
  w.x1 = x1;
  w.y1 = y1;
  w.x2 = x2;
  w.y2 = y2;
  w.length = x2 - x1;
  w.width = y2 - y1;
  w.top_cut = w.left_cut = w.bottom_cut = w.right_cut = -1;
}

std::vector<int32_t> grid_lines(const t_profile_individual& individual, int32_t limit, int32_t kerf,
                                bool along_x) {
  std::vector<int32_t> lines;
  lines.reserve(2 * static_cast<size_t>(individual.number_of_pieces) + 2);
  lines.push_back(0);
  lines.push_back(limit);
  for (int32_t i = 0; i < individual.number_of_pieces; i++) {
    const t_rect_piece& p = individual.pieces[i];
    const int64_t low = static_cast<int64_t>(along_x ? p.x1 : p.y1) - kerf;
    const int64_t high = static_cast<int64_t>(along_x ? p.x2 : p.y2) + kerf;
    if (low >= 0) lines.push_back(static_cast<int32_t>(low));
    if (high <= limit) lines.push_back(static_cast<int32_t>(high));
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

}  // namespace

bool t_profile_individual::point_in_piece(int32_t x, int32_t y, int32_t kerf) const {
  return doubled_point_in_piece(*this, 2 * static_cast<int64_t>(x), 2 * static_cast<int64_t>(y),
                                kerf);
}

void t_profile_individual::compute_wastes(const t_rect_stock& working_sheet, int32_t kerf) {
  const int32_t L = working_sheet.length;
  const int32_t W = working_sheet.width;
  const std::vector<int32_t> xs = grid_lines(*this, L, kerf, true);
  const std::vector<int32_t> ys = grid_lines(*this, W, kerf, false);

  std::vector<t_rect_waste> found;
  for (size_t c = 0; c + 1 < xs.size(); c++) {
    const int32_t x1 = xs[c];
    const int32_t x2 = xs[c + 1];
    for (size_t r = 0; r + 1 < ys.size(); r++) {
      const int32_t y1 = ys[r];
      const int32_t y2 = ys[r + 1];
      const int64_t cx = static_cast<int64_t>(x1) + x2;
      const int64_t cy = static_cast<int64_t>(y1) + y2;
      const bool free = !doubled_point_in_piece(*this, cx, cy, kerf) &&
                        !point_in_piece(x1, y1, kerf) && !point_in_piece(x2, y1, kerf) &&
                        !point_in_piece(x1, y2, kerf) && !point_in_piece(x2, y2, kerf);
      if (!free) continue;
      if (!found.empty() && found.back().x1 == x1 && found.back().x2 == x2 &&
          found.back().y2 == y1) {
        found.back().y2 = y2;
        found.back().width = y2 - found.back().y1;
      } else {
        found.emplace_back();
        set_waste(found.back(), x1, y1, x2, y2);
      }
    }
  }

  // Neighbours of the same height along x become one; the list runs column by column,
  // so no partner lies past the first waste that starts beyond this one's end.
  for (size_t i = 0; i < found.size(); i++) {
    bool joined = true;
    while (joined) {
      joined = false;
      for (size_t j = i + 1; j < found.size(); j++) {
        if (found[j].x1 > found[i].x2) break;
        if (found[j].x1 == found[i].x2 && found[j].y1 == found[i].y1 &&
            found[j].y2 == found[i].y2) {
          found[i].x2 = found[j].x2;
          found[i].length = found[i].x2 - found[i].x1;
          found.erase(found.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          break;
        }
      }
    }
  }

  // Wastes that touch along x are parted by a cut: one of them gives up its kerf.
  if (kerf > 0) {
    for (size_t a = 0; a < found.size(); a++) {
      for (size_t b = 0; b < found.size(); b++) {
        if (a == b) continue;
        t_rect_waste& r = found[a];
        t_rect_waste& s = found[b];
        if (s.x1 != r.x2) continue;
        const int64_t centres = static_cast<int64_t>(r.y1) + r.y2 - s.y1 - s.y2;
        if ((centres < 0 ? -centres : centres) >= static_cast<int64_t>(r.width) + s.width) continue;
        const bool r_gives = r.y1 != s.y1 ? r.y1 > s.y1 : r.y2 < s.y2;
        if (r_gives) {
          r.x2 -= kerf;
          r.length -= kerf;
          if (r.length < 0) {
            r.length = 0;
            r.x2 = r.x1;
          }
        } else {
          s.x1 += kerf;
          s.length -= kerf;
          if (s.length < 0) {
            s.length = 0;
            s.x1 = s.x2;
          }
        }
      }
    }
  }

  number_of_wastes = static_cast<int32_t>(found.size());
  ::remove_empty_wastes(found.data(), number_of_wastes);
  found.resize(static_cast<size_t>(number_of_wastes));
  wastes = std::move(found);
  compute_waste_statistics();
}
