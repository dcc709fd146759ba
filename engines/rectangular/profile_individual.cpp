#include "engines/rectangular/profile_individual.h"

#include "engines/rectangular/part_runs.h"

void t_profile_individual::init() { *this = t_profile_individual(); }

void t_profile_individual::allocate(int32_t n) {
  const size_t size = n > 0 ? static_cast<size_t>(n) : 0;
  number_of_parts = n > 0 ? n : 0;
  order.assign(size, 0);
  rotated.assign(size, 0);
  placed.assign(size, -1);
}

void t_profile_individual::allocate_best(int32_t n, int32_t c) {
  allocate(n);
  piece_capacity = c > 0 ? c : 0;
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
  const t_waste_statistics s = measure_wastes(wastes.data(), count);
  waste_area = s.total;
  area_max1 = s.max1;
  area_max2 = s.max2;
  area_max3 = s.max3;
}

void t_profile_individual::remove_empty_wastes() {
  if (number_of_wastes > static_cast<int32_t>(wastes.size())) {
    number_of_wastes = static_cast<int32_t>(wastes.size());
  }
  ::remove_empty_wastes(wastes.data(), number_of_wastes);
}

void t_profile_individual::write_to_layout(t_working_layout& layout) const {
  for (int32_t i = 0; layout.part_slot && i < number_of_parts && i < layout.num_parts; i++) {
    layout.part_slot[i] = placed[i] == 0 ? 0 : -1;
  }
  int32_t piece_count = number_of_pieces < layout.num_parts ? number_of_pieces : layout.num_parts;
  if (piece_count > static_cast<int32_t>(pieces.size())) {
    piece_count = static_cast<int32_t>(pieces.size());
  }
  for (int32_t i = 0; i < piece_count; i++) layout.pieces[i] = pieces[i];
  int32_t waste_count = number_of_wastes < static_cast<int32_t>(wastes.size())
                            ? number_of_wastes
                            : static_cast<int32_t>(wastes.size());
  if (waste_count < 0) waste_count = 0;
  // The layout's waste array keeps at least its allocated room: later copies into it
  // count on that.
  if (waste_count > layout.waste_capacity) {
    delete[] layout.wastes;
    layout.wastes = new t_rect_waste[waste_count];
    layout.waste_capacity = waste_count;
  }
  for (int32_t i = 0; i < waste_count; i++) layout.wastes[i] = wastes[i];
  layout.num_pieces = piece_count;
  layout.num_cuts = 0;
  layout.num_wastes = waste_count;
  layout.covered_area = covered_area;
  layout.waste_area = waste_area;
  layout.area_max1 = area_max1;
  layout.area_max2 = area_max2;
  layout.area_max3 = area_max3;
  layout.L = length;
  layout.W = width;
  layout.last_x = last_x;
  layout.last_y = last_y;
}
