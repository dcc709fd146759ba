// The sheet loop of a nesting run and the way back to the caller's orientation.
#include <vector>

#include "engines/true_shape/circle_rows.h"
#include "engines/true_shape/layout_from_candidate.h"
#include "engines/true_shape/sheet_part_selection.h"
#include "engines/true_shape/sheet_search.h"
#include "engines/true_shape/starting_corner_transform.h"
#include "engines/true_shape/true_shape_optimizer.h"

namespace {

// The first order position after the run of identical sheets that holds position a.
int32_t after_sheet_group(const t_nesting_sheet_list& sheets, int32_t a) {
  // Walks forward over order positions while their group numbers match. Without a group array it
  // simply returns a + 1. Example: group {0,0,1} with a = 0 gives 2.
  int32_t next = a + 1;
  while (sheets.group && next < sheets.count && sheets.group[next] == sheets.group[a]) next++;
  return next;
}

}  // namespace

// Fills sheets one order position at a time. Each pass picks the parts for the sheet at position a
// and builds a candidate from equal-circle packing and a random multistart search. It keeps the
// better of the two and turns it into a layout. Nothing runs with a missing order or without parts
// or sheets.
void t_true_shape_optimizer::fill_sheets(const int32_t* order_of_parts,
                                         const int32_t* order_of_sheets,
                                         t_nesting_run_function progress,
                                         const t_nesting_callback& on_progress) {
  if (!order_of_parts || !order_of_sheets || parts.count <= 0 || sheets.count <= 0) return;
  // Seeded once per call, so one seed gives one sequence of random draws over the whole run.
  random.seed(static_cast<unsigned>(parameters.random_seed));
  const double precision = parameters.precision;
  int32_t a = 0;
  t_sheet_selection selection;
  for (;;) {
    // Ends once every sheet has a layout, the order is used up, or every part is placed.
    if (solution.layouts.count >= sheets.count || a >= sheets.count ||
        solution.placed_count >= parts.count) {
      return;
    }
    call_run_function(progress);
    if (stop_requested) return;
    // stopped is reset for each sheet and handed to the multistart search.
    stopped = 0;
    select_parts_for_sheet(solution, parts, sheets, order_of_parts, order_of_sheets, a, precision,
                           selection);
    const t_nesting_sheet& sheet = sheets.sheets[order_of_sheets[a]];
    // An empty selection or an unusable sheet skips every later position in the same group of
    // identical sheets as well.
    if (selection.count == 0 || sheet.unusable) {
      a = after_sheet_group(sheets, a);
      continue;
    }
    const int32_t* selected = selection.selected.data();
    t_candidate_solution found;
    found.init(parts, selected, selection.count);
    // The circle packing gives the first candidate. The search result replaces it only when
    // is_better_than says so, and the search is not tried after a stop request.
    pack_equal_circles(found, parts, sheet, selected, selection.count, parameters);
    if (!stop_requested) {
      t_candidate_solution searched;
      searched.init(parts, selected, selection.count);
      t_search_context context{&parts,
                               &sheet,
                               selected,
                               selection.count,
                               selection.only_circles,
                               selection.no_rotation_choice,
                               t_placement_setup{&parameters, parameters.resolution, scale,
                                                 &contour_bank, &offset_bank, &sheet_rasters},
                               progress,
                               on_progress,
                               &random,
                               &stop_requested};
      run_random_multistart(context, searched, stopped);
      if (searched.is_better_than(found, precision)) found = searched;
    }
    if (found.placed_area > 0 && found.placed_count > 0) {
      const int32_t s = order_of_sheets[a];
      // Records the index the new layout will take, since it is appended after all existing ones.
      if (solution.sheet_layout) solution.sheet_layout[s] = solution.layouts.count;
      t_nesting_layout* layout = new t_nesting_layout();
      layout->piece_count = found.placed_count;
      layout->allocate_pieces();
      fill_layout_from_candidate(found, solution, parts, sheets, *layout, s, parameters,
                                 transform_mirrors, transform_swaps_axes);
      layout->sheet_index = s;
      solution.used_area += layout->used_area;
      solution.placed_count += layout->piece_count;
      solution.append_layout(layout);
      working_raster.clear();
      // n counts this position and the following ones whose sheets have the same shape.
      // replicate_on_identical_sheets returns how many positions to move on. Example: three equal
      // sheets from a give n = 3.
      int32_t n = 1;
      while (a + n < sheets.count &&
             sheets.sheets[order_of_sheets[a + n]].same_shape(sheet, precision)) {
        n++;
      }
      if (n > 1) {
        a += layout->replicate_on_identical_sheets(parts, solution, n, a, parameters,
                                                   order_of_sheets);
      } else {
        a += 1;
      }
    } else {
      // Nothing placed, so the identical sheets of this group are skipped too.
      a = after_sheet_group(sheets, a);
    }
    if (stop_requested) return;
  }
}

// Maps every placed piece back to the caller's frame. Outline, circle, holes and placement offset
// all go through the same reverse transform. Each shape's box is recomputed afterwards because the
// transform moves its coordinates.
void t_true_shape_optimizer::restore_orientation() {
  const int32_t corner = parameters.starting_corner;
  const int32_t direction = parameters.starting_direction;
  const t_corner_transform_way back = t_corner_transform_way::back_to_caller_frame;
  for (int32_t l = 0; l < solution.layouts.count; l++) {
    t_nesting_layout* layout = solution.layout_at(l);
    // A null layout is passed over by the loop condition.
    for (int32_t i = 0; layout && i < layout->piece_count; i++) {
      t_nesting_piece& piece = layout->pieces[i];
      if (piece.polygon) {
        transform_for_starting_corner(*piece.polygon, corner, direction, back);
        piece.polygon->update_bounding_box();
      }
      if (piece.circle) {
        transform_for_starting_corner(*piece.circle, corner, direction, back);
        piece.circle->update_bounding_box();
      }
      for (int32_t h = 0; h < piece.num_holes; h++) {
        transform_for_starting_corner(piece.holes[h], corner, direction, back);
        piece.holes[h].shape.update_bounding_box();
      }
      t_point offset(piece.offset_x, piece.offset_y);
      transform_for_starting_corner(offset, corner, direction, back);
      piece.offset_x = offset.x;
      piece.offset_y = offset.y;
    }
  }
}
