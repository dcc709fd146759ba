/*
 * Manages the storage of a part record: every shape, hole list and table is owned through a raw
 * pointer, freed in clear and deep-copied in copy_from with copy_array and copy_owned. The copy
 * constructor leaves the grid-position tables out, while assignment copies them too.
 * free_preparation and copy_preparation replace only what a preparation derives, so a part of a
 * repeated shape can take the rotations, normalised and grown shapes and grid positions of an
 * earlier identical part instead of being prepared again. init_grid_positions gives a part fresh
 * unset tables sized from its rotations and mirroring.
 */
#include "engines/true_shape/nesting_part.h"

#include "engines/true_shape/nesting_record_copies.h"

// num_positions_2x starts at 1, so init_grid_positions on a fresh record makes one pair entry.
t_nesting_part::t_nesting_part()
    : type(kNestingNoShape),
      initial_holes(nullptr),
      second_holes(nullptr),
      num_holes(0),
      normalized_holes(nullptr),
      offsetted_holes(nullptr),
      initial_polygon(nullptr),
      second_polygon(nullptr),
      normalized_polygons(nullptr),
      offsetted_polygons(nullptr),
      initial_circle(nullptr),
      second_circle(nullptr),
      normalized_circle(nullptr),
      offsetted_circle(nullptr),
      index_grid(nullptr),
      index_grid_2x(nullptr),
      allow_mirror(0),
      UserDefinedData(-1),
      num_rotations(0),
      num_positions_1x(0),
      num_positions_2x(1),
      index(-1),
      absolute_rotation_index(nullptr),
      rotation_angles(nullptr),
      num_rotation_angles(0),
      area(0),
      area_without_holes(0),
      rotation_step(0),
      perimeter(0),
      unplaceable(0) {}

t_nesting_part::t_nesting_part(const t_nesting_part& other) : t_nesting_part() {
  // Delegating first leaves every pointer null, which copy_from needs because it assigns pointers
  // without freeing them.
  copy_from(other, false);
}

t_nesting_part& t_nesting_part::operator=(const t_nesting_part& other) {
  if (this != &other) {
    // clear frees this record's arrays before copy_from overwrites the pointers.
    clear();
    copy_from(other, true);
  }
  return *this;
}

t_nesting_part::~t_nesting_part() { clear(); }

void t_nesting_part::clear() {
  delete[] initial_holes;
  delete[] second_holes;
  delete[] normalized_holes;
  delete[] offsetted_holes;
  delete initial_polygon;
  delete second_polygon;
  delete[] normalized_polygons;
  delete[] offsetted_polygons;
  delete initial_circle;
  delete second_circle;
  delete normalized_circle;
  delete offsetted_circle;
  delete[] index_grid;
  delete[] index_grid_2x;
  delete[] absolute_rotation_index;
  delete[] rotation_angles;
  // Nulling every pointer after deleting lets clear run again, as the destructor does after
  // assignment, without a second delete.
  initial_holes = second_holes = nullptr;
  normalized_holes = offsetted_holes = nullptr;
  initial_polygon = second_polygon = normalized_polygons = nullptr;
  offsetted_polygons = nullptr;
  initial_circle = second_circle = normalized_circle = nullptr;
  offsetted_circle = nullptr;
  index_grid = nullptr;
  index_grid_2x = nullptr;
  absolute_rotation_index = rotation_angles = nullptr;
  num_rotation_angles = 0;
  type = kNestingNoShape;
  UserDefinedData = -1;
  index = -1;
  num_holes = 0;
  num_rotations = 0;
  allow_mirror = 0;
  area = 0;
  area_without_holes = 0;
  rotation_step = 0;
  perimeter = 0;
  unplaceable = 0;
}

namespace {

// The per-rotation hole arrays: one entry per rotation, each a full copy of its holes.
t_hole_array* copy_rotation_holes(const t_hole_array* source, int32_t rotations) {
  // A null source or no rotations gives null rather than an empty array.
  if (!source || rotations <= 0) return nullptr;
  t_hole_array* copy = new t_hole_array[rotations];
  for (int32_t r = 0; r < rotations; r++) {
    copy[r].holes = copy_array(source[r].holes, source[r].count);
    // The count drops to 0 when copy_array gives null for that rotation, so count and holes stay
    // consistent.
    copy[r].count = copy[r].holes ? source[r].count : 0;
  }
  return copy;
}

}  // namespace

