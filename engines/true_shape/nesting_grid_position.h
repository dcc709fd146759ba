// Where a part orientation, or a pair of identical parts side by side, finds its raster
// in a raster bank.
#pragma once
#include <cstdint>
#include <cstdio>

struct t_grid_position {
  int32_t grid_index = -1;               // raster in slot 0 of a bank
  int32_t relative_rotation_index = -1;  // the part's kept rotation
  uint8_t mirrored = 0;

  void print(FILE* file) const;
};

struct t_grid_position_pair {
  int32_t grid_index = -1;  // raster in slot 1 of a bank
  int32_t relative_rotation_index1 = -1;
  int32_t relative_rotation_index2 = -1;
  uint8_t mirrored1 = 0;
  uint8_t mirrored2 = 0;
  int32_t x_offset = 0;    // raster x units the second part moves right
  int32_t row_offset = 0;  // bands the second part moves up

  void print(FILE* file) const;
};
