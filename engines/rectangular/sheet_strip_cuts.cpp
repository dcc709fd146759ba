#include "engines/rectangular/sheet_optimizer.h"

void t_sheet_optimizer::finish_strip_cuts() {
  // A strip layout made with the top or left trim moved away and mirrored back has its
  // cuts where the orderings would not find their borders; they keep the search's order.
  if (sheet.trim.top_thick != 0 || sheet.trim.left_thick != 0) return;
  const int32_t L = sheet.length;
  const int32_t W = sheet.width;
  const uint8_t first = parameters.first_direction_multi_stages;
  if (parameters.cut_all_strips_first) {
    layout.order_cuts_from_borders(L, W, first);
    return;
  }
  // A cut across the whole sheet in the second direction is in truth a first-stage cut:
  // a cut of thickness 0 along the sheet's far edge, in the first direction, becomes the
  // first stage and every other cut moves one stage down, so that levels of equal parity
  // keep running in one direction.
  for (int32_t i = 0; i < layout.num_cuts; i++) {
    const t_rect_cut& c = layout.cuts[i];
    const bool across = first != 0 ? c.is_horizontal() && c.x1 == 0 && c.x2 == L && c.y1 != W
                                   : c.is_vertical() && c.y1 == 0 && c.y2 == W && c.x1 != L;
    if (!across) continue;
    // The working layout holds 6 x parts + 2 cuts; the strip decoders make at most
    // 3 x pieces + 1, so the extra cut always has room.
    if (layout.num_cuts >= 6 * static_cast<int64_t>(layout.num_parts) + 2) break;
    for (int32_t j = 0; j < layout.num_cuts; j++) layout.cuts[j].level++;
    t_rect_cut& added = layout.cuts[layout.num_cuts++];
    added = t_rect_cut();
    if (first != 0) {
      added.x1 = added.x2 = L;
      added.y1 = 0;
      added.y2 = W;
    } else {
      added.x1 = 0;
      added.x2 = L;
      added.y1 = added.y2 = W;
    }
    added.thickness = 0;
    added.level = 0;
    break;
  }
  layout.order_cuts(0, 0, L, W);
}
