/*
 * Keeps the arrays of a t_working_layout sized from num_parts, and moves, copies, mirrors and
 * shifts the layout's wastes, pieces and cuts. allocate and allocate_reusing size the arrays.
 * reset marks every part slot -1 and zeroes the counts before a sheet is filled. assign copies a
 * finished layout into arrays that are already sized, and refuses one that does not fit. The
 * capacity fields record the room that allocate or grow_wastes gave, and allocate_reusing and
 * assign read them, so any code that replaces the arrays must update them too.
 */
#include "engines/rectangular/working_layout.h"

#include <cassert>
#include <utility>

namespace {

template <typename T>
void reflect_x(T& element, int32_t L) {
  const int32_t x1 = element.x1;
  element.x1 = L - element.x2;
  element.x2 = L - x1;
}

// The same reflection across y, with W the sheet's width.
template <typename T>
void reflect_y(T& element, int32_t W) {
  const int32_t y1 = element.y1;
  element.y1 = W - element.y2;
  element.y2 = W - y1;
}

}  // namespace

t_working_layout::t_working_layout()
    : last_x(0),
      last_y(0),
      covered_area(0),
      area_max1(0),
      area_max2(0),
      area_max3(0),
      waste_area(0),
      part_slot(nullptr),
      waste_capacity(0),
      piece_capacity(0),
      cut_capacity(0) {}

void t_working_layout::allocate() {
  // A negative num_parts counts as 0: pieces and slots are then null, while cuts still get 2
  // entries and wastes 4.
  const int32_t parts = num_parts > 0 ? num_parts : 0;
  delete[] pieces;
  delete[] cuts;
  delete[] wastes;
  delete[] part_slot;
  // For num_parts 3 this gives pieces 3, cuts 20 and wastes 28; the capacities must match what is
  // allocated because allocate_reusing and assign trust them.
  waste_capacity = 8 * parts + 4;
  piece_capacity = parts;
  cut_capacity = 6 * parts + 2;
  pieces = parts > 0 ? new t_rect_piece[parts] : nullptr;
  cuts = new t_rect_cut[6 * parts + 2];
  wastes = new t_rect_waste[waste_capacity];
  part_slot = parts > 0 ? new int32_t[parts] : nullptr;
}

void t_working_layout::allocate_reusing() {
  const int64_t parts = num_parts;
  // Without parts allocate leaves the piece and slot arrays out, which callers can see.
  const bool room = parts > 0 && pieces && cuts && wastes && part_slot && piece_capacity >= parts &&
                    cut_capacity >= 6 * parts + 2 && waste_capacity >= 8 * parts + 4;
  // Falling back to allocate frees the old arrays, so pointers taken into them before this call no
  // longer hold.
  if (!room) allocate();
}

void t_working_layout::empty_keeping_arrays() {
  num_pieces = num_cuts = num_wastes = 0;
  // Capacities stay as they are, which is what lets allocate_reusing keep the arrays once
  // num_parts is set again.
  num_parts = 0;
}

void t_working_layout::release() {
  t_rect_layout::release();
  delete[] part_slot;
  part_slot = nullptr;
  waste_capacity = 0;
  piece_capacity = 0;
  cut_capacity = 0;
}

void t_working_layout::reset() {
  // part_slot is null when allocate ran with no parts, and the guard then skips the slot loop.
  for (int32_t i = 0; part_slot && i < num_parts; i++) part_slot[i] = -1;
  num_cuts = num_pieces = num_wastes = 0;
  last_x = last_y = 0;
  covered_area = 0;
  area_max1 = area_max2 = area_max3 = 0;
  waste_area = 0;
}

bool t_working_layout::assign(const t_working_layout& other) {
  if (this == &other) return true;
  const int64_t parts = num_parts;
  // The waste room is the larger of the grown capacity and the default size, so a layout whose
  // wastes were grown can take other's extra wastes.
  const int64_t waste_room = waste_capacity > 8 * parts + 4 ? waste_capacity : 8 * parts + 4;
  const bool fits = other.num_pieces <= parts && other.num_cuts <= 6 * parts + 2 &&
                    other.num_wastes <= waste_room && other.num_parts <= parts;
  assert(fits && "a working layout is assigned only from one of its size or smaller");
  if (!fits) return false;
  // Only the first num_cuts, num_wastes and num_pieces elements are copied; elements past the
  // counts keep what they held.
  for (int32_t i = 0; i < other.num_cuts; i++) cuts[i] = other.cuts[i];
  for (int32_t i = 0; i < other.num_wastes; i++) wastes[i] = other.wastes[i];
  for (int32_t i = 0; i < other.num_pieces; i++) pieces[i] = other.pieces[i];
  for (int32_t i = 0; other.part_slot && i < other.num_parts; i++) {
    part_slot[i] = other.part_slot[i];
  }
  covered_area = other.covered_area;
  area_max1 = other.area_max1;
  area_max2 = other.area_max2;
  area_max3 = other.area_max3;
  waste_area = other.waste_area;
  num_cuts = other.num_cuts;
  num_wastes = other.num_wastes;
  num_pieces = other.num_pieces;
  L = other.L;
  W = other.W;
  last_x = other.last_x;
  last_y = other.last_y;
  return true;
}

