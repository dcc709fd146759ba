/*
 * Computes run lengths from the end of the order backwards, each from the one after it, and sums
 * the waste areas while keeping the three largest in place as each area arrives.
 */
#include "engines/rectangular/part_runs.h"

#include "core/tolerance.h"

void compute_part_runs(const t_rect_part* parts, const int32_t* order, const uint8_t* rotated,
                       int32_t n, int32_t* run_same, int32_t* run_rotatable) {
  if (n <= 0 || !parts || !order || !rotated || !run_same || !run_rotatable) return;
  auto laid_length = [&](int32_t part) {
    return rotated[part] ? parts[part].width : parts[part].length;
  };
  auto laid_width = [&](int32_t part) {
    return rotated[part] ? parts[part].length : parts[part].width;
  };
  run_same[n - 1] = 1;
  run_rotatable[n - 1] = 1;
  // Going from n - 2 down lets each position add one to its successor's run; laid sizes A, A, B
  // give run_same 2, 1, 1.
  for (int32_t i = n - 2; i >= 0; i--) {
    const int32_t a = order[i];
    const int32_t b = order[i + 1];
    run_same[i] = laid_length(a) == laid_length(b) && laid_width(a) == laid_width(b)
                      ? run_same[i + 1] + 1
                      : 1;
    const t_rect_part& pa = parts[a];
    const t_rect_part& pb = parts[b];
    // run_rotatable compares table sizes, not laid ones, so a turnable 10 x 20 next to a turnable
    // 20 x 10 extends the run whatever their rotation flags.
    const bool same_up_to_turn = (pa.length == pb.length && pa.width == pb.width) ||
                                 (pa.length == pb.width && pa.width == pb.length);
    run_rotatable[i] =
        pa.allow_rotation && pb.allow_rotation && same_up_to_turn ? run_rotatable[i + 1] + 1 : 1;
  }
}

t_waste_statistics measure_wastes(const t_rect_waste* wastes, int32_t count) {
  t_waste_statistics s;
  for (int32_t i = 0; wastes && i < count; i++) {
    const t_rect_waste& w = wastes[i];
    // Rectangles the decoders leave without extent are dropped by the search before it
    // ranks the layout; a negative extent would only subtract area.
    if (w.length <= 0 || w.width <= 0) continue;
    const double area = static_cast<double>(w.length) * static_cast<double>(w.width);
    s.total += area;
    if (compare_with_tolerance(area, s.max1, 0.01) > 0) {
      s.max3 = s.max2;
      s.max2 = s.max1;
      s.max1 = area;
    } else if (compare_with_tolerance(area, s.max1, 0.01) == 0) {
      s.max3 = s.max2;
      s.max2 = s.max1;
    } else if (compare_with_tolerance(area, s.max2, 0.01) > 0) {
      s.max3 = s.max2;
      s.max2 = area;
    } else if (compare_with_tolerance(area, s.max2, 0.01) == 0) {
      s.max3 = s.max2;
    } else if (compare_with_tolerance(area, s.max3, 0.01) > 0) {
      s.max3 = area;
    }
  }
  return s;
}
