// Turning the best candidate of a sheet into a layout with real geometry: every piece's
// outline and holes turned, mirrored and moved to where placement put it.
#pragma once
#include <cstdint>

#include "engines/true_shape/candidate_solution.h"
#include "engines/true_shape/nesting_layout.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_sheet_list.h"
#include "engines/true_shape/nesting_solution.h"
#include "engines/true_shape/true_shape_technical_parameters.h"

// layout must have room for the candidate's placed pieces (piece_count set and
// allocated). Marks the placed parts as on sheet s in the solution.
void fill_layout_from_candidate(const t_candidate_solution& candidate, t_nesting_solution& solution,
                                const t_nesting_part_list& parts,
                                const t_nesting_sheet_list& sheets, t_nesting_layout& layout,
                                int32_t s, const t_true_shape_technical_parameters& parameters,
                                uint8_t transform_mirrors, uint8_t transform_swaps_axes);
