// What the searches measure along a decoding order and on a decoded layout: runs of
// identical parts (the decoders never make a block longer than these) and the waste
// statistics by which layouts are ranked.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engines/rectangular/rect_layout.h"
#include "engines/rectangular/rect_part.h"

// order[0..n-1] holds part indexes and rotated is indexed by part; run_same and
// run_rotatable are indexed by order position and end with 1 at position n - 1. A run
// counts the consecutive parts from a position with the same laid size, or, for
// run_rotatable, with the same size up to turning while every one of them may turn.
void compute_part_runs(const t_rect_part* parts, const int32_t* order, const uint8_t* rotated,
                       int32_t n, int32_t* run_same, int32_t* run_rotatable);

// The total and the three largest areas of the waste rectangles that have extent along
// both axes; areas within 0.01 count as equal, so two equal largest wastes fill the
// first two places.
struct t_waste_statistics {
  double total = 0;
  double max1 = 0, max2 = 0, max3 = 0;
};
t_waste_statistics measure_wastes(const t_rect_waste* wastes, int32_t count);

// Measures the wastes into an individual's waste_area and area_max1..3.
template <typename Individual>
void measure_wastes_into(Individual& individual, const t_rect_waste* wastes, int32_t count) {
  const t_waste_statistics s = measure_wastes(wastes, count);
  individual.waste_area = s.total;
  individual.area_max1 = s.max1;
  individual.area_max2 = s.max2;
  individual.area_max3 = s.max3;
}

// Sizes an individual's order, rotation and placement genes for n parts (none for
// n <= 0): order and rotation zeroed, every part not placed (-1).
template <typename Individual>
void allocate_order_genes(Individual& individual, int32_t n) {
  const size_t size = n > 0 ? static_cast<size_t>(n) : 0;
  individual.number_of_parts = n > 0 ? n : 0;
  individual.order.assign(size, 0);
  individual.rotated.assign(size, 0);
  individual.placed.assign(size, -1);
}