// Clears the pointers without freeing the arrays, so release and the destructor no longer free
// them.
void t_working_layout::forget_arrays() {
  pieces = nullptr;
  cuts = nullptr;
  wastes = nullptr;
  part_slot = nullptr;
  waste_capacity = 0;
  piece_capacity = 0;
  cut_capacity = 0;
}

void t_working_layout::remove_empty_wastes() { ::remove_empty_wastes(wastes, num_wastes); }

void t_working_layout::grow_wastes(int32_t k) {
  if (k <= 0) return;
  // Only the num_wastes live elements are copied, and capacity becomes exactly num_wastes + k: 5
  // wastes and k 3 give capacity 8, even if it was larger before.
  t_rect_waste* grown = new t_rect_waste[num_wastes + k];
  for (int32_t i = 0; i < num_wastes; i++) grown[i] = wastes[i];
  delete[] wastes;
  wastes = grown;
  waste_capacity = num_wastes + k;
}

void t_working_layout::mirror_x(int32_t L_sheet) {
  for (int32_t i = 0; i < num_wastes; i++) reflect_x(wastes[i], L_sheet);
  for (int32_t i = 0; i < num_pieces; i++) reflect_x(pieces[i], L_sheet);
  for (int32_t i = 0; i < num_cuts; i++) {
    t_rect_cut& cut = cuts[i];
    reflect_x(cut, L_sheet);
    // A vertical cut's kerf lay after its x and would lie before it after reflection, so the cut
    // moves back by thickness: with L 100 and thickness 3, a cut at 40 (kerf 40..43) reflects to
    // 60 and moves to 57, giving kerf 57..60.
    if (!cut.is_horizontal()) {
      cut.x1 -= cut.thickness;
      cut.x2 -= cut.thickness;
    }
  }
}

void t_working_layout::mirror_y(int32_t W_sheet) {
  for (int32_t i = 0; i < num_wastes; i++) reflect_y(wastes[i], W_sheet);
  for (int32_t i = 0; i < num_pieces; i++) reflect_y(pieces[i], W_sheet);
  for (int32_t i = 0; i < num_cuts; i++) {
    t_rect_cut& cut = cuts[i];
    reflect_y(cut, W_sheet);
    // Horizontal cuts carry their kerf along y, so here they, and not the vertical ones, move back
    // by thickness.
    if (cut.is_horizontal()) {
      cut.y1 -= cut.thickness;
      cut.y2 -= cut.thickness;
    }
  }
}

void remove_empty_wastes(t_rect_waste* wastes, int32_t& count) {
  if (!wastes) return;
  int32_t kept = 0;
  for (int32_t i = 0; i < count; i++) {
    // A waste whose width or length is below 1 is dropped; kept wastes move down in their order
    // and count shrinks to their number.
    if (wastes[i].width < 1 || wastes[i].length < 1) continue;
    if (kept != i) wastes[kept] = wastes[i];
    kept++;
  }
  count = kept;
}

void swap_layout_arrays(t_rect_layout& layout, t_rect_piece*& pieces, t_rect_cut*& cuts,
                        t_rect_waste*& wastes) {
  // Counts are not exchanged, so the caller must keep num_pieces, num_cuts and num_wastes
  // consistent with the arrays it swaps in.
  std::swap(layout.pieces, pieces);
  std::swap(layout.cuts, cuts);
  std::swap(layout.wastes, wastes);
}

void shift_layout_x(t_rect_layout& layout, int32_t a) {
  // Only positive shifts apply; x1 and x2 move together, so sizes stay.
  if (a <= 0) return;
  for (int32_t i = 0; i < layout.num_wastes; i++) {
    layout.wastes[i].x1 += a;
    layout.wastes[i].x2 += a;
  }
  for (int32_t i = 0; i < layout.num_pieces; i++) {
    layout.pieces[i].x1 += a;
    layout.pieces[i].x2 += a;
  }
  for (int32_t i = 0; i < layout.num_cuts; i++) {
    layout.cuts[i].x1 += a;
    layout.cuts[i].x2 += a;
  }
}

void shift_layout_y(t_rect_layout& layout, int32_t a) {
  // The same shift along y; a zero or negative a does nothing.
  if (a <= 0) return;
  for (int32_t i = 0; i < layout.num_wastes; i++) {
    layout.wastes[i].y1 += a;
    layout.wastes[i].y2 += a;
  }
  for (int32_t i = 0; i < layout.num_pieces; i++) {
    layout.pieces[i].y1 += a;
    layout.pieces[i].y2 += a;
  }
  for (int32_t i = 0; i < layout.num_cuts; i++) {
    layout.cuts[i].y1 += a;
    layout.cuts[i].y2 += a;
  }
}
