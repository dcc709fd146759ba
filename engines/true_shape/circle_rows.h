// Identical circles on a plain rectangle: straight (square) and offset (hexagonal) rows
// laid out directly, the better of the two kept.
#pragma once
#include <cstdint>

#include "engines/true_shape/candidate_solution.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_sheet.h"
#include "engines/true_shape/true_shape_technical_parameters.h"

// False, with the candidate empty, unless every selected part is the same circle and the
// sheet is an axis-parallel rectangle without holes.
bool pack_equal_circles(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                        const t_nesting_sheet& sheet, const int32_t* selected, int32_t count,
                        const t_true_shape_technical_parameters& parameters);
void pack_circle_rows(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                      const t_nesting_sheet& sheet, const int32_t* selected, int32_t count,
                      bool square, const t_true_shape_technical_parameters& parameters);
