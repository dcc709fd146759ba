// Angles of mitred pieces, the fill orders and what a fill leaves of a bar.
#include "engines/linear/mitre_geometry.h"

#include <cmath>
#include <initializer_list>
#include <new>

#include "core/tolerance.h"

// Example: 120 gives 60; 90 stays 90.
double acute(double angle) { return angle <= 90 ? angle : 180 - angle; }

// Ox mirrors both ends, Oy swaps the ends and mirrors them, and Oz only swaps them. Example: (45,
// 90) becomes (135, 90) by Ox, (90, 135) by Oy, and (90, 45) by Oz.
void apply_rotations(bool ox, bool oy, bool oz, double* angle1, double* angle2) {
  double a1 = *angle1;
  double a2 = *angle2;
  if (ox) {
    a1 = 180 - a1;
    a2 = 180 - a2;
  }
  if (oy) {
    const double left = 180 - a2;
    a2 = 180 - a1;
    a1 = left;
  }
  if (oz) {
    const double left = a2;
    a2 = a1;
    a1 = left;
  }
  *angle1 = a1;
  *angle2 = a2;
}

void apply_piece_rotations(t_demand_piece& piece, bool ox, bool oy, bool oz) {
  apply_rotations(ox, oy, oz, &piece.angle1, &piece.angle2);
}

double left_angle_after(bool ox, bool oy, bool oz, const t_demand_piece& piece) {
  double a1 = piece.angle1, a2 = piece.angle2;
  apply_rotations(ox, oy, oz, &a1, &a2);
  return a1;
}

double right_angle_after_rotations(bool ox, bool oy, bool oz, const t_demand_piece& piece) {
  double a1 = piece.angle1, a2 = piece.angle2;
  apply_rotations(ox, oy, oz, &a1, &a2);
  return a2;
}

// Sums width / tan(acute) over the non-square ends. Example: width 50 with ends of 45 and 90 loses
// 50.
double angled_mitre_loss(const t_demand_piece& piece, int width, double precision) {
  double loss = 0;
  for (double angle : {piece.angle1, piece.angle2}) {
    const double a = acute(angle);
    if (!equal_with_tolerance(a, 90, precision)) loss += width / std::tan(degrees_to_radians(a));
  }
  return loss;
}

double sharpest_angle(const t_demand_piece& piece, double tolerance) {
  double s = piece.angle1;
  for (double c : {180 - piece.angle1, piece.angle2, 180 - piece.angle2})
    if (compare_with_tolerance(s, c, tolerance) > 0) s = c;
  return s;
}

bool t_fill_order::allocate(int n) {
  // Releasing first clears the totals and the old entries. When n is at most 0, or the allocation
  // fails, size stays 0.
  release();
  if (n <= 0) return true;
  order = new (std::nothrow) int[n];
  if (!order) return false;
  size = n;
  return true;
}

void t_fill_order::release() {
  delete[] order;
  order = nullptr;
  size = 0;
  part_length = 0;
  effective_length = 0;
  end_position = 0;
  kept = 0;
}

bool order_is_better(const t_fill_order& a, const t_fill_order& b, double precision) {
  // Part lengths are integers and compared exactly; only the end positions use the precision.
  if (a.part_length != b.part_length) return a.part_length > b.part_length;
  return compare_with_tolerance(a.end_position, b.end_position, precision) < 0;
}

void copy_fill_order(t_fill_order& target, const t_fill_order& source) {
  // Only as many entries as both orders hold are copied.
  const int n = source.size < target.size ? source.size : target.size;
  for (int i = 0; i < n; ++i) target.order[i] = source.order[i];
  target.part_length = source.part_length;
  target.reverse_first = source.reverse_first;
  target.effective_length = source.effective_length;
  target.end_position = source.end_position;
  target.kept = source.kept;
}

void identity_permutation(t_fill_order& order) {
  for (int i = 0; i < order.size; ++i) order.order[i] = i;
}

double angled_kerf(int blade, double e) {
  // Dividing by cos(90 - a) equals dividing by sin(a). Example: blade 4 at 45 degrees gives about
  // 5.66, and at 90 degrees it stays 4.
  return blade / std::cos(degrees_to_radians(90 - acute(e)));
}

double remaining_free_length(int angled_last_cut, int bar_length, int blade,
                             const t_fill_order& record, const t_bar_piece* rotations, int kept,
                             const t_demand_piece* last_piece, double* without_blade) {
  // The closing cut is square unless angled_last_cut is set and the last piece and its turns are
  // given.
  double closing = blade;
  if (angled_last_cut && kept > 0 && rotations && last_piece) {
    const t_bar_piece& r = rotations[kept - 1];
    closing = angled_kerf(
        blade, right_angle_after_rotations(r.rotated_ox, r.rotated_oy, r.rotated_oz, *last_piece));
  }
  if (without_blade) *without_blade = bar_length - record.effective_length;
  // Example: L 6000, end 5900 and blade 4 leave 96. A negative rest is reported as 0.
  const double rest = bar_length - record.end_position - closing;
  return rest > 0 ? rest : 0;
}
