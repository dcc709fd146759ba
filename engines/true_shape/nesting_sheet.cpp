/*
 * Manages a sheet record that owns its outline at four stages (initial, second, normalised and
 * grown), each as polygon or circle, and its holes in three arrays of num_holes entries. Copying
 * makes deep copies through copy_owned and copy_array. clear frees every owned pointer and
 * restores the constructor's defaults. same_shape compares sheets by initial shape, trim and
 * holes. is_rectangle and initial_box read the initial shape only.
 */
#include "engines/true_shape/nesting_sheet.h"

#include "engines/true_shape/nesting_record_copies.h"

#include "core/tolerance.h"

t_nesting_sheet::t_nesting_sheet()
    : type(kNestingNoShape),
      initial_polygon(nullptr),
      second_polygon(nullptr),
      normalized_polygon(nullptr),
      offsetted_polygon(nullptr),
      initial_circle(nullptr),
      second_circle(nullptr),
      normalized_circle(nullptr),
      offsetted_circle(nullptr),
      UserDefinedData(-1),
      initial_holes(nullptr),
      second_holes(nullptr),
      num_holes(0),
      parent_normalized_holes(nullptr),
      index_grid(-1),
      priority(0),
      index(-1),
      TrimMargin(0),
      area(0),
      area_without_holes(0),
      unusable(0) {}

// Delegating first nulls every pointer, so copy_from never overwrites anything that is owned.
t_nesting_sheet::t_nesting_sheet(const t_nesting_sheet& other) : t_nesting_sheet() {
  copy_from(other);
}

t_nesting_sheet& t_nesting_sheet::operator=(const t_nesting_sheet& other) {
  // The self-check matters because clear would otherwise free the source's shapes before they are
  // copied.
  if (this != &other) {
    clear();
    copy_from(other);
  }
  return *this;
}

t_nesting_sheet::~t_nesting_sheet() { clear(); }

void t_nesting_sheet::clear() {
  delete initial_polygon;
  delete second_polygon;
  delete normalized_polygon;
  delete offsetted_polygon;
  delete initial_circle;
  delete second_circle;
  delete normalized_circle;
  delete offsetted_circle;
  delete[] initial_holes;
  delete[] second_holes;
  delete[] parent_normalized_holes;
  initial_polygon = second_polygon = nullptr;
  normalized_polygon = offsetted_polygon = nullptr;
  initial_circle = second_circle = nullptr;
  normalized_circle = offsetted_circle = nullptr;
  initial_holes = second_holes = parent_normalized_holes = nullptr;
  // These values match the constructor's initialisers, so a cleared sheet is indistinguishable
  // from a new one, including the -1 defaults.
  type = kNestingNoShape;
  UserDefinedData = -1;
  num_holes = 0;
  index_grid = -1;
  priority = 0;
  index = -1;
  TrimMargin = 0;
  area = 0;
  area_without_holes = 0;
  unusable = 0;
}

void t_nesting_sheet::copy_from(const t_nesting_sheet& other) {
  type = other.type;
  initial_polygon = copy_owned(other.initial_polygon);
  second_polygon = copy_owned(other.second_polygon);
  normalized_polygon = copy_owned(other.normalized_polygon);
  offsetted_polygon = copy_owned(other.offsetted_polygon);
  initial_circle = copy_owned(other.initial_circle);
  second_circle = copy_owned(other.second_circle);
  normalized_circle = copy_owned(other.normalized_circle);
  offsetted_circle = copy_owned(other.offsetted_circle);
  UserDefinedData = other.UserDefinedData;
  // num_holes is copied as is, even when copy_array returns null for some or all of the three
  // arrays.
  num_holes = other.num_holes;
  initial_holes = copy_array(other.initial_holes, other.num_holes);
  second_holes = copy_array(other.second_holes, other.num_holes);
  parent_normalized_holes = copy_array(other.parent_normalized_holes, other.num_holes);
  index_grid = other.index_grid;
  priority = other.priority;
  index = other.index;
  TrimMargin = other.TrimMargin;
  area = other.area;
  area_without_holes = other.area_without_holes;
  unusable = other.unusable;
}

bool t_nesting_sheet::same_shape(const t_nesting_sheet& other, double tolerance) const {
  // Sheets of different types never match. Sheets with no shape fail the else branch below, so
  // they do not even match each other.
  if (type != other.type) return false;
  if (type == kNestingCircle) {
    if (!initial_circle || !other.initial_circle) return false;
    if (!initial_circle->equals(*other.initial_circle, tolerance)) return false;
  } else if (type == kNestingPolygon) {
    if (!initial_polygon || !other.initial_polygon) return false;
    if (!initial_polygon->equals(*other.initial_polygon, tolerance)) return false;
  } else {
    return false;
  }
  // Sheets of one shape share a raster and a replicated layout, so what narrows the
  // usable area must match as well.
  if (!equal_with_tolerance(TrimMargin, other.TrimMargin, tolerance)) return false;
  if (num_holes != other.num_holes) return false;
  for (int32_t h = 0; h < num_holes; h++) {
    // When both hole arrays are null but the counts agree, every hole is skipped and the sheets
    // can still match.
    const bool mine = initial_holes != nullptr, theirs = other.initial_holes != nullptr;
    if (mine != theirs) return false;
    if (!mine) continue;
    if (!initial_holes[h].equals(other.initial_holes[h], tolerance)) return false;
    // Per-hole trims count as well. Example: trims 2.0 and 2.0004 with a tolerance of 0.001 are
    // equal.
    if (!equal_with_tolerance(initial_holes[h].trim, other.initial_holes[h].trim, tolerance)) {
      return false;
    }
  }
  return true;
}

// Only polygon sheets can qualify; circles always give false.
bool t_nesting_sheet::is_rectangle(double tolerance) const {
  return type == kNestingPolygon && initial_polygon &&
         initial_polygon->is_axis_rectangle(tolerance);
}

// Returns the stored box without recomputing it. A polygon is used before a circle, and a sheet
// with neither gets a default-constructed box.
t_bounding_box t_nesting_sheet::initial_box() const {
  if (initial_polygon) return initial_polygon->box;
  if (initial_circle) return initial_circle->box;
  return t_bounding_box();
}
