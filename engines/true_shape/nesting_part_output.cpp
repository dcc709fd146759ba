// A part as a row of the engine's export document, and its text dump.
#include <pugixml.hpp>

#include <cinttypes>

#include "core/xml_values.h"
#include "engines/true_shape/hole_text.h"
#include "engines/true_shape/nesting_part.h"

// Writes the shape as given (the initial polygon or circle with its initial holes), then the
// quantity, mirror flag, rotation step and rotation centre. color and use_it get fixed values. The
// result is always 1.
int32_t t_nesting_part::write_xml(pugi::xml_node row, int32_t quantity) const {
  write_shape_xml(row, initial_polygon, initial_circle, initial_holes, num_holes);
  append_int_value(row, "quantity", quantity);
  append_int_value(row, "allow_mirror", allow_mirror);
  append_double_value(row, "rotation_step", rotation_step);
  pugi::xml_node center = row.append_child("rotation_center");
  append_double_value(center, "x", rot_center.x);
  append_double_value(center, "y", rot_center.y);
  append_int_value(row, "color", 16777215);
  append_int_value(row, "use_it", 1);
  return 1;
}

// Reads nothing from the node and reports 1.
int32_t t_nesting_part::read_xml(pugi::xml_node) { return 1; }

namespace {

// Prints 52 dashes followed by the ending text on the same line.
void print_dashes(FILE* file, const char* ending) {
  for (int i = 0; i < 52; i++) std::fputc('-', file);
  std::fprintf(file, "%s\n", ending);
}

}  // namespace

// Prints four sections in order: the shapes as given, then every kept rotation's normalised shape
// and holes, then every rotation's grown shape and holes, then the part's numbers. Each section
// ends with a dashed line.
void t_nesting_part::print_debug(FILE* file) const {
  std::fprintf(file, "type=%d\n", type);
  if (type == kNestingCircle) {
    std::fprintf(file, "INITIAL CIRCLE=\n");
    if (initial_circle) initial_circle->print_named(file);
  } else {
    std::fprintf(file, "INITIAL POLYGON=\n");
    if (initial_polygon) initial_polygon->write_text(file);
  }
  std::fprintf(file, "num_holes=%d\n", num_holes);
  print_holes(file, initial_holes, num_holes, "HOLE #%d\n");
  std::fprintf(file, "num_rotations=%d\n", num_rotations);
  std::fprintf(file, "num_positions_1x=%d\n", num_positions_1x);
  std::fprintf(file, "num_positions_2x=%d\n", num_positions_2x);
  print_dashes(file, "done initial shapes");

  std::fprintf(file, "NORMALIZED PARTS\n");
  for (int32_t k = 0; k < num_rotations; k++) {
    std::fprintf(file, " ROTATION # % d = \n ", k);
    if (type == kNestingCircle) {
      std::fprintf(file, " NORMALIZED CIRCLE = \n ");
      // A circle part has one normalised circle, so the same circle is printed for every rotation.
      if (normalized_circle) normalized_circle->print_named(file);
    } else {
      std::fprintf(file, " NORMALIZED POLYGON = \n ");
      if (normalized_polygons) normalized_polygons[k].write_text(file);
    }
    // The hole arrays are indexed by rotation and are checked for null as a whole, not per
    // rotation.
    if (normalized_holes) {
      print_holes(file, normalized_holes[k].holes, normalized_holes[k].count,
                  " HOLE # % d - parent normalized \n ");
    }
  }
  print_dashes(file, "done normalized rotation");

  std::fprintf(file, " OFFSETTED  PARTS \n ");
  for (int32_t k = 0; k < num_rotations; k++) {
    std::fprintf(file, " ROTATION # % d - parent offseted = \n ", k);
    if (type == kNestingCircle) {
      std::fprintf(file, " OFFSETTED CIRCLE = \n ");
      if (offsetted_circle) offsetted_circle->print(file);
    } else {
      std::fprintf(file, " OFFSETTED POLYGON = \n ");
      if (offsetted_polygons) offsetted_polygons[k].print_debug(file);
    }
    if (offsetted_holes) {
      print_holes(file, offsetted_holes[k].holes, offsetted_holes[k].count,
                  " HOLE # % d - parent offseted \n ");
    }
  }
  print_dashes(file, "done offseted rotation");

  std::fprintf(file, " allow_mirror = %d \n ", allow_mirror);
  std::fprintf(file, " UserDefinedData = %" PRId64 "d \n ", UserDefinedData);
  std::fprintf(file, " absolute_rotation_index = ");
  // The loop also ends at once when absolute_rotation_index was never allocated.
  for (int32_t k = 0; absolute_rotation_index && k < num_rotations; k++) {
    std::fprintf(file, " %lf ", absolute_rotation_index[k]);
  }
  std::fprintf(file, " index_grid = \n ");
  // One grid entry per rotation, doubled when mirroring is allowed. Example: 4 rotations with
  // allow_mirror 1 give 4 * 2 = 8 entries.
  const int32_t entries = num_rotations * (allow_mirror + 1);
  for (int32_t i = 0; index_grid && i < entries; i++) index_grid[i].print(file);
  std::fprintf(file, " area = % lf \n ", area);
  std::fprintf(file, " area_without_holes = % lf \n ", area_without_holes);
  std::fprintf(file, " rotation_step = % lf \n ", rotation_step);
  std::fprintf(file, " perimeter = % lf \n ", perimeter);
  std::fprintf(file, " rot_center_x = % lf \n rot_center_y = % lf \n ", rot_center.x, rot_center.y);
  print_dashes(file, "done part parameters");
}
