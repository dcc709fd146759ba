// The engine's text dump for debugging, and the raster getters: both read the rasters of
// a run while it is being prepared or filled.
#include <cstdio>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "engines/true_shape/true_shape_component.h"

namespace {

// Writes one separator line of 63 dashes and a line feed.
void dashes(FILE* file) {
  for (int k = 0; k < 63; k++) std::fputc('-', file);
  std::fputc('\n', file);
}

// Prints a raster array as one section: a separator, the count under count_label, then each raster
// headed by raster_label (a printf format that takes the raster's index) and followed by a
// separator.
void dump_rasters(FILE* file, const t_raster_array& rasters, const char* count_label,
                  const char* raster_label) {
  // An empty or negative count prints nothing at all, not even the separator, so an empty bank
  // leaves no trace in the dump.
  if (rasters.count <= 0) return;
  dashes(file);
  std::fprintf(file, "%s %d\n", count_label, rasters.count);
  for (int32_t i = 0; i < rasters.count; i++) {
    std::fprintf(file, raster_label, i);
    rasters.rasters[i].print(file);
    dashes(file);
  }
}

}  // namespace

// Reads slot 0 of the offset bank, which rasterize_all sizes to one raster per orientation group.
// The index is therefore a position in that bank, not a part index. run ends with clear(), which
// empties the bank, so this only finds rasters while a run is under way.
const t_raster_shape* t_true_shape_component::get_offset_part_raster(int32_t index) const {
  return optimizer.offset_bank.slots[0].at(index);
}

// The index counts runs of identical sheets, one raster each, not sheets.
const t_raster_shape* t_true_shape_component::get_sheet_raster(int32_t index) const {
  return optimizer.sheet_rasters.at(index);
}

bool t_true_shape_component::save_debug_dump(const char* path,
                                             const t_debug_dump_flags& flags) const {
  if (!path) return false;
  // An old dump is replaced only by a complete one.
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  // Held for the whole write, so every number below is formatted with the C numeric locale.
  const t_c_numeric_locale c_locale;
  const t_true_shape_technical_parameters& p = optimizer.parameters;
  std::fprintf(file, "%s\n", version);
  if (flags.parts) {
    std::fputs("PARTS", file);
    dashes(file);
    const t_nesting_part_list& parts = optimizer.parts;
    std::fprintf(file, "optimizer.parts count=%d\n", parts.count);
    for (int32_t i = 0; i < parts.count; i++) {
      // Unless every_part is set, a part is printed only when it is the first or differs in shape
      // from the one just before it. A separator still follows each part: for parts A, A, B the
      // dump shows PART #0 and PART #2 with three separator lines.
      if (i == 0 || flags.every_part ||
          !parts.parts[i].same_shape(parts.parts[i - 1], p.rotation_center, p.precision)) {
        std::fprintf(file, "PART #%d\n", i);
        parts.parts[i].print_debug(file);
      }
      dashes(file);
    }
  }
  if (flags.sheets) {
    std::fputs("STOCKS", file);
    dashes(file);
    const t_nesting_sheet_list& sheets = optimizer.sheets;
    std::fprintf(file, "optimizer.stock count=%d\n", sheets.count);
    for (int32_t i = 0; i < sheets.count; i++) {
      std::fprintf(file, "STOCK #%d\n", i);
      // The same rule holds for sheets, but sheets are compared by precision alone, without a
      // rotation centre.
      if (i == 0 || flags.every_sheet ||
          !sheets.sheets[i].same_shape(sheets.sheets[i - 1], p.precision)) {
        std::fprintf(file, "STOCK #%d\n", i);
        sheets.sheets[i].print(file);
      }
      dashes(file);
    }
  }
  if (flags.part_rasters) {
    // rasterize_all sizes this bank only when cutter_type is 1, so for other cutter types this
    // section is normally absent.
    dump_rasters(file, optimizer.contour_bank.slots[0], "num_part_grids", "PART GRID #%d\n");
  }
  if (flags.offset_part_rasters) {
    dump_rasters(file, optimizer.offset_bank.slots[0], "num_part_grids",
                 "PART GRID WITH OFFSET #%d\n");
  }
  if (flags.sheet_rasters) {
    dump_rasters(file, optimizer.sheet_rasters, "num_stock_grids", "STOCK GRID #%d\n");
  }
  if (flags.parameters) {
    std::fprintf(file, "  CutterDiameter=%.15lf\n", p.cutter_diameter);
    std::fprintf(file, "  Resolution=%.15lf\n", p.resolution);
    std::fprintf(file, "  Precision=%.15lf\n", p.precision);
    std::fprintf(file, "  RotationCenter=%d\n", static_cast<int>(p.rotation_center));
    std::fprintf(file, "  CutterType=%d\n", static_cast<int>(p.cutter_type));
    std::fprintf(file, "  RandomSeed=%d\n", static_cast<int>(p.random_seed));
    std::fprintf(file, "  OptimizationLevel=%d\n", static_cast<int>(p.optimization_level));
    std::fprintf(file, "  OptimizationStartingDirection=%d\n",
                 static_cast<int>(p.starting_direction));
    std::fprintf(file, "  OptimizationStartingDirection=%d\n",
                 static_cast<int>(p.starting_direction));
  }
  if (flags.solution) {
    dashes(file);
    std::fputs("SOLUTION\n", file);
    dashes(file);
  }
  // The result of commit becomes the result of the call, so a write that cannot be completed
  // reports false.
  return out.commit();
}
