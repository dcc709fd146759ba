// The raster arrays of a nesting run: one raster per distinct sheet, and per bank of
// part rasters two slots (single orientations, and pairs of identical parts).
#pragma once
#include <cstdint>

#include "engines/true_shape/raster_shape.h"

class t_raster_array {
 public:
  t_raster_shape* rasters;
  int32_t count;

  t_raster_array() : rasters(nullptr), count(0) {}
  t_raster_array(const t_raster_array&) = delete;
  t_raster_array& operator=(const t_raster_array&) = delete;
  ~t_raster_array() { free(); }

  // Frees the old rasters, then makes n constructed ones (none for n <= 0).
  void resize(int32_t n);
  void free();
  t_raster_shape* at(int32_t i) const { return i >= 0 && i < count ? &rasters[i] : nullptr; }
};

class t_raster_bank {
 public:
  // Slot 0: one raster per part orientation; slot 1: pair rasters.
  t_raster_array slots[2];
  int32_t raster_count;  // only the debug dump reads it

  t_raster_bank() : raster_count(2) {}
  ~t_raster_bank() { raster_count = 0; }

  void clear() {
    slots[0].free();
    slots[1].free();
  }
};
