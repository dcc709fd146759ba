// The leftover refill: the profile search run again inside each waste rectangle of a
// finished layout with the parts still unplaced. A refill is kept only when it leaves a
// single waste rectangle behind, so the layout keeps one leftover per filled rectangle.
#include <algorithm>
#include <vector>

#include "engines/rectangular/int_rect.h"
#include "engines/rectangular/optimization_engine_1.h"
#include "engines/rectangular/part_runs.h"
#include "engines/rectangular/sheet_part_selection.h"

namespace {

// The unplaced parts that fit the rectangle, as many of each run of equal parts as its
// area holds; a part that fits only turned is listed turned.
std::vector<t_rect_part> leftover_candidates(const t_working_layout& layout,
                                             const t_rect_part* parts, int32_t count,
                                             const t_rect_waste& leftover,
                                             const t_rect_stock& sheet,
                                             const t_rect_technical_parameters& parameters) {
  std::vector<t_rect_part> chosen;
  const t_int_rect rect = leftover.as_int_rect();
  const double area = static_cast<double>(leftover.length) * static_cast<double>(leftover.width);
  int32_t a = 0;
  while (a < count) {
    const t_rect_part& p = parts[a];
    if (layout.part_slot[a] != -1 || p.length <= 0 || p.width <= 0) {
      a++;
      continue;
    }
    const bool as_laid = piece_fits_in_waste(p.length, p.width, rect, 0, sheet, parameters);
    const bool turned = !as_laid && p.allow_rotation &&
                        piece_fits_in_waste(p.length, p.width, rect, 1, sheet, parameters);
    if (!as_laid && !turned) {
      a++;
      continue;
    }
    double sum = 0;
    int32_t b = a;
    for (; b < count && parts[b].length == p.length && parts[b].width == p.width &&
           parts[b].allow_rotation == p.allow_rotation;
         b++) {
      if (layout.part_slot[b] != -1) continue;
      const double part_area = static_cast<double>(p.length) * static_cast<double>(p.width);
      if (sum + part_area > area) continue;
      sum += part_area;
      t_rect_part entry = parts[b];
      if (turned) {
        entry.length = parts[b].width;
        entry.width = parts[b].length;
        entry.pre_rotated = static_cast<uint8_t>(parts[b].pre_rotated ? 0 : 1);
      }
      chosen.push_back(entry);
    }
    a = b;
  }
  return chosen;
}

}  // namespace

bool t_optimization_engine_1::fill_leftovers(t_working_layout& layout, const t_rect_part* parts,
                                             int32_t count, int32_t sort_order, t_rect_stock& sheet,
                                             t_divisor_table& divisors,
                                             const t_rect_callback& progress) {
  if (!parts || !layout.part_slot || count <= 0) return false;
  if (count > layout.num_parts) count = layout.num_parts;
  bool placed_something = false;
  for (int32_t i = 0; i < layout.num_wastes; i++) {
    const t_rect_waste leftover = layout.wastes[i];
    std::vector<t_rect_part> sub =
        leftover_candidates(layout, parts, count, leftover, sheet, parameters);
    if (sub.empty()) continue;
    const int32_t m = static_cast<int32_t>(sub.size());

    t_working_layout refill;
    refill.num_parts = m;
    refill.L = leftover.length;
    refill.W = leftover.width;
    refill.allocate();
    refill.reset();
    evolve(refill, sub.data(), m, leftover, sheet, sort_order, m, divisors, progress);
    if (refill.num_wastes != 1 ||
        (refill.wastes[0].length == leftover.length && refill.wastes[0].width == leftover.width)) {
      continue;
    }
    const int32_t room = layout.num_parts - layout.num_pieces;
    if (refill.num_pieces > room) continue;

    layout.covered_area += refill.covered_area;
    for (int32_t c = 0; c < m; c++) {
      const int32_t table_index = sub[c].index;
      if (refill.part_slot[c] == 0 && table_index >= 0 && table_index < count) {
        layout.part_slot[table_index] = 0;
      }
    }
    layout.grow_wastes(1);
    t_rect_waste& kept = layout.wastes[layout.num_wastes++];
    kept = refill.wastes[0];
    kept.x1 += leftover.x1;
    kept.x2 += leftover.x1;
    kept.y1 += leftover.y1;
    kept.y2 += leftover.y1;
    // Extents are kept in the frame of the searched area, which starts after the left
    // and top trims.
    for (int32_t k = 0; k < refill.num_pieces; k++) {
      t_rect_piece& piece = layout.pieces[layout.num_pieces++];
      piece = refill.pieces[k];
      piece.x1 += leftover.x1;
      piece.x2 += leftover.x1;
      piece.y1 += leftover.y1;
      piece.y2 += leftover.y1;
      layout.last_x = std::max(layout.last_x, piece.x2 - sheet.trim.left_thick);
      layout.last_y = std::max(layout.last_y, piece.y2 - sheet.trim.top_thick);
    }
    for (int32_t k = i; k + 1 < layout.num_wastes; k++) layout.wastes[k] = layout.wastes[k + 1];
    layout.num_wastes--;
    // The leftover's area now lies in the refill's pieces and its one waste: the figures
    // are taken from the list as it stands.
    const t_waste_statistics figures = measure_wastes(layout.wastes, layout.num_wastes);
    layout.waste_area = figures.total;
    layout.area_max1 = figures.max1;
    layout.area_max2 = figures.max2;
    layout.area_max3 = figures.max3;
    placed_something = true;
  }
  return placed_something;
}
