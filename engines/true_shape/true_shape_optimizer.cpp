/*
 * Drives one nesting on the caller's thread. run times prepare, which normalises the input, builds
 * the sheet_order and part_order arrays, groups equal shapes, sets the mirror flags, prepares each
 * part and sheet and then rasterises them. run then fills the sheets, maps the result back to the
 * caller's corner and frees everything. stop_requested and stopped are shared with the callbacks:
 * they are checked after each progress call, and setting stop_requested during preparation frees
 * the input. prepare_shapes_only is a lighter path that prepares the shapes without orders or
 * rasters and hands them to one callback.
 */
#include "engines/true_shape/true_shape_optimizer.h"

#include <cmath>
#include <ctime>

#include "engines/true_shape/raster_drivers.h"
#include "engines/true_shape/starting_corner_transform.h"

// The optimiser starts idle, with both stop flags set, no order arrays and a scale of 1.
t_true_shape_optimizer::t_true_shape_optimizer()
    : progress_counters{0, 0, 0},
      run_lock(0),
      sheet_order(nullptr),
      part_order(nullptr),
      scale(1.0),
      preparation_seconds(0),
      transform_mirrors(0),
      transform_swaps_axes(0),
      stop_requested(1),
      stopped(1) {}

// Frees the order arrays first, then the input, the rasters and the solution.
t_true_shape_optimizer::~t_true_shape_optimizer() {
  free_orders();
  clear();
}

// This frees the input as well as the working data, so after a run the caller must set the parts
// and sheets again.
void t_true_shape_optimizer::clear() {
  parts.clear();
  sheets.clear();
  offset_bank.clear();
  contour_bank.clear();
  sheet_rasters.free();
  working_raster.clear();
  solution.clear();
}

// Nulling the pointers lets prepare, abort_preparation, run and the destructor each call this
// without freeing an array twice.
void t_true_shape_optimizer::free_orders() {
  delete[] sheet_order;
  delete[] part_order;
  sheet_order = nullptr;
  part_order = nullptr;
}

// Must run before prepare_parts, which reads transform_mirrors for every polygon part.
void t_true_shape_optimizer::set_mirror_flags() {
  const t_corner_transform_flags flags =
      corner_transform_flags(parameters.starting_corner, parameters.starting_direction);
  transform_mirrors = flags.mirrors;
  transform_swaps_axes = flags.swaps_axes;
}

void t_true_shape_optimizer::normalize_input() {
  for (int32_t i = 0; i < parts.count; i++) parts.parts[i].normalize(parameters.precision);
  for (int32_t i = 0; i < sheets.count; i++) sheets.sheets[i].normalize(parameters.precision);
}

void t_true_shape_optimizer::abort_preparation() {
  free_orders();
  clear();
  stopped = 1;
}

bool t_true_shape_optimizer::prepare_parts(t_nesting_run_function progress,
                                           bool with_grid_positions, bool debug_dump) {
  for (int32_t i = 0; i < parts.count; i++) {
    t_nesting_part& part = parts.parts[i];
    // An unplaceable part is neither prepared nor used as a source to copy from by the part after
    // it.
    if (part.unplaceable) {
      // Nothing to prepare: the part keeps no rotation and stays unplaced.
      part.num_rotations = 0;
    } else if (part.type != kNestingPolygon) {
      part.prepare_circle(parameters);
      if (with_grid_positions) part.init_grid_positions_circle();
    } else if (i > 0 && !parts.parts[i - 1].unplaceable &&
               part.same_shape(parts.parts[i - 1], parameters.rotation_center,
                               parameters.precision)) {
      part.copy_preparation(parts.parts[i - 1]);
    } else {
      part.prepare_polygon(parameters, transform_mirrors, debug_dump);
      if (with_grid_positions) part.init_grid_positions();
    }
    // With a null progress the loop never stops early. Otherwise a stop leaves the later parts
    // unprepared and reports false.
    if (progress) {
      call_run_function(progress);
      if (stop_requested) return false;
    }
  }
  return true;
}

bool t_true_shape_optimizer::prepare_sheets(t_nesting_run_function progress) {
  for (int32_t i = 0; i < sheets.count; i++) {
    t_nesting_sheet& sheet = sheets.sheets[i];
    // Reset on each preparation, so no value from an earlier run survives.
    sheet.index_grid = -1;
    // Unlike parts, only kNestingCircle takes the circle path here; every other type is prepared
    // as a polygon.
    if (sheet.type == kNestingCircle) {
      sheet.prepare_circle(parameters);
    } else {
      sheet.prepare_polygon(parameters);
    }
    if (progress) {
      call_run_function(progress);
      if (stop_requested) return false;
    }
  }
  return true;
}