void t_nesting_part::copy_from(const t_nesting_part& other, bool with_grid_positions) {
  type = other.type;
  num_holes = other.num_holes;
  initial_holes = copy_array(other.initial_holes, other.num_holes);
  second_holes = copy_array(other.second_holes, other.num_holes);
  // Per-rotation data is sized by other.num_rotations, so every such source array must hold that
  // many entries.
  normalized_holes = copy_rotation_holes(other.normalized_holes, other.num_rotations);
  offsetted_holes = copy_rotation_holes(other.offsetted_holes, other.num_rotations);
  initial_polygon = copy_owned(other.initial_polygon);
  second_polygon = copy_owned(other.second_polygon);
  normalized_polygons = copy_array(other.normalized_polygons, other.num_rotations);
  offsetted_polygons = copy_array(other.offsetted_polygons, other.num_rotations);
  initial_circle = copy_owned(other.initial_circle);
  second_circle = copy_owned(other.second_circle);
  normalized_circle = copy_owned(other.normalized_circle);
  offsetted_circle = copy_owned(other.offsetted_circle);
  allow_mirror = other.allow_mirror;
  UserDefinedData = other.UserDefinedData;
  num_rotations = other.num_rotations;
  num_positions_1x = other.num_positions_1x;
  num_positions_2x = other.num_positions_2x;
  index = other.index;
  absolute_rotation_index = copy_array(other.absolute_rotation_index, other.num_rotations);
  rotation_angles = copy_array(other.rotation_angles, other.num_rotation_angles);
  // A failed or empty angle copy zeroes the count, so it never describes a null array.
  num_rotation_angles = rotation_angles ? other.num_rotation_angles : 0;
  area = other.area;
  area_without_holes = other.area_without_holes;
  rotation_step = other.rotation_step;
  perimeter = other.perimeter;
  rot_center = other.rot_center;
  unplaceable = other.unplaceable;
  if (with_grid_positions) {
    // Sized as everywhere else: one entry per rotation, doubled when mirroring is allowed; e.g. 4
    // rotations with mirroring give 8.
    index_grid = copy_array(other.index_grid, other.num_rotations * (other.allow_mirror + 1));
    index_grid_2x = copy_array(other.index_grid_2x, other.num_positions_2x);
  }
}

// The supplied shapes, holes and rotation_angles stay, so the part keeps its description and can
// be prepared again.
void t_nesting_part::free_preparation() {
  delete[] normalized_holes;
  delete[] offsetted_holes;
  delete[] normalized_polygons;
  delete[] offsetted_polygons;
  delete normalized_circle;
  delete offsetted_circle;
  delete[] index_grid;
  delete[] index_grid_2x;
  delete[] absolute_rotation_index;
  normalized_holes = offsetted_holes = nullptr;
  normalized_polygons = nullptr;
  offsetted_polygons = nullptr;
  normalized_circle = nullptr;
  offsetted_circle = nullptr;
  index_grid = nullptr;
  index_grid_2x = nullptr;
  absolute_rotation_index = nullptr;
}

void t_nesting_part::copy_preparation(const t_nesting_part& source) {
  // Dropping the old preparation first keeps the arrays made below from leaking.
  free_preparation();
  delete initial_polygon;
  delete second_polygon;
  initial_polygon = copy_owned(source.initial_polygon);
  second_polygon = copy_owned(source.second_polygon);
  rot_center = source.rot_center;

  num_rotations = source.num_rotations;
  num_positions_1x = source.num_positions_1x;
  num_positions_2x = source.num_positions_2x;
  normalized_polygons = copy_array(source.normalized_polygons, num_rotations);
  offsetted_polygons = copy_array(source.offsetted_polygons, num_rotations);
  absolute_rotation_index = copy_array(source.absolute_rotation_index, num_rotations);

  // The table is sized from the source's rotation count but this part's own allow_mirror.
  const int32_t orientations = num_rotations * (allow_mirror + 1);
  if (orientations > 0) {
    index_grid = new t_grid_position[orientations];
    const int32_t source_orientations = source.num_rotations * (source.allow_mirror + 1);
    // Entries copied are capped by num_positions_1x, this table's size and the source's table
    // size; e.g. num_positions_1x 10, 8 orientations here and 4 in the source copy 4, and the
    // other 4 stay unset.
    int32_t copied = num_positions_1x < orientations ? num_positions_1x : orientations;
    if (copied > source_orientations) copied = source_orientations;
    for (int32_t i = 0; source.index_grid && i < copied; i++) {
      index_grid[i] = source.index_grid[i];
    }
  }
  if (num_positions_2x > 0) {
    index_grid_2x = new t_grid_position_pair[num_positions_2x];
    for (int32_t i = 0; source.index_grid_2x && i < num_positions_2x; i++) {
      index_grid_2x[i] = source.index_grid_2x[i];
    }
  }

  // The hole contours are the source's; flags, user data and trim stay this part's own.
  const int32_t holes = num_holes < source.num_holes ? num_holes : source.num_holes;
  for (int32_t m = 0; m < holes; m++) {
    if (initial_holes && source.initial_holes) {
      initial_holes[m].shape = source.initial_holes[m].shape;
    }
    if (second_holes && source.second_holes) second_holes[m].shape = source.second_holes[m].shape;
  }
  // These per-rotation holes come whole from the source, flags included, unlike the initial and
  // second holes above, which keep this part's own flags.
  normalized_holes = copy_rotation_holes(source.normalized_holes, num_rotations);
  offsetted_holes = copy_rotation_holes(source.offsetted_holes, num_rotations);
}

namespace {

// One entry per orientation, or none for a part without any.
t_grid_position* unset_grid_positions(int32_t count) {
  return count > 0 ? new t_grid_position[count] : nullptr;
}

}  // namespace

void t_nesting_part::init_grid_positions() {
  delete[] index_grid;
  delete[] index_grid_2x;
  // Each orientation gets an entry whose default grid_index of -1 marks it unset.
  index_grid = unset_grid_positions(num_rotations * (allow_mirror + 1));
  index_grid_2x = num_positions_2x > 0 ? new t_grid_position_pair[num_positions_2x] : nullptr;
}

// A circle gets the same tables as a polygon.
void t_nesting_part::init_grid_positions_circle() { init_grid_positions(); }
