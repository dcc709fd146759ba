/*
 * Rasterises the normalised sheets and the parts' rotated shapes in the order given, letting
 * neighbours of the same shape share rasters. Sheets get one raster per run of identical
 * neighbours and record its index in index_grid; any sheet left without a placeable raster is
 * marked unusable. Parts get one raster per rotation, plus a mirrored one beside it when mirroring
 * is allowed. These are listed in the part's index_grid as raster, rotation and mirror flag.
 * Before each raster the progress function runs, and a stop request makes the driver return false.
 */
#include "engines/true_shape/raster_drivers.h"

namespace {

// A null stop flag never stops.
bool stop_here(const t_raster_setup& setup) {
  call_run_function(setup.progress);
  return setup.stop_requested && *setup.stop_requested;
}

void rasterize_sheet(t_nesting_sheet& sheet, t_raster_shape& raster, const t_raster_setup& setup) {
  bool made = false;
  if (!sheet.unusable) {
    // A circle sheet passes only its circle and any other type only its polygon, each with the
    // normalised holes.
    const bool circle = sheet.type == kNestingCircle;
    made = raster.rasterize(circle ? nullptr : sheet.normalized_polygon,
                            circle ? sheet.normalized_circle : nullptr, circle,
                            sheet.parent_normalized_holes, sheet.num_holes, setup.step,
                            setup.tolerance, setup.scale, kRasterSheetMode);
  }
  // An unusable sheet or a failed rasterisation leaves a cleared raster flagged unplaceable.
  if (!made) {
    raster.clear();
    raster.unplaceable = 1;
  }
}

enum class t_part_shapes { grown, plain };

bool rasterize_parts(t_nesting_part_list& parts, const int32_t* order, t_raster_array& rasters,
                     const t_raster_setup& setup, int32_t rotation_center,
                     uint8_t starting_direction, t_part_shapes shapes, bool build_rasters,
                     double max_width) {
  int32_t n = 0;
  for (int32_t i = 0; order && i < parts.count; i++) {
    t_nesting_part& part = parts.parts[order[i]];
    // Example: 4 rotations with mirroring allowed give 8 entries. A part without an index_grid has
    // none and takes no raster.
    const int32_t entries = part.index_grid ? part.num_rotations * (part.allow_mirror + 1) : 0;
    if (i > 0) {
      const t_nesting_part& before = parts.parts[order[i - 1]];
      // A placeable neighbour of the same shape, judged about rotation_center, copies the previous
      // part's entries up to its own count and uses no new slot.
      if (!part.unplaceable && !before.unplaceable &&
          part.same_shape(before, rotation_center, setup.tolerance)) {
        part.num_positions_1x = 0;
        for (int32_t e = 0; e < before.num_positions_1x && e < entries; e++) {
          part.index_grid[e] = before.index_grid[e];
          part.num_positions_1x++;
        }
        continue;
      }
    }
    part.num_positions_1x = 0;
    if (part.unplaceable || entries == 0) continue;
    const bool circle = part.type == kNestingCircle;
    for (int32_t j = 0; j < part.num_rotations; j++) {
      if (stop_here(setup)) return false;
      // Each rotation uses one slot, or two with the mirror next to it.
      const int32_t needed = 1 + part.allow_mirror;
      // The bank was sized by the same walk over the parts; never write past it.
      if (n + needed > rasters.count) return true;
      // With build_rasters false the slots are still assigned and recorded, but nothing is drawn.
      if (build_rasters) {
        t_raster_shape& raster = rasters.rasters[n];
        const t_hole_array* holes =
            shapes == t_part_shapes::grown ? part.offsetted_holes : part.normalized_holes;
        const t_hole* hole_list = holes ? holes[j].holes : nullptr;
        const int32_t hole_count = holes ? holes[j].count : 0;
        const t_polygon* polygon = nullptr;
        const t_circle* disc = nullptr;
        if (shapes == t_part_shapes::grown) {
          polygon = circle || !part.offsetted_polygons ? nullptr : &part.offsetted_polygons[j];
          disc = part.offsetted_circle;
        } else {
          polygon = circle || !part.normalized_polygons ? nullptr : &part.normalized_polygons[j];
          disc = part.normalized_circle;
        }
        raster.rasterize(polygon, disc, circle, hole_list, hole_count, setup.step, setup.tolerance,
                         setup.scale, kRasterPartMode, max_width);
        raster.update_max_x();
        if (part.allow_mirror) {
          t_raster_shape& mirror = rasters.rasters[n + 1];
          // Direction 1 mirrors rows and recomputes max_x; any other direction mirrors columns.
          if (starting_direction == 1) {
            mirror.mirror_rows(raster);
            mirror.update_max_x();
          } else {
            mirror.mirror_columns(raster);
          }
        }
      }
      part.index_grid[part.num_positions_1x++] = t_grid_position{n, j, 0};
      if (part.allow_mirror) {
        part.index_grid[part.num_positions_1x++] = t_grid_position{n + 1, j, 1};
      }
      n += needed;
    }
  }
  return true;
}

}  // namespace

