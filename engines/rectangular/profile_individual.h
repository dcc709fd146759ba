// One individual of the profile search: an order of the parts with a rotation flag per
// part, and what its last decoding made of the area: single pieces laid at the lowest,
// then leftmost, free place, the waste rectangles around them and the shape of the two
// profiles that guided the placement. Profile layouts carry no cuts.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/rectangular/rect_layout.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/working_layout.h"

class t_profile_individual {
 public:
  int32_t length = 0;  // the working area's extent along x
  int32_t width = 0;   // along y
  int32_t number_of_parts = 0;
  // Layout arrays; only the search's best, swapped best and compacted individuals own
  // them (pieces c, wastes 4c + 4, grown when the waste rectangles need more).
  std::vector<t_rect_piece> pieces;
  int32_t number_of_pieces = 0;
  int32_t number_of_cuts = 0;  // always 0: profile layouts record no cuts
  std::vector<t_rect_waste> wastes;
  int32_t number_of_wastes = 0;
  uint8_t waste_type = 0;
  int32_t piece_capacity = 0;
  std::vector<int32_t> order;    // part table indexes in decoding order
  std::vector<uint8_t> rotated;  // by part: it lies turned
  std::vector<int8_t> placed;    // by part: -1 not placed, 0 placed
  double covered_area = 0;
  double waste_area = 0;
  double area_max1 = 0, area_max2 = 0, area_max3 = 0;
  int32_t last_x = 0, last_y = 0;
  int32_t x_segments = 0, y_segments = 0;

  void init();
  // The per-part arrays for n parts, zeroed; nothing placed.
  void allocate(int32_t n);
  // The per-part arrays and the layout arrays for capacity c.
  void allocate_best(int32_t n, int32_t c);
  void release();
  // Genes, statistics, counts and sizes; the layout arrays stay where they are.
  void copy_from(const t_profile_individual& other);
  // Total and three largest areas of the wastes in this individual's own list.
  void compute_waste_statistics();
  void remove_empty_wastes();
  // Part slots, pieces, wastes, statistics and extents into the working layout, whose
  // waste array is made larger when it lacks room; no cuts.
  void write_to_layout(t_working_layout& layout) const;

  // Some piece, grown by the kerf on every side, holds the point strictly inside.
  bool point_in_piece(int32_t x, int32_t y, int32_t kerf) const;
  // The free rectangles of the finished layout in the working sheet: a grid along every
  // piece edge grown by the kerf, free cells joined down the columns and then along the
  // rows, and a kerf given up between wastes that touch along x. Replaces the waste list
  // and its statistics.
  void compute_wastes(const t_rect_stock& working_sheet, int32_t kerf);
};
