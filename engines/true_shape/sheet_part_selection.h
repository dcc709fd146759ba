// Which of the parts still to be placed are tried on a sheet: per group of identical
// parts, as many as the sheet's area can take by itself.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_sheet_list.h"
#include "engines/true_shape/nesting_solution.h"

struct t_sheet_selection {
  std::vector<int32_t> selected;  // part indices in the run's part order
  int32_t count = 0;
  bool only_circles = true;        // every part still to be placed is a circle
  bool no_rotation_choice = true;  // no polygon part still to be placed has two rotations
};

// A part that was never prepared (nothing to place) counts as neither placed nor to be
// placed: it is never selected and never decides the flags.
void select_parts_for_sheet(const t_nesting_solution& solution, const t_nesting_part_list& parts,
                            const t_nesting_sheet_list& sheets, const int32_t* part_order,
                            const int32_t* sheet_order, int32_t position, double precision,
                            t_sheet_selection& out);
