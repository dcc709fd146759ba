// Steps the two strip decoders share: starting a layout from the whole sheet, walking the
// decoding order, the trim margins of a free rectangle, the extents that bound the block
// counts, and appending cuts, free rectangles and pieces within the room of the decoder's
// arrays.
#pragma once
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engines/rectangular/optimization_engine_2.h"
#include "engines/rectangular/rect_layout.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rectangular_technical_parameters.h"
#include "engines/rectangular/strip_individual.h"

// The three arrays a decoder writes and how much each holds.
struct t_strip_output {
  t_rect_piece* pieces;
  t_rect_cut* cuts;
  t_rect_waste* wastes;
  int32_t piece_room;
  int32_t cut_room;
  int32_t waste_room;
  int32_t piece_count = 0;
  int32_t cut_count = 0;
  int32_t waste_count = 0;

  t_strip_output(t_strip_individual& individual, t_rect_piece* piece_list, t_rect_cut* cut_list,
                 t_rect_waste* waste_list);

  // Whether a block of the given pieces, with at most that many cuts and free rectangles
  // more, still fits the arrays.
  bool has_room(int64_t more_pieces, int64_t more_cuts, int64_t more_wastes) const;
  // -1, with nothing written, when the cut array is full.
  int32_t add_cut(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t thickness, int32_t level);
  // A free rectangle at the next slot, its other fields from `like`; -1 when full. The
  // count grows only when `counted`.
  int32_t put_waste(const t_rect_waste& like, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                    int32_t level, uint8_t strip_flag, bool counted);
};

// The whole sheet as free rectangle 0 (level 0, strip flag 0, every other field -1),
// nothing placed or covered; last_x and last_y are reset only when asked.
void start_strip_layout(t_strip_individual& individual, t_strip_output& out,
                        const t_rect_stock& sheet, bool reset_extents);

