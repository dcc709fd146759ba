/*
 * Implements the profile individual's lifecycle on shared helpers: init and release reset it to a
 * default object, which also empties the layout vectors, and allocate sizes the genes by the
 * shared rule. The statistics, the waste clean-up and the export clamp their counts to the vectors
 * before passing raw arrays on.
 */
#include "engines/rectangular/profile_individual.h"

#include "engines/rectangular/part_runs.h"

void t_profile_individual::init() { *this = t_profile_individual(); }

void t_profile_individual::allocate(int32_t n) { allocate_order_genes(*this, n); }

void t_profile_individual::allocate_best(int32_t n, int32_t c) {
  allocate(n);
  piece_capacity = c > 0 ? c : 0;
  // Default pieces fill the array; a negative c leaves both arrays sized for zero pieces, with
  // four waste slots.
  pieces.assign(static_cast<size_t>(piece_capacity), t_rect_piece());
  wastes.assign(4 * static_cast<size_t>(piece_capacity) + 4, t_rect_waste());
}

void t_profile_individual::release() { init(); }

void t_profile_individual::copy_from(const t_profile_individual& other) {
  if (this == &other) return;
  order = other.order;
  rotated = other.rotated;
  placed = other.placed;
  number_of_parts = other.number_of_parts;
  covered_area = other.covered_area;
  waste_area = other.waste_area;
  area_max1 = other.area_max1;
  area_max2 = other.area_max2;
  area_max3 = other.area_max3;
  number_of_pieces = other.number_of_pieces;
  number_of_cuts = other.number_of_cuts;
  number_of_wastes = other.number_of_wastes;
  length = other.length;
  width = other.width;
  last_x = other.last_x;
  last_y = other.last_y;
  x_segments = other.x_segments;
  y_segments = other.y_segments;
  waste_type = other.waste_type;
  piece_capacity = other.piece_capacity;
}

void t_profile_individual::compute_waste_statistics() {
  const int32_t count = number_of_wastes < static_cast<int32_t>(wastes.size())
                            ? number_of_wastes
                            : static_cast<int32_t>(wastes.size());
  measure_wastes_into(*this, wastes.data(), count);
}

void t_profile_individual::remove_empty_wastes() {
  // The count is cut to the vector so the shared routine never reads past it; the :: call reaches
  // the free function that the member hides.
  if (number_of_wastes > static_cast<int32_t>(wastes.size())) {
    number_of_wastes = static_cast<int32_t>(wastes.size());
  }
  ::remove_empty_wastes(wastes.data(), number_of_wastes);
}

void t_profile_individual::write_to_layout(t_working_layout& layout) const {
  // Pieces are limited by the layout's part slots and by this individual's array; the cut array
  // passes as null with count 0.
  int32_t piece_count = number_of_pieces < layout.num_parts ? number_of_pieces : layout.num_parts;
  if (piece_count > static_cast<int32_t>(pieces.size())) {
    piece_count = static_cast<int32_t>(pieces.size());
  }
  int32_t waste_count = number_of_wastes < static_cast<int32_t>(wastes.size())
                            ? number_of_wastes
                            : static_cast<int32_t>(wastes.size());
  if (waste_count < 0) waste_count = 0;
  write_individual_to_layout(layout, *this, pieces.data(), piece_count, nullptr, 0, wastes.data(),
                             waste_count);
}