void t_true_shape_optimizer::prepare(t_nesting_run_function progress) {
  // Reset on each preparation, so only the current run's rasterisation can set it.
  no_usable_sheet = false;
  normalize_input();
  free_orders();
  // The order arrays are sized to the counts, or left null when a count is zero. They are built
  // even when a list is empty, so the ordering calls below always receive arrays matching the
  // counts.
  sheet_order = sheets.count > 0 ? new int32_t[sheets.count] : nullptr;
  part_order = parts.count > 0 ? new int32_t[parts.count] : nullptr;
  sheets.init_sheet_order(sheet_order);
  parts.sort_parts_and_sheets(part_order, parameters.precision);
  // Without sheets or parts, nothing is grouped, prepared or rasterised; run sees the zero count
  // and ends early.
  if (sheets.count == 0 || parts.count == 0) return;

  parts.group_equal_parts(part_order, parameters.precision);
  solution.sheet_count = sheets.count;
  solution.part_count = parts.count;
  sheets.count_sheet_priority_runs(sheet_order);
  sheets.group_equal_sheets(sheet_order, parameters.precision);
  set_mirror_flags();

  // abort_preparation returns void, so this form both aborts and ends prepare. Because clear()
  // zeroes the counts, run then takes its no-input path.
  if (!prepare_parts(progress, true, false)) return abort_preparation();
  call_run_function(progress);
  if (stop_requested) return abort_preparation();
  if (!prepare_sheets(progress)) return abort_preparation();
  call_run_function(progress);
  if (stop_requested) return abort_preparation();

  // Hole marking runs while the areas still carry their sign. Only after it are every area and
  // area_without_holes made non-negative.
  parts.mark_usable_part_holes(sheets, parameters.precision);
  for (int32_t i = 0; i < parts.count; i++) {
    parts.parts[i].area = std::fabs(parts.parts[i].area);
    parts.parts[i].area_without_holes = std::fabs(parts.parts[i].area_without_holes);
  }
  for (int32_t i = 0; i < sheets.count; i++) {
    sheets.sheets[i].area = std::fabs(sheets.sheets[i].area);
    sheets.sheets[i].area_without_holes = std::fabs(sheets.sheets[i].area_without_holes);
  }
  // A raster failure or a stop request during rasterisation frees the input in the same way as a
  // stop in the earlier phases.
  if (!rasterize_all(progress)) abort_preparation();
}

bool t_true_shape_optimizer::rasterize_all(t_nesting_run_function progress) {
  // A longest extent that is zero, negative, NaN or infinite is not a failure: the input is kept
  // and run ends as if there were no sheets.
  const double longest = sheets.longest_sheet_extent();
  if (!(longest > 0) || !std::isfinite(longest)) {
    // No sheet can take a part: no scale to work with.
    no_usable_sheet = true;
    return true;
  }
  // The longest sheet spans 1e8 raster units.
  scale = 1e8 / longest;
  // Shared by every raster driver below. It passes the address of stop_requested, so a driver can
  // see a stop requested from a callback it calls.
  t_raster_setup setup{parameters.resolution, parameters.precision, scale, progress,
                       &stop_requested};
  int32_t distinct = 0;
  // Sheets are rasterised once per distinct run along sheet_order, so identical consecutive sheets
  // share one raster.
  sheets.count_distinct_sheets(sheet_order, &distinct, parameters.precision);
  sheet_rasters.resize(distinct);
  if (!rasterize_sheets(sheets, sheet_order, sheet_rasters, setup)) return false;
  call_run_function(progress);
  if (stop_requested) return false;
  // The extent is read again because rasterising the sheets can leave none usable.
  if (sheets.longest_sheet_extent() <= 0) {
    // Every sheet was refused by its raster.
    no_usable_sheet = true;
    return true;
  }

  const int32_t orientations =
      parts.count_part_groups(part_order, parameters.rotation_center, parameters.precision);
  // Only cutter type 1 gets contour rasters; the offset bank is sized for every cutter type.
  if (parameters.cutter_type == 1) contour_bank.slots[0].resize(orientations);
  offset_bank.slots[0].resize(orientations);
  if (!rasterize_part_contours(parts, part_order, contour_bank.slots[0], setup,
                               parameters.rotation_center, parameters.starting_direction,
                               parameters.cutter_type, longest)) {
    return false;
  }
  call_run_function(progress);
  if (stop_requested) return false;
  if (!rasterize_offset_parts(parts, part_order, offset_bank.slots[0], setup,
                              parameters.rotation_center, parameters.starting_direction, longest)) {
    return false;
  }
  call_run_function(progress);
  if (stop_requested) return false;
  // Rasters of two identical parts side by side cost in the order of the square of the
  // orientations and of the bands, and the placement never reads them: slot 1 of both
  // banks stays empty and the pair positions stay unset.
  call_run_function(progress);
  if (stop_requested) return false;
  call_run_function(progress);
  // A stop requested in the last progress call still makes rasterisation report failure.
  return !stop_requested;
}