void set_rect(t_rect_waste& w, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

// The offsets a block keeps from the sheet's left and top edges in a free rectangle
// that touches them: the trim, or a kerf and the minimal break when that is larger.
int64_t strip_left_margin(const t_rect_waste& rect, const t_rect_stock& sheet,
                          const t_rect_technical_parameters& parameters);
int64_t strip_top_margin(const t_rect_waste& rect, const t_rect_stock& sheet,
                         const t_rect_technical_parameters& parameters);

// Whether a block of bx x by fits the free rectangle laid at its margins.
bool strip_block_fits(int64_t bx, int64_t by, const t_rect_waste& rect, const t_rect_stock& sheet,
                      const t_rect_technical_parameters& parameters);
// Whether the part fits the free rectangle as it is or, when it may turn, turned.
bool strip_part_fits(const t_rect_part& part, const t_rect_waste& rect, const t_rect_stock& sheet,
                     const t_rect_technical_parameters& parameters);

// The level of a trim margin's cut: the stage the decoder names for it, or the stage after
// it when that stage runs the other way, so that levels of equal parity keep one
// direction on the whole sheet (horizontal cuts at levels of the first direction's
// parity).
int32_t strip_margin_level(int32_t named_level, bool horizontal, uint8_t first_direction);

// How many pitches of `pitch` fit `extent` with a kerf between them; never negative.
int64_t strip_count(int64_t extent, int64_t pitch, int64_t kerf);

// One piece of the part at (x, y), laid as the individual's rotation flag says; the part
// is marked placed. False when the piece array is full.
bool place_strip_piece(t_strip_individual& individual, t_strip_output& out,
                       const t_rect_part* parts, int32_t part_index, int64_t x, int64_t y,
                       int32_t dx, int32_t dy);

// The block a choice names at order position i: the first part of it, the size its
// pieces have as they lie, the block's size with a kerf between neighbours, where it
// starts and the free rectangle it goes into, its corners widened for the arithmetic.
struct t_strip_block {
  int32_t part;
  int32_t dx;
  int32_t dy;
  int64_t bx;
  int64_t by;
  int64_t k;  // the cutter thickness
  int64_t sx;
  int64_t sy;
  t_rect_waste chosen;  // a copy: the record itself is rewritten as the block is laid
  int64_t x1;
  int64_t y1;
  int64_t x2;
  int64_t y2;
  uint8_t first_direction;
};

// Turns the block's pieces when the choice says so, adds their area to the individual's
// covered area and answers the block.
t_strip_block take_strip_block(t_strip_individual& individual, const t_strip_output& out,
                               const t_rect_part* parts, const t_rect_technical_parameters& prm,
                               const t_strip_choice& choice, int32_t i);

// What a free rectangle offers a block: the extents that bound the block counts, where
// the block starts at the rectangle's trim margins, and the direction of the rectangle's
// strips (0 along x).
struct t_strip_room {
  int64_t x_extent = 0;
  int64_t y_extent = 0;
  int32_t start_x = 0;
  int32_t start_y = 0;
  int32_t direction = 0;
};

// False when the rectangle has no room for the part at its margins, neither as it lies
// nor, when it may turn, turned.
bool find_strip_room(const t_rect_waste& rect, const t_rect_part& part, const t_rect_stock& sheet,
                     const t_rect_technical_parameters& parameters, t_strip_room& room);

// The part at one order position as it lies, and the most pieces a block of it may have
// for the room left in the decoder's arrays.
struct t_strip_part_at {
  const t_rect_part& part;
  int32_t dx;
  int32_t dy;
  bool may_turn;
  int64_t most_room;
};

// Decodes the individual's order: for each position, consider(rect, h, part_at, i, choice)
// weighs every free rectangle and place(choice, i) lays the block chosen, which takes the
// positions up to its piece count. A part that no rectangle takes, or that would overrun
// the arrays, stays unplaced. Ends with the individual's counts and waste statistics.
template <typename Consider, typename Place>
void decode_strip_order(t_strip_individual& ind, t_strip_output& out, const t_rect_part* parts,
                        const t_rect_stock& sheet, const Consider& consider, const Place& place) {
  const int32_t n = ind.number_of_parts;
  int32_t i = 0;
  while (i < n) {
    const int32_t part_index = ind.order[i];
    const t_rect_part& part = parts[part_index];
    const int32_t dx = ind.rotated[part_index] ? part.width : part.length;
    const int32_t dy = ind.rotated[part_index] ? part.length : part.width;
    // The sheet optimiser never offers a part without extent; with kerf 0 its pitch would
    // be 0.
    assert(dx > 0 && dy > 0);
    // A block adds its pieces and at most three cuts more than pieces (two margins and the
    // cuts that close it), and three free rectangles; with no room even for one piece the
    // part stays unplaced.
    if (dx <= 0 || dy <= 0 || !out.has_room(1, 4, 3)) {
      i++;
      continue;
    }
    const bool may_turn = part.allow_rotation != 0 && part.length != part.width &&
                          ind.run_rotatable[i] >= ind.run_same[i];
    const int64_t most_room =
        std::min<int64_t>(out.piece_room - out.piece_count, out.cut_room - out.cut_count - 3);
    const t_strip_part_at part_at{part, dx, dy, may_turn, most_room};

    t_strip_choice choice;
    choice.rectangle_area = static_cast<double>(sheet.length) * static_cast<double>(sheet.width);
    const int32_t rectangles = out.waste_count;
    for (int32_t h = 0; h < rectangles; h++) consider(out.wastes[h], h, part_at, i, choice);
    if (choice.rectangle < 0) {
      i++;
      continue;
    }
    place(choice, i);
    i += choice.along_x * choice.along_y;
  }

  ind.number_of_pieces = out.piece_count;
  ind.number_of_cuts = out.cut_count;
  ind.number_of_wastes = out.waste_count;
  ind.compute_waste_statistics(out.wastes, out.waste_count);
}
