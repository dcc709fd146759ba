// Mitre-cut geometry: pieces whose ends are cut at an angle, the angled kerf, the half
// turns a piece may take, the orders in which a bar is filled and what a fill leaves of
// the bar. The fills themselves are the bar filler's (mitre_fill.cpp, angled_fill.cpp).
// Angles are degrees, 90 square.
#pragma once
#include <cstdint>

#include "engines/linear/pieces.h"

// a when a <= 90, else 180 - a.
double acute(double angle);

// Angles of a piece as it lies after the half turns Ox, Oy, Oz (applied in that order).
double left_angle_after(bool ox, bool oy, bool oz, const t_demand_piece& piece);
double right_angle_after_rotations(bool ox, bool oy, bool oz, const t_demand_piece& piece);
void apply_rotations(bool ox, bool oy, bool oz, double* angle1, double* angle2);
// Turns the piece's own angle pair by the given half turns, in the order Ox, Oy, Oz.
void apply_piece_rotations(t_demand_piece& piece, bool ox, bool oy, bool oz);

// The closing kerf of a cut whose neighbouring end has the angle e: a saw cut through
// an angled end is wider along the bar.
double angled_kerf(int blade, double e);
// mitre_loss worked out from the angles, without its shortcut for square ends.
double angled_mitre_loss(const t_demand_piece& piece, int width, double precision);
// Length the two mitred ends take off a piece across a profile of the given width.
inline double mitre_loss(const t_demand_piece& piece, int width, double precision) {
  // Square ends take nothing off; the bar filler asks for every piece of every bar.
  if (piece.angle1 == 90 && piece.angle2 == 90 && precision >= 0) return 0;
  return angled_mitre_loss(piece, width, precision);
}
// The least of angle1, 180 - angle1, angle2 and 180 - angle2.
double sharpest_angle(const t_demand_piece& piece, double tolerance);

// One order in which the fill rules try the candidates, and what the last fill in it kept.
struct t_fill_order {
  int* order = nullptr;  // candidate indices; an entry -1 ends the order early
  int size = 0;          // entries of `order`
  int64_t part_length = 0;
  unsigned char reverse_first = 0;
  double effective_length = 0;  // lengths kept minus their nesting overlaps
  double end_position = 0;      // where the last kept piece ends
  int kept = 0;                 // pieces kept by the last fill

  t_fill_order() = default;
  ~t_fill_order() { release(); }
  t_fill_order(const t_fill_order&) = delete;
  t_fill_order& operator=(const t_fill_order&) = delete;
  bool allocate(int n);
  void release();
};

// Longer part length, or equal and a lower end position.
bool order_is_better(const t_fill_order& a, const t_fill_order& b, double precision);
// Every field and the order (the target must have room for the source's entries).
void copy_fill_order(t_fill_order& target, const t_fill_order& source);
// 0, 1, ..., size - 1.
void identity_permutation(t_fill_order& order);

// What is left of a bar of length L after the kept pieces and the closing cut (angled
// like the last piece's right end when `angled_last_cut` is set): max(0, L - end - kerf).
// Writes L - effective length to `without_blade` (may be null).
double remaining_free_length(int angled_last_cut, int bar_length, int blade,
                             const t_fill_order& record, const t_bar_piece* rotations, int kept,
                             const t_demand_piece* last_piece, double* without_blade);
