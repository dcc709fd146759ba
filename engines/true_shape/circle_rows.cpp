/*
 * Packs identical circles on a rectangular sheet without the general placer. pack_equal_circles
 * checks that the selection qualifies, then runs pack_circle_rows twice, with offset rows and with
 * square rows, and keeps the better result. pack_circle_rows walks the sheet row by row and fills
 * candidate.pieces in selection order until a circle no longer fits.
 */
#include "engines/true_shape/circle_rows.h"

#include <utility>

bool pack_equal_circles(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                        const t_nesting_sheet& sheet, const int32_t* selected, int32_t count,
                        const t_true_shape_technical_parameters& parameters) {
  candidate.placed_count = 0;
  candidate.placed_area = 0;
  if (count <= 0) return false;
  for (int32_t i = 0; i + 1 < count; i++) {
    if (!parts.parts[selected[i]].same_shape(parts.parts[selected[i + 1]],
                                             parameters.rotation_center, parameters.precision)) {
      return false;
    }
  }
  if (!sheet.is_rectangle(parameters.precision) || sheet.num_holes > 0) return false;
  const t_nesting_part& first = parts.parts[selected[0]];
  if (first.type != kNestingCircle || !first.initial_circle) return false;
  pack_circle_rows(candidate, parts, sheet, selected, count, false, parameters);
  // The copy gives the square pass its own pieces, so candidate keeps the offset rows when square
  // is not better, a tie included.
  t_candidate_solution square = candidate;
  pack_circle_rows(square, parts, sheet, selected, count, true, parameters);
  if (square.is_better_than(candidate, parameters.precision)) candidate = square;
  return true;
}

void pack_circle_rows(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                      const t_nesting_sheet& sheet, const int32_t* selected, int32_t count,
                      bool square, const t_true_shape_technical_parameters& parameters) {
  candidate.placed_count = 0;
  candidate.placed_area = 0;
  candidate.layout_box.reset();
  // These early returns leave the candidate empty, with its counts and box already reset.
  if (count <= 0 || !sheet.initial_polygon) return;
  const t_nesting_part& first = parts.parts[selected[0]];
  if (!first.initial_circle) return;
  const double r = first.initial_circle->radius;
  const double c = parameters.cutter_diameter;
  const int type = parameters.cutter_type;
  // Only cutter types 0 and 1 have a spacing rule here; any other type places nothing.
  if (type != 0 && type != 1) return;
  double along = sheet.initial_polygon->box.L;
  double across = sheet.initial_polygon->box.W;
  // With starting direction 1, rows run along the sheet's W side instead of L.
  if (parameters.starting_direction == 1) std::swap(along, across);
  // size is the horizontal spacing between centres: with r = 10 and c = 2, type 0 gives 24 and
  // type 1 gives 22.
  const double size = type == 0 ? 2 * (r + c) : 2 * r + c;
  // Both offset pitches equal the spacing times sqrt(3)/2, the height of an equilateral triangle:
  // 12 * 1.732 = 20.78 for type 0 (size 24), and 22 * 0.866 = 19.05 for type 1.
  const double pitch = square ? size
                              : (type == 0 ? (r + c) * 0.7320508075688772 + (r + c)
                                           : (2 * r + c) * 1.7320508075688772 * 0.5);
  const double shift = type == 0 ? r + c : r;
  double x = 0, y = 0;
  bool row_shifted = false;
  for (int32_t i = 0; i < count; i++) {
    // This moves to the next row until the circle fits; on a sheet too narrow for a single circle,
    // y grows until it passes across and the function returns.
    while (!(x + size <= along && y + size <= across)) {
      y += pitch;
      if (y + size > across) return;
      // Offset rows alternate: the first row starts at 0, the second at shift, the third at 0
      // again; square rows always start at 0.
      x = (square || row_shifted) ? 0 : shift;
      row_shifted = !row_shifted;
    }
    const t_nesting_part& part = parts.parts[selected[i]];
    // pieces must have room for count entries, since placed_count can reach count.
    t_nesting_piece& piece = candidate.pieces[candidate.placed_count];
    piece.index = part.index;
    piece.UserDefinedData = part.UserDefinedData;
    piece.rotation_index = 0;
    piece.mirrored = 0;
    piece.type = first.type;
    piece.offset_x = x;
    piece.offset_y = y;
    // The box grows by the circle's 2r square at (x, y); the cutter spacing is not part of it.
    candidate.layout_box.extend(2 * r, 2 * r, parameters.starting_corner,
                                parameters.starting_direction != 0, x, y, parameters.precision);
    candidate.placed_count++;
    // Every circle takes the first part's area, since all parts are treated as the first one's
    // shape.
    candidate.placed_area += first.area;
    x += size;
  }
}