bool rasterize_sheets(t_nesting_sheet_list& sheets, const int32_t* order, t_raster_array& rasters,
                      const t_raster_setup& setup) {
  if (!order || sheets.count <= 0 || rasters.count <= 0) return true;
  int32_t used = 0;
  // The first sheet in the order always takes slot 0.
  rasterize_sheet(sheets.sheets[order[0]], rasters.rasters[0], setup);
  bool complete = true;
  for (int32_t i = 1; i < sheets.count; i++) {
    t_nesting_sheet& before = sheets.sheets[order[i - 1]];
    // Each pass gives the previous position the current slot before deciding whether this one
    // needs a new raster. Example: shapes A,A,B get 0,0 and then 1, the last one set after the
    // loop.
    before.index_grid = used;
    t_nesting_sheet& sheet = sheets.sheets[order[i]];
    if (sheet.same_shape(before, setup.tolerance)) continue;
    if (stop_here(setup)) return false;
    // The array was sized by the same comparison; never write past it.
    if (used + 1 >= rasters.count) {
      complete = false;
      break;
    }
    used++;
    rasterize_sheet(sheet, rasters.rasters[used], setup);
  }
  // After a break, the sheets from that position on keep their earlier index_grid. The pass below
  // marks unusable any that match no raster.
  if (complete) sheets.sheets[order[sheets.count - 1]].index_grid = used;
  // A sheet whose raster could not be made takes no part, nor do its twins.
  for (int32_t i = 0; i < sheets.count; i++) {
    t_nesting_sheet& sheet = sheets.sheets[i];
    const t_raster_shape* raster = rasters.at(sheet.index_grid);
    if (!raster || raster->unplaceable) sheet.unusable = 1;
  }
  return true;
}

bool rasterize_offset_parts(t_nesting_part_list& parts, const int32_t* order,
                            t_raster_array& rasters, const t_raster_setup& setup,
                            int32_t rotation_center, uint8_t starting_direction, double max_width) {
  // Grown shapes are always drawn.
  return rasterize_parts(parts, order, rasters, setup, rotation_center, starting_direction,
                         t_part_shapes::grown, true, max_width);
}

bool rasterize_part_contours(t_nesting_part_list& parts, const int32_t* order,
                             t_raster_array& rasters, const t_raster_setup& setup,
                             int32_t rotation_center, uint8_t starting_direction,
                             uint8_t cutter_type, double max_width) {
  // Plain contours are drawn only for cutter_type 1; for any other cutter the slots are only
  // assigned.
  return rasterize_parts(parts, order, rasters, setup, rotation_center, starting_direction,
                         t_part_shapes::plain, cutter_type == 1, max_width);
}
