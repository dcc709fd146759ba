// The layout of the sheet being filled: the layout block with arrays sized once for the
// whole part table, the statistics the search reports, and a slot per offered part. The
// searches and decoders write into it without growing it; only engine 1's leftover
// refill adds waste rectangles.
#pragma once
#include <cstdint>

#include "engines/rectangular/int_rect.h"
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
  // Room in the piece and cut arrays, which allocate_reusing may have kept from a larger
  // num_parts.
  int32_t piece_capacity;
  int64_t cut_capacity;

  t_working_layout();
  ~t_working_layout() { release(); }

  // Arrays for the current num_parts: pieces num_parts, cuts 6 x num_parts + 2, wastes
  // 8 x num_parts + 4, part slots num_parts. Earlier arrays are freed first.
  void allocate();
  // Like allocate, but keeps the present arrays when they have room for the current
  // num_parts, so that a layout filled once per sheet does not build and fill arrays
  // sized for the whole part table every time. Kept elements hold what was written last;
  // nothing reads an element past the counts.
  void allocate_reusing();
  // No parts and no elements, like release, but the arrays stay for allocate_reusing.
  void empty_keeping_arrays();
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

  // Cut cleaning and cutting order. Drops every cut lying on the same line within another
  // parallel one (of two identical cuts the first stays); the rest keep their order.
  void remove_covered_cuts();
  // Puts the cuts into guillotine sequence over the rectangle: each one runs across a
  // rectangle bounded by the rectangle's edges and cuts earlier in the sequence. False,
  // with the order unchanged, when some cut never spans such a rectangle.
  bool order_cuts(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Orders the cuts so that each starts just past the kerf of a line already in the
  // sequence (the sheet's borders first) and ends on another, in passes alternating
  // between the two directions; an even first direction starts with horizontal cuts, an
  // odd one with vertical cuts. Cuts that no pass can place follow in their old order, so
  // every cut is kept.
  void order_cuts_from_borders(int32_t L, int32_t W, int32_t first_direction);
  // Reorders the strips that the level-K cuts make in the rectangle so that no non-empty
  // strip is followed by a larger one, moving everything inside them, and does the same
  // one level deeper, down to deepest_level. axis 1 measures along x, 0 along y.
  void relocate_stage_cuts(int32_t level, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           int32_t deepest_level, int32_t axis);

 private:
  void order_cuts_in_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, t_rect_cut* output,
                          char* visited, int32_t& output_count);
};

// The bare-array form of remove_empty_wastes, for the searches' scratch arrays.
void remove_empty_wastes(t_rect_waste* wastes, int32_t& count);
// Exchanges the layout's three array pointers with the given ones.
void swap_layout_arrays(t_rect_layout& layout, t_rect_piece*& pieces, t_rect_cut*& cuts,
                        t_rect_waste*& wastes);
// Moves every element by a along x (or y); nothing for a <= 0.
void shift_layout_x(t_rect_layout& layout, int32_t a);
void shift_layout_y(t_rect_layout& layout, int32_t a);

// The largest x (or y) of the pieces lying in the rectangle, and at least the
// rectangle's own x1 (or y1).
int32_t max_piece_x_in_rect(const t_rect_piece* pieces, int32_t count, const t_int_rect& rect);
int32_t max_piece_y_in_rect(const t_rect_piece* pieces, int32_t count, const t_int_rect& rect);
// Whether the rest of a stage rectangle after cut i counts as a strip: the first cut
// lying inside the rectangle from cut i's start to the rectangle's far corner decides,
// by that rectangle having extent along both axes; false with no such cut.
bool stage_strip_is_last(const t_rect_cut* cuts, int32_t count, int32_t i, const t_int_rect& rect);
// Moves everything lying in rectangle a_rect by b + kerf and everything lying in b_rect by
// -(a + kerf), along x when along_x, else along y; the cuts e, i and n (-1 for none) stay.
void shift_rect_contents(t_rect_layout& layout, int32_t a, int32_t b, bool along_x,
                         const t_int_rect& a_rect, const t_int_rect& b_rect, int32_t e, int32_t i,
                         int32_t n, int32_t kerf);

// Writes a search individual into the layout: its placed flags (0 for placed) into the
// part slots, the elements given with their counts, and the individual's statistics,
// sheet size and extents. The piece and cut arrays must have room; the waste array is
// made larger when it lacks room, and keeps at least its allocated room because later
// copies into it count on that.
template <typename Individual>
void write_individual_to_layout(t_working_layout& layout, const Individual& individual,
                                const t_rect_piece* pieces, int32_t piece_count,
                                const t_rect_cut* cuts, int32_t cut_count,
                                const t_rect_waste* wastes, int32_t waste_count) {
  for (int32_t i = 0; layout.part_slot && i < individual.number_of_parts && i < layout.num_parts;
       i++) {
    layout.part_slot[i] = individual.placed[i] == 0 ? 0 : -1;
  }
  for (int32_t i = 0; i < piece_count; i++) layout.pieces[i] = pieces[i];
  for (int32_t i = 0; i < cut_count; i++) layout.cuts[i] = cuts[i];
  if (waste_count > layout.waste_capacity) {
    delete[] layout.wastes;
    layout.wastes = new t_rect_waste[waste_count];
    layout.waste_capacity = waste_count;
  }
  for (int32_t i = 0; i < waste_count; i++) layout.wastes[i] = wastes[i];
  layout.num_pieces = piece_count;
  layout.num_cuts = cut_count;
  layout.num_wastes = waste_count;
  layout.covered_area = individual.covered_area;
  layout.waste_area = individual.waste_area;
  layout.area_max1 = individual.area_max1;
  layout.area_max2 = individual.area_max2;
  layout.area_max3 = individual.area_max3;
  layout.L = individual.length;
  layout.W = individual.width;
  layout.last_x = individual.last_x;
  layout.last_y = individual.last_y;
}
