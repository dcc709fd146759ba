// Copying a finished layout onto the identical sheets that follow it, instead of
// searching each of them again.
#include "engines/true_shape/nesting_layout.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_solution.h"
#include "engines/true_shape/true_shape_technical_parameters.h"

namespace {

// The first unplaced part of the same shape as the model part, or -1.
int32_t unplaced_part_like(const t_nesting_part_list& parts, const t_nesting_solution& solution,
                           int32_t model, const t_true_shape_technical_parameters& parameters) {
  // A model index outside the list matches nothing, so the caller sees a piece without a part.
  if (model < 0 || model >= parts.count) return -1;
  for (int32_t k = 0; k < parts.count && k < solution.part_count; k++) {
    // A part counts as unplaced while its sheet entry equals sheet_count, one past the last real
    // sheet.
    if (solution.part_sheet[k] != solution.sheet_count) continue;
    if (parts.parts[k].same_shape(parts.parts[model], parameters.rotation_center,
                                  parameters.precision)) {
      return k;
    }
  }
  return -1;
}

}  // namespace

int32_t t_nesting_layout::replicate_on_identical_sheets(
    const t_nesting_part_list& parts, t_nesting_solution& solution, int32_t n, int32_t a,
    const t_true_shape_technical_parameters& parameters, const int32_t* sheet_order) const {
  // Without the sheet table or the order nothing is copied; 1 reports only the first position, the
  // sheet this layout already fills, as done.
  if (!solution.part_sheet || !sheet_order) return 1;
  for (int32_t i = 1; i < n; i++) {
    // Copy i goes to the sheet at order position a + i; e.g. a = 4 and n = 3 fill positions 5 and
    // 6.
    const int32_t t = sheet_order[a + i];
    t_nesting_layout* copy = new t_nesting_layout(*this);
    bool complete = true;
    for (int32_t j = 0; j < piece_count; j++) {
      const int32_t k = unplaced_part_like(parts, solution, pieces[j].index, parameters);
      if (k < 0) {
        complete = false;
        break;
      }
      const t_nesting_part& part = parts.parts[k];
      t_nesting_piece& piece = copy->pieces[j];
      piece.index = part.index;
      piece.UserDefinedData = part.UserDefinedData;
      // Marking the part at once keeps the next search from taking it again for a later piece of
      // the same copy.
      solution.part_sheet[k] = t;
      // Hole user data is carried over only for holes that both the piece and the part have.
      for (int32_t h = 0; h < piece.num_holes && h < part.num_holes && part.initial_holes; h++) {
        piece.holes[h].UserDefinedData = part.initial_holes[h].UserDefinedData;
      }
    }
    if (!complete) {
      // The parts taken for the unfinished copy go back to the unplaced ones.
      for (int32_t k = 0; k < solution.part_count; k++) {
        if (solution.part_sheet[k] == t) solution.part_sheet[k] = solution.sheet_count;
      }
      delete copy;
      // Returning i reports order positions a to a + i - 1 as done.
      return i;
    }
    copy->sheet_index = t;
    if (solution.sheet_layout && t >= 0 && t < solution.sheet_count) {
      // The copy's number in the layout list is the list's length before append_layout adds it.
      solution.sheet_layout[t] = solution.layouts.count;
    }
    solution.used_area += used_area;
    solution.placed_count += piece_count;
    solution.append_layout(copy);
  }
  return n;
}
