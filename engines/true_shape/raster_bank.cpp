/*
 * Allocation and release of a raster array; resize always discards the old rasters first.
 */
#include "engines/true_shape/raster_bank.h"

void t_raster_array::resize(int32_t n) {
  free();
  if (n <= 0) return;
  rasters = new t_raster_shape[n];
  count = n;
}

void t_raster_array::free() {
  delete[] rasters;
  rasters = nullptr;
  count = 0;
}
