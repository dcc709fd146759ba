/*
 * Debug dumps of a single grid position and of a position pair, each written as one line of
 * name=value fields.
 */
#include "engines/true_shape/nesting_grid_position.h"

void t_grid_position::print(FILE* file) const {
  std::fprintf(file, "relative_rotation_index=%d grid_index=%d mirrored=%d\n",
               relative_rotation_index, grid_index, mirrored);
}

// A pair prints its shared grid_index first, then each side's relative rotation and mirror flag.
void t_grid_position_pair::print(FILE* file) const {
  std::fprintf(file,
               "grid_index=%d relative_rotation_index1=%d mirrored1=%d "
               "relative_rotation_index2=%d mirrored2=%d\n",
               grid_index, relative_rotation_index1, mirrored1, relative_rotation_index2,
               mirrored2);
}
