/*
 * Builds one strip layout into arrays that the caller supplies, through t_strip_output, which
 * counts pieces, cuts and free rectangles against rooms derived from the individual's piece
 * capacity. start_strip_layout seeds free rectangle 0 with the whole sheet and clears the placed
 * flags and areas. find_strip_room and strip_block_fits bound and test a block in a free
 * rectangle. take_strip_block fixes the block's rotation and size, and place_strip_piece, add_cut
 * and put_waste then append the records. Coordinates are computed in 64 bits and clamped to the
 * int32 range when stored.
 */
#include "engines/rectangular/strip_layout_steps.h"

#include "engines/rectangular/int_rect.h"
#include "engines/rectangular/sheet_part_selection.h"

namespace {

// Out-of-range values are clamped rather than wrapped; for example, 3000000000 becomes INT32_MAX.
int32_t narrow(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

// The rooms come from piece_capacity, not from the arrays passed in, so those arrays must hold at
// least that many entries or later writes run past them.
t_strip_output::t_strip_output(t_strip_individual& individual, t_rect_piece* piece_list,
                               t_rect_cut* cut_list, t_rect_waste* waste_list)
    : pieces(piece_list),
      cuts(cut_list),
      wastes(waste_list),
      piece_room(individual.piece_capacity > 0 ? individual.piece_capacity : 0),
      cut_room(narrow(strip_cut_capacity(piece_room))),
      waste_room(narrow(strip_waste_capacity(piece_room))) {}

bool t_strip_output::has_room(int64_t more_pieces, int64_t more_cuts, int64_t more_wastes) const {
  // The counts are widened before adding, so a very large request fails the test instead of
  // overflowing.
  return piece_count + more_pieces <= piece_room && cut_count + more_cuts <= cut_room &&
         waste_count + more_wastes <= waste_room;
}

int32_t t_strip_output::add_cut(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t thickness,
                                int32_t level) {
  if (cut_count >= cut_room) return -1;
  t_rect_cut& c = cuts[cut_count];
  c = t_rect_cut();
  c.x1 = narrow(x1);
  c.y1 = narrow(y1);
  c.x2 = narrow(x2);
  c.y2 = narrow(y2);
  c.thickness = narrow(thickness);
  c.level = level;
  // Returns the new cut's slot, the count before the increment.
  return cut_count++;
}

int32_t t_strip_output::put_waste(const t_rect_waste& like, int64_t x1, int64_t y1, int64_t x2,
                                  int64_t y2, int32_t level, uint8_t strip_flag, bool counted) {
  if (waste_count >= waste_room) return -1;
  t_rect_waste& w = wastes[waste_count];
  // Every field comes from `like`; only the corners, extents, level and strip flag are then
  // overwritten.
  w = like;
  set_rect(w, x1, y1, x2, y2);
  w.aux_value = level;
  w.aux_flag = strip_flag;
  const int32_t slot = waste_count;
  // An uncounted rectangle occupies the next slot only until the next put_waste, which writes the
  // same slot again.
  if (counted) waste_count++;
  return slot;
}

void set_rect(t_rect_waste& w, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  w.x1 = narrow(x1);
  w.y1 = narrow(y1);
  w.x2 = narrow(x2);
  w.y2 = narrow(y2);
  w.length = narrow(x2 - x1);
  w.width = narrow(y2 - y1);
}

void start_strip_layout(t_strip_individual& individual, t_strip_output& out,
                        const t_rect_stock& sheet, bool reset_extents) {
  // Only the counts are reset; stale records beyond them are overwritten as the layout grows.
  out.piece_count = out.cut_count = out.waste_count = 0;
  // With no waste room at all, no free rectangle exists and a decoder finds nowhere to place a
  // part.
  if (out.waste_room >= 1) {
    t_rect_waste& w = out.wastes[0];
    w = t_rect_waste();
    set_rect(w, 0, 0, sheet.length, sheet.width);
    w.aux_value = 0;
    w.aux_flag = 0;
    w.top_cut = w.left_cut = w.bottom_cut = w.right_cut = -1;
    w.index = -1;
    out.waste_count = 1;
  }
  if (reset_extents) {
    individual.last_x = 0;
    individual.last_y = 0;
  }
  individual.covered_area = 0;
  individual.waste_area = 0;
  // Order and rotation flags survive; only the placed flags return to kStripNotPlaced.
  for (int32_t i = 0; i < individual.number_of_parts; i++) {
    individual.placed[i] = kStripNotPlaced;
  }
}

int64_t strip_left_margin(const t_rect_waste& rect, const t_rect_stock& sheet,
                          const t_rect_technical_parameters& parameters) {
  // Only a rectangle on the sheet's left edge with a left trim gets a margin. For example, trim
  // 10, kerf 4 and minimal break 20 give needed = 24 and a margin of 24.
  if (rect.x1 != 0 || sheet.trim.left_thick == 0) return 0;
  const int64_t needed =
      static_cast<int64_t>(parameters.cutter_thickness) + parameters.minimal_break_length_2d;
  return sheet.trim.left_thick > needed ? sheet.trim.left_thick : needed;
}

int64_t strip_top_margin(const t_rect_waste& rect, const t_rect_stock& sheet,
                         const t_rect_technical_parameters& parameters) {
  // The same rule as the left margin, with the minimal break width in place of the minimal break
  // length.
  if (rect.y1 != 0 || sheet.trim.top_thick == 0) return 0;
  const int64_t needed =
      static_cast<int64_t>(parameters.cutter_thickness) + parameters.minimal_break_width;
  return sheet.trim.top_thick > needed ? sheet.trim.top_thick : needed;
}

bool strip_block_fits(int64_t bx, int64_t by, const t_rect_waste& rect, const t_rect_stock& sheet,
                      const t_rect_technical_parameters& parameters) {
  // This rejects sizes that the int32 casts below could not hold.
  if (bx > INT32_MAX || by > INT32_MAX || bx < 0 || by < 0) return false;
  // The block lies after the margins, which a break can make wider than the trim, so the
  // fit test takes those margins and not the bare trims.
  const t_rect_trim& trim = sheet.trim;
  // Only the top margin replaces its trim here; the left, bottom and right trims are passed as
  // they stand.
  const int64_t top = strip_top_margin(rect, sheet, parameters);
  return fits_with_breaks(static_cast<int32_t>(bx), static_cast<int32_t>(by), 0, rect.as_int_rect(),
                          sheet.length, sheet.width,
                          top > INT32_MAX ? INT32_MAX : static_cast<int32_t>(top), trim.left_thick,
                          trim.bottom_thick, trim.right_thick, parameters.minimal_break_width,
                          parameters.minimal_break_length_2d, parameters.cutter_thickness);
}

bool strip_part_fits(const t_rect_part& part, const t_rect_waste& rect, const t_rect_stock& sheet,
                     const t_rect_technical_parameters& parameters) {
  const t_int_rect r = rect.as_int_rect();
  // The test with argument 1 is tried only when the part may rotate.
  return piece_fits_in_waste(part.length, part.width, r, 0, sheet, parameters) ||
         (part.allow_rotation &&
          piece_fits_in_waste(part.length, part.width, r, 1, sheet, parameters));
}

int32_t strip_margin_level(int32_t named_level, bool horizontal, uint8_t first_direction) {
  // For example, with first_direction 0, level 2 runs horizontally: a horizontal cut keeps level 2
  // and a vertical cut gets 3. With first_direction 1, a horizontal cut named 2 gets 3.
  const bool level_runs_horizontally = (named_level + first_direction) % 2 == 0;
  return level_runs_horizontally == horizontal ? named_level : named_level + 1;
}

int64_t strip_count(int64_t extent, int64_t pitch, int64_t kerf) {
  // For example, an extent of 100, a pitch of 30 and a kerf of 5 give 105 / 35 = 3, and three
  // pieces take 3*30 + 2*5 = 100. A non-positive divisor gives 0 instead of dividing by zero.
  if (pitch + kerf <= 0 || extent + kerf <= 0) return 0;
  return (extent + kerf) / (pitch + kerf);
}

bool place_strip_piece(t_strip_individual& individual, t_strip_output& out,
                       const t_rect_part* parts, int32_t part_index, int64_t x, int64_t y,
                       int32_t dx, int32_t dy) {
  // When the piece array is full, nothing is written and the part stays unplaced.
  if (out.piece_count >= out.piece_room) return false;
  const t_rect_part& part = parts[part_index];
  t_rect_piece& piece = out.pieces[out.piece_count++];
  piece = t_rect_piece();
  piece.x1 = narrow(x);
  piece.y1 = narrow(y);
  piece.x2 = narrow(x + dx);
  piece.y2 = narrow(y + dy);
  piece.length = dx;
  piece.width = dy;
  piece.part_index = part.index;
  piece.user_id = part.user_id;
  // The stored rotation is the parity of the part's own pre-rotation and the individual's flag, so
  // both set give 0.
  piece.rotated = static_cast<uint8_t>((part.pre_rotated + individual.rotated[part_index]) % 2);
  individual.placed[part_index] = 0;
  return true;
}

t_strip_block take_strip_block(t_strip_individual& individual, const t_strip_output& out,
                               const t_rect_part* parts, const t_rect_technical_parameters& prm,
                               const t_strip_choice& choice, int32_t i) {
  const int64_t kerf = prm.cutter_thickness;
  const int32_t count = choice.along_x * choice.along_y;
  // The turn is applied before the sizes are read, so dx and dy below describe the turned pieces.
  // It covers every position i .. i+count-1 that the block will take.
  if (choice.toggle) {
    for (int32_t s = i; s < i + count; s++) {
      const int32_t q = individual.order[s];
      individual.rotated[q] = static_cast<uint8_t>(1 - individual.rotated[q]);
    }
  }
  t_strip_block block;
  block.part = individual.order[i];
  const t_rect_part& part = parts[block.part];
  // Every piece of the block takes the size of the part at position i.
  block.dx = individual.rotated[block.part] ? part.width : part.length;
  block.dy = individual.rotated[block.part] ? part.length : part.width;
  // For example, along_x 3, dx 200 and kerf 4 give bx = 600 + 8 = 608.
  block.bx = choice.along_x * static_cast<int64_t>(block.dx) + (choice.along_x - 1) * kerf;
  block.by = choice.along_y * static_cast<int64_t>(block.dy) + (choice.along_y - 1) * kerf;
  // The area is counted here, before any piece of the block is placed.
  individual.covered_area += static_cast<double>(count) * static_cast<double>(block.dx) * block.dy;
  block.k = kerf;
  block.sx = choice.start_x;
  block.sy = choice.start_y;
  block.chosen = out.wastes[choice.rectangle];
  block.x1 = block.chosen.x1;
  block.y1 = block.chosen.y1;
  block.x2 = block.chosen.x2;
  block.y2 = block.chosen.y2;
  block.first_direction = prm.first_direction_multi_stages;
  return block;
}

bool find_strip_room(const t_rect_waste& rect, const t_rect_part& part, const t_rect_stock& sheet,
                     const t_rect_technical_parameters& parameters, t_strip_room& room) {
  const int64_t mx = strip_left_margin(rect, sheet, parameters);
  const int64_t my = strip_top_margin(rect, sheet, parameters);
  // Margins wider than the rectangle leave no room.
  if (rect.x1 + mx > rect.x2 || rect.y1 + my > rect.y2) return false;
  if (!strip_part_fits(part, rect, sheet, parameters)) return false;
  // The extents reach from the sheet's origin, not the rectangle's; they only bound the
  // blocks tried, the fit test decides.
  room.x_extent = rect.x2 - mx - (rect.x2 == sheet.length ? sheet.trim.right_thick : 0);
  room.y_extent = rect.y2 - my - (rect.y2 == sheet.width ? sheet.trim.bottom_thick : 0);
  room.start_x = static_cast<int32_t>(rect.x1 + mx);
  room.start_y = static_cast<int32_t>(rect.y1 + my);
  // aux_value holds the level that put_waste stored, so strip direction alternates from one level
  // to the next, starting from the first direction.
  room.direction = (parameters.first_direction_multi_stages + rect.aux_value) % 2;
  return true;
}
