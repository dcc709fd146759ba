// Bottom-left placement: an ordered list of parts goes onto one sheet, each at the
// lowest, then leftmost, position its rasters allow on a working copy of the sheet's
// raster, into which every placed part is merged. Parts that fit nowhere stay unplaced.
#pragma once
#include <cstdint>
#include <vector>

#include "core/bounding_box.h"
#include "engines/true_shape/candidate_solution.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_piece.h"
#include "engines/true_shape/nesting_sheet.h"
#include "engines/true_shape/raster_bank.h"
#include "engines/true_shape/true_shape_technical_parameters.h"

// What placement needs of the run besides the candidate.
struct t_placement_setup {
  const t_true_shape_technical_parameters* parameters;
  double step;   // the resolution
  double scale;  // raster x units per shape unit
  const t_raster_bank* contour_bank;
  const t_raster_bank* offset_bank;
  const t_raster_array* sheet_rasters;
};

// The best position over the part's orientations taking part in this pass (pass 0:
// rotation choice 1, pass 1: choice 0). entry is the index_grid entry chosen; row and x
// are in bands and raster units. sheet_height in shape units.
bool choose_orientation_by_bottom(const t_raster_shape& sheet, bool is_circle,
                                  const t_nesting_part& part, const t_raster_array& rasters,
                                  const std::vector<uint8_t>& choices, double step,
                                  double sheet_height, int32_t pass, double precision, int32_t* x,
                                  int32_t* row, int32_t* entry);
bool choose_orientation_by_top(const t_raster_shape& sheet, bool is_circle,
                               const t_nesting_part& part, const t_raster_array& rasters,
                               const std::vector<uint8_t>& choices, double step,
                               double sheet_height, int32_t pass, double precision, int32_t* x,
                               int32_t* row, int32_t* entry);

// Places the candidate's order on the sheet; fills pieces, placed_count, placed_area and
// layout_box. selected maps selected positions to part indices. working is the working
// raster (overwritten).
void place_parts_in_order(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                          const t_nesting_sheet& sheet, const int32_t* selected,
                          const t_placement_setup& setup, t_raster_shape& working);

// One placed piece at raster x and shape y, and the layout box extended by it.
void record_placed_piece(const t_nesting_part& part, int32_t rotation, uint8_t mirrored,
                         t_nesting_piece& piece, int32_t x,
                         const t_true_shape_technical_parameters& parameters, double y,
                         double scale, t_bounding_box& box);
