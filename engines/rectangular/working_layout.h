// The layout of the sheet being filled: the layout block with arrays sized once for the
// whole part table, the statistics the search reports, and a slot per offered part. The
// searches and decoders write into it without growing it; only engine 1's leftover
// refill adds waste rectangles.
#pragma once
#include <cstdint>

#include "engines/rectangular/rect_layout.h"

class t_working_layout : public t_rect_layout {
public:
  int32_t last_x;  // extent of the used part of the sheet, as the search reports it
  int32_t last_y;
  double covered_area;
  double area_max1, area_max2, area_max3;
  double waste_area;
  // Per entry of the part table: -1 not placed, 0 placed on this sheet, k >= 1 on the
  // k-th identical repeat of it.
  int32_t* part_slot;
  // Room in the waste array once grow_wastes has made it larger than allocate did.
  int32_t waste_capacity;

  t_working_layout();
  ~t_working_layout() { release(); }

  // Arrays for the current num_parts: pieces num_parts, cuts 6 x num_parts + 2, wastes
  // 8 x num_parts + 4, part slots num_parts. Earlier arrays are freed first.
  void allocate();
  void release();
  // Nothing placed: every slot -1, counts, extents and statistics 0.
  void reset();
  // Copies other's elements, part slots, statistics, counts, sheet size and extents into
  // the existing arrays; num_parts stays. False, with nothing copied, when other holds
  // more than this layout's arrays have room for (pieces num_parts, cuts
  // 6 x num_parts + 2, wastes 8 x num_parts + 4 or what grow_wastes made).
  bool assign(const t_working_layout& other);
  void forget_arrays();
  // Drops every waste narrower than 1 along either axis; the rest keep their order.
  void remove_empty_wastes();
  // Room for k more wastes; the count stays.
  void grow_wastes(int32_t k);
  // Reflects the layout about the sheet's middle across x (or y); the kerf of every cut
  // across that axis again lies after its coordinate.
  void mirror_x(int32_t L);
  void mirror_y(int32_t W);
};

// The bare-array form of remove_empty_wastes, for the searches' scratch arrays.
void remove_empty_wastes(t_rect_waste* wastes, int32_t& count);
// Exchanges the layout's three array pointers with the given ones.
void swap_layout_arrays(t_rect_layout& layout, t_rect_piece*& pieces, t_rect_cut*& cuts,
                        t_rect_waste*& wastes);
// Moves every element by a along x (or y); nothing for a <= 0.
void shift_layout_x(t_rect_layout& layout, int32_t a);
void shift_layout_y(t_rect_layout& layout, int32_t a);
