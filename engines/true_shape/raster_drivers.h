// Building every raster of a run once its shapes are prepared and its x scale is known:
// one raster per run of identical sheets, and per part one raster per kept rotation and
// mirror, shared by the identical parts that follow it.
#pragma once
#include <cstdint>

#include "engines/true_shape/nesting_callback.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_sheet_list.h"
#include "engines/true_shape/raster_bank.h"

struct t_raster_setup {
  double step;                      // band height: the resolution
  double tolerance;                 // the precision
  double scale;                     // raster x units per shape unit
  t_nesting_run_function progress;  // may be null
  const uint8_t* stop_requested;    // polled between two rasters
};

// Sheets in order; each sheet's index_grid names its raster. A sheet whose raster cannot
// be built (more bands than kMaxRasterBands, or too large) is marked unusable, with the
// identical sheets that share the raster. False when a stop request ended the loop.
bool rasterize_sheets(t_nesting_sheet_list& sheets, const int32_t* order, t_raster_array& rasters,
                      const t_raster_setup& setup);

// Slot 0 of the bank and every part's index_grid, in part order. The offset bank holds
// the cutter-grown shapes; the contour bank the plain normalised ones, and only its
// entries are filled unless build_rasters is set (cutter type 1). Orientations wider than
// max_width (the longest sheet extent) get an empty raster marked unplaceable. A mirrored
// orientation is derived from the plain raster: top-bottom when the starting direction
// is 1, else left-right. False when a stop request ended the loop.
bool rasterize_offset_parts(t_nesting_part_list& parts, const int32_t* order,
                            t_raster_array& rasters, const t_raster_setup& setup,
                            int32_t rotation_center, uint8_t starting_direction, double max_width);
bool rasterize_part_contours(t_nesting_part_list& parts, const int32_t* order,
                             t_raster_array& rasters, const t_raster_setup& setup,
                             int32_t rotation_center, uint8_t starting_direction,
                             uint8_t cutter_type, double max_width);