void t_true_shape_optimizer::run(t_nesting_run_function progress, t_nesting_run_function finished,
                                 const t_nesting_callback& on_progress,
                                 const t_nesting_callback& on_finish,
                                 const t_nesting_time_callback& on_preparation_done) {
  // This is zeroed even when run_lock makes the call return at once.
  preparation_seconds = 0;
  // While run_lock is set, nothing else changes and no callback is made.
  if (run_lock) return;
  stop_requested = 0;
  stopped = 0;
  // The seed is applied again on each run, so the same seed and input give the same random
  // sequence.
  random.seed(static_cast<unsigned>(parameters.random_seed));
  // std::clock measures processor time used by the program, not wall time.
  const std::clock_t preparation_start = std::clock();
  prepare(progress);
  preparation_seconds = static_cast<double>(std::clock() - preparation_start) / CLOCKS_PER_SEC;

  // The result arrays exist as soon as the input is kept, so that a stop requested in
  // the callback below still leaves every result getter something to read.
  if (sheets.count > 0 && parts.count > 0 && !no_usable_sheet) solution.reset_for_run();
  on_preparation_done.call(preparation_seconds);
  call_run_function(progress);

  // This branch also covers an aborted preparation, because clear() has zeroed both counts by
  // then.
  if (sheets.count == 0 || parts.count == 0 || no_usable_sheet) {
    stop_requested = 1;
    stopped = 1;
    // Only the order arrays and the rasters are freed here; the parts and sheets stay, so the same
    // input can be run again.
    if (no_usable_sheet) {
      // Like a run without sheets: nothing placed, no on_finish; the rasters made so
      // far go, the input stays as set.
      no_usable_sheet = false;
      free_orders();
      offset_bank.clear();
      contour_bank.clear();
      sheet_rasters.free();
    }
    return;
  }

  // A stop requested inside on_preparation_done or the progress call above skips the filling, but
  // on_finish and finished are still called.
  if (!stop_requested && !stopped) {
    const std::clock_t filling_start = std::clock();
    solution.reset_for_run();
    fill_sheets(part_order, sheet_order, progress, on_progress);
    // The filling works in the frame set by the starting-corner transform; placements are mapped
    // back only after all sheets are done.
    restore_orientation();
    solution.optimization_seconds =
        static_cast<double>(std::clock() - filling_start) / CLOCKS_PER_SEC;
  }

  // The optimiser is idle again before on_finish, so is_idle is true inside the callbacks.
  stop_requested = 1;
  stopped = 1;
  free_orders();
  on_finish.call();
  call_run_function(finished);
  progress_counters[0] = progress_counters[1] = progress_counters[2] = 0;
  // clear() also clears the solution, so the results can be read only inside on_finish and
  // finished.
  clear();
}

// No order arrays, rasters or timing are made here, and the stopped flag is never cleared.
void t_true_shape_optimizer::prepare_shapes_only(const t_nesting_callback& on_shapes_prepared) {
  preparation_seconds = 0;
  if (run_lock) return;
  stop_requested = 0;
  normalize_input();
  // With empty input no callback is made.
  if (sheets.count == 0 || parts.count == 0) {
    stop_requested = 1;
    return;
  }
  solution.sheet_count = sheets.count;
  solution.part_count = parts.count;
  // The prepared shapes are handed out in the engine's own frame: lower left, x first.
  // The flags follow, so that no earlier run's mirror turns the angles.
  parameters.starting_corner = 0;
  parameters.starting_direction = 0;
  set_mirror_flags();
  // The return values do not matter: with a null progress neither loop can stop early. Parts get
  // their debug output but no grid positions.
  prepare_parts(nullptr, false, true);
  prepare_sheets(nullptr);
  stop_requested = 1;
  on_shapes_prepared.call();
  progress_counters[0] = progress_counters[1] = progress_counters[2] = 0;
  // The prepared shapes exist only during on_shapes_prepared; the input is freed right after it.
  clear();
}
