// One individual of the strip search: an order of the sheet's parts with a rotation flag
// per part, and what its last decoding made of the sheet. Population members keep only
// the per-part arrays; the decoders write the layout into the search's scratch arrays,
// and only the search's best individual owns layout arrays.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/rectangular/rect_layout.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/working_layout.h"

constexpr uint8_t kStripNotPlaced = 255;

class t_strip_individual {
 public:
  int32_t length = 0;  // the sheet's extent along x
  int32_t width = 0;   // along y
  int32_t number_of_parts = 0;
  std::vector<t_rect_piece> pieces;
  int32_t number_of_pieces = 0;
  std::vector<t_rect_cut> cuts;
  int32_t number_of_cuts = 0;
  std::vector<t_rect_waste> wastes;
  int32_t number_of_wastes = 0;
  uint8_t waste_type = 0;
  int32_t piece_capacity = 0;
  std::vector<int32_t> order;    // part indexes in decoding order
  std::vector<uint8_t> rotated;  // by part: its width lies along x
  std::vector<uint8_t> placed;   // by part: kStripNotPlaced, or 0 once placed
  double covered_area = 0;
  double waste_area = 0;
  double area_max1 = 0, area_max2 = 0, area_max3 = 0;
  // The largest x and y a strip has reached.
  int32_t last_x = 0, last_y = 0;
  std::vector<int32_t> run_same;       // by order position
  std::vector<int32_t> run_rotatable;  // by order position
  // 1 for the second of each initial pair: its decodings also try a part turned when it
  // already fits as it lies.
  uint8_t twin = 0;
  uint8_t first_direction = 0;

  void init();
  // Per-part arrays of n entries (identity order, nothing turned or placed); no layout
  // arrays; waste type 0.
  void allocate(int32_t n);
  // allocate, plus layout arrays for capacity c (pieces c, cuts 3c + 2, wastes 4c + 4).
  void allocate_best(int32_t n, int32_t c);
  void release();
  // The per-part arrays and every scalar; never the layout arrays.
  void copy_from(const t_strip_individual& other);

  // Identity order, and each part that may turn turned when its longer side lies the
  // other way from the sheet's. True when some part may turn.
  bool reset_order(const t_rect_part* parts);
  void compute_runs(const t_rect_part* parts);
  // Total and three largest areas of the wastes; the decoders call it last.
  void compute_waste_statistics(const t_rect_waste* list, int32_t count);
  void remove_empty_wastes();
  // Placed flags into the layout's part slots, the layout arrays given and this
  // individual's statistics and extents. False, with nothing written, when the layout
  // has no room for them.
  bool write_to_layout(t_working_layout& layout, const t_rect_piece* piece_list,
                       const t_rect_cut* cut_list, const t_rect_waste* waste_list) const;
  bool write_to_layout(t_working_layout& layout) const {
    return write_to_layout(layout, pieces.data(), cuts.data(), wastes.data());
  }
  // Sorts indices[from..to] by the pieces they point at: by_x by top x, then the larger
  // extent along x, then along y; else by top y, then the larger extent along y, then
  // along x. The order entries at the same positions are exchanged in step.
  void sort_pieces(int32_t* indices, int32_t from, int32_t to, bool by_x);
};

// Room of the strip decoders' arrays for piece capacity c.
inline int64_t strip_cut_capacity(int32_t c) { return 3 * static_cast<int64_t>(c) + 2; }
inline int64_t strip_waste_capacity(int32_t c) { return 4 * static_cast<int64_t>(c) + 4; }
