// One individual of the block search: an order of the sheet's parts with a rotation flag
// and a first-cut direction per part, and what its last decoding made of the sheet.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/rectangular/rect_layout.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/working_layout.h"

class t_block_individual {
 public:
  int32_t length = 0;  // the sheet's extent along x
  int32_t width = 0;   // along y
  int32_t number_of_parts = 0;
  // Layout arrays; only the search's best individual owns them.
  std::vector<t_rect_piece> pieces;
  int32_t number_of_pieces = 0;
  std::vector<t_rect_cut> cuts;
  int32_t number_of_cuts = 0;
  std::vector<t_rect_waste> wastes;
  int32_t number_of_wastes = 0;
  uint8_t waste_type = 0;
  int32_t piece_capacity = 0;
  std::vector<int32_t> order;    // part table indexes in decoding order
  std::vector<uint8_t> rotated;  // by part: its width lies along x
  std::vector<int8_t> placed;    // by part: -1 not placed, 0 placed
  double covered_area = 0;
  double covered_area_percent_value = 0;
  double waste_area = 0;
  double area_max1 = 0, area_max2 = 0, area_max3 = 0;
  int32_t last_x = 0, last_y = 0;
  std::vector<int32_t> run_same;       // by order position
  std::vector<int32_t> run_rotatable;  // by order position
  std::vector<uint8_t> cut_direction;  // by part
  uint8_t twin = 0;
  uint8_t direction_by_area = 0;

  void init();
  // The per-part arrays for n parts, zeroed.
  void allocate(int32_t n);
  // The per-part arrays and layout arrays for capacity c: pieces c, cuts 6c + 2,
  // wastes 8c + 4.
  void allocate_best(int32_t n, int32_t c);
  void release();

  // Runs of equal laid size, and of sizes equal up to turning among parts that may turn.
  void compute_runs(const t_rect_part* parts);
  // Total and three largest areas of the wastes of positive extent.
  void compute_waste_statistics(const t_rect_waste* list, int32_t count);
  void copy_genes(const t_block_individual& other);
  void copy_from(const t_block_individual& other);
  double covered_area_percent() const;
  // Writes this individual's placed flags, layout arrays, statistics and extents into the
  // working layout, whose arrays must have room for them.
  void write_to_layout(t_working_layout& layout) const;
  void remove_empty_wastes();
};

// Scratch capacities of the decoder's arrays for piece capacity c.
inline int64_t block_cut_capacity(int32_t c) { return 6 * static_cast<int64_t>(c) + 2; }
inline int64_t block_waste_capacity(int32_t c) { return 8 * static_cast<int64_t>(c) + 4; }
