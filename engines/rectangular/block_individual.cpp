/*
 * Keeps one search individual's arrays sized and copied. allocate gives every individual its
 * per-part genes, and allocate_best adds the piece, cut and waste arrays that only the best one
 * holds. copy_genes moves the genes alone and copy_from moves the genes plus the decoded
 * statistics; neither touches the layout arrays. compute_runs must be rerun whenever order or
 * rotated change, and write_to_layout hands the decoded result to a working layout.
 */
#include "engines/rectangular/block_individual.h"

#include "engines/rectangular/part_runs.h"

void t_block_individual::init() { *this = t_block_individual(); }

void t_block_individual::allocate(int32_t n) {
  allocate_order_genes(*this, n);
  const size_t size = static_cast<size_t>(number_of_parts);
  // Every order position starts as a run of length 1 until compute_runs fills in the real runs.
  run_same.assign(size, 1);
  run_rotatable.assign(size, 1);
  cut_direction.assign(size, 0);
}

void t_block_individual::allocate_best(int32_t n, int32_t c) {
  allocate(n);
  // A negative capacity is taken as 0. For c = 10 the arrays get 10 pieces, 62 cuts and 84 wastes.
  piece_capacity = c > 0 ? c : 0;
  pieces.assign(static_cast<size_t>(piece_capacity), t_rect_piece());
  cuts.assign(static_cast<size_t>(block_cut_capacity(piece_capacity)), t_rect_cut());
  wastes.assign(static_cast<size_t>(block_waste_capacity(piece_capacity)), t_rect_waste());
}

void t_block_individual::release() { init(); }

void t_block_individual::compute_runs(const t_rect_part* parts) {
  // With no parts the per-part vectors are empty, so there is nothing to scan.
  if (number_of_parts <= 0) return;
  compute_part_runs(parts, order.data(), rotated.data(), number_of_parts, run_same.data(),
                    run_rotatable.data());
}

void t_block_individual::compute_waste_statistics(const t_rect_waste* list, int32_t count) {
  measure_wastes_into(*this, list, count);
}

// The piece, cut and waste vectors and the decoded statistics stay as they were, so a child keeps
// only its parent's genes and sheet settings.
void t_block_individual::copy_genes(const t_block_individual& other) {
  if (this == &other) return;
  order = other.order;
  rotated = other.rotated;
  placed = other.placed;
  cut_direction = other.cut_direction;
  run_same = other.run_same;
  run_rotatable = other.run_rotatable;
  number_of_parts = other.number_of_parts;
  length = other.length;
  width = other.width;
  twin = other.twin;
  direction_by_area = other.direction_by_area;
  piece_capacity = other.piece_capacity;
  last_x = other.last_x;
  last_y = other.last_y;
  waste_type = other.waste_type;
}

void t_block_individual::copy_from(const t_block_individual& other) {
  if (this == &other) return;
  copy_genes(other);
  covered_area = other.covered_area;
  covered_area_percent_value = other.covered_area_percent_value;
  waste_area = other.waste_area;
  area_max1 = other.area_max1;
  area_max2 = other.area_max2;
  area_max3 = other.area_max3;
  number_of_pieces = other.number_of_pieces;
  number_of_cuts = other.number_of_cuts;
  number_of_wastes = other.number_of_wastes;
}

double t_block_individual::covered_area_percent() const {
  const double area = static_cast<double>(length) * static_cast<double>(width);
  // A zero-area sheet gives 0 instead of dividing by zero. A 2000 by 1000 sheet with 1,500,000
  // covered gives 75.
  return area > 0 ? covered_area * 100.0 / area : 0;
}

void t_block_individual::write_to_layout(t_working_layout& layout) const {
  // Piece and cut counts are clipped to the layout's room. With 5 parts the cut room is 6·5 + 2 =
  // 32, so 40 cuts write only 32.
  const int32_t piece_count =
      number_of_pieces < layout.num_parts ? number_of_pieces : layout.num_parts;
  const int64_t cut_room = block_cut_capacity(layout.num_parts);
  const int32_t cut_count =
      number_of_cuts < cut_room ? number_of_cuts : static_cast<int32_t>(cut_room);
  write_individual_to_layout(layout, *this, pieces.data(), piece_count, cuts.data(), cut_count,
                             wastes.data(), number_of_wastes);
}

// The global function is named with :: because an unqualified call here would reach this member
// again.
void t_block_individual::remove_empty_wastes() {
  ::remove_empty_wastes(wastes.data(), number_of_wastes);
}
