// A sheet's stock row in the engine's export document and its text dump.
#include <pugixml.hpp>

#include <cinttypes>

#include "core/xml_values.h"
#include "engines/true_shape/hole_text.h"
#include "engines/true_shape/nesting_sheet.h"

// Writes the caller's untransformed shapes, one row per sheet with quantity 1, price 0 and use_it
// 1. It always returns true.
bool t_nesting_sheet::write_xml(pugi::xml_node row) const {
  write_shape_xml(row, initial_polygon, initial_circle, initial_holes, num_holes);
  append_int_value(row, "quantity", 1);
  append_double_value(row, "price", 0);
  append_int_value(row, "priority", priority);
  append_int_value(row, "use_it", 1);
  return true;
}

void t_nesting_sheet::print(FILE* file) const {
  std::fprintf(file, "type=%d\n", type);
  // Only kNestingCircle prints the circle fields. Every other type, kNestingNoShape included,
  // prints the polygon ones.
  if (type == kNestingCircle) {
    std::fprintf(file, "INITIAL CIRCLE=\n");
    if (initial_circle) initial_circle->print_named(file);
    std::fprintf(file, "NORMALIZED CIRCLE=\n");
    if (normalized_circle) normalized_circle->print(file);
    std::fprintf(file, "OFFSETTED CIRCLE=\n");
    if (offsetted_circle) offsetted_circle->print(file);
  } else {
    std::fprintf(file, "INITIAL POLYGON=\n");
    if (initial_polygon) initial_polygon->write_text(file);
    std::fprintf(file, "NORMALIZED POLYGON=\n");
    if (normalized_polygon) normalized_polygon->print_debug(file);
    std::fprintf(file, "OFFSETTED POLYGON=\n");
    if (offsetted_polygon) offsetted_polygon->print_debug(file);
  }
  std::fprintf(file, "num_holes=%d\n", num_holes);
  // The first hole listing is of the transformed holes. The initial and normalised ones follow
  // under their own headings, each with num_holes entries.
  print_holes(file, second_holes, num_holes, "HOLE #%d\n");
  std::fprintf(file, "UserDefinedData=%" PRId64 "\n", UserDefinedData);
  std::fprintf(file, "initial holes=\n");
  std::fprintf(file, "num_holes=%d\n", num_holes);
  print_holes(file, initial_holes, num_holes, "HOLE=#%d\n");
  std::fprintf(file, "parent normalized holes=\n");
  print_holes(file, parent_normalized_holes, num_holes, "HOLE=#%d\n");
  std::fprintf(file, "index_grid=%d\n", index_grid);
  std::fprintf(file, "priority=%d\n", priority);
  // Doubles are printed with %lf, at the default six decimals.
  std::fprintf(file, "TrimMargin=%lf\n", TrimMargin);
  std::fprintf(file, "area=%lf\n", area);
  std::fprintf(file, "area_without_holes=%lf\n", area_without_holes);
}
