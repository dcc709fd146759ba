// Feeds arbitrary bytes as parts, sheets and parameters to a run of the nesting engine:
// polygons and circles, holes, arcs, rotations, cutter and resolution may be degenerate,
// self-crossing, negative or huge. Nothing may crash, hang or read or write out of
// bounds, the finish callback comes at most once (not at all without a usable sheet),
// and every placement it reports names an existing part and sheet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engines/true_shape/true_shape_component.h"
#include "fuzz/fuzzed_bytes.h"

namespace {

// Holds the component, so the callback can ask for results, and the part and sheet counts that the
// reported indexes are checked against; finished counts the callback's calls.
struct t_check {
  t_true_shape_component* component = nullptr;
  int32_t parts = 0, sheets = 0;
  int finished = 0;
};

// Gets the check through the callback's user data. It counts the call, then aborts on a negative
// or too large placed count, on a layout naming a sheet outside 0..sheets-1, or on a piece naming
// a part outside 0..parts-1.
void on_finish(void* data) {
  t_check& c = *static_cast<t_check*>(data);
  c.finished++;
  int32_t layouts = 0, placed = 0;
  c.component->get_number_of_result_sheets(layouts);
  c.component->get_number_of_placed_parts(placed);
  if (placed < 0 || placed > c.parts || layouts < 0) std::abort();
  int32_t on_layouts = 0;
  for (int32_t i = 0; i < layouts; i++) {
    int32_t count = 0, sheet = -1;
    int64_t sheet_data = 0;
    c.component->get_result_sheet_pieces(i, count, sheet, sheet_data);
    if (sheet < 0 || sheet >= c.sheets) std::abort();
    on_layouts += count;
    for (int32_t j = 0; j < count; j++) {
      uint8_t type, mirrored;
      int32_t vertices, holes, piece_sheet, part;
      double cx, cy, radius, angle, dx, dy;
      int64_t part_data;
      c.component->get_result_piece(i, j, type, vertices, cx, cy, radius, angle, mirrored, holes,
                                    dx, dy, piece_sheet, part, sheet_data, part_data);
      if (part < 0 || part >= c.parts) std::abort();
    }
  }
  // The pieces listed on all layouts must add up to the engine's placed count, so no piece is
  // reported in one place and missing from the other.
  if (on_layouts != placed) std::abort();
}

// A polygon of n vertices on a rough circle of the given size, pushed about by the bytes;
// some edges become arcs.
template <typename t_vertex_setter, typename t_arc_setter>
void describe_polygon(t_bytes& in, int32_t n, int32_t size, t_vertex_setter vertex,
                      t_arc_setter arc) {
  // Eight directions around a unit circle, one every 45 degrees; 0.7 stands for both coordinates
  // of the diagonals.
  static const double k_corners[8][2] = {{1, 0},  {0.7, 0.7},   {0, 1},  {-0.7, 0.7},
                                         {-1, 0}, {-0.7, -0.7}, {0, -1}, {0.7, -0.7}};
  for (int32_t k = 0; k < n; k++) {
    // k*8/n spreads the vertices over the eight directions. For n = 3 it gives directions 0, 2 and
    // 5. The guard keeps the divisor above zero.
    const double* corner = k_corners[(k * 8 / (n > 0 ? n : 1)) % 8];
    // The rough circle is centred at (size, size) with radius size, and each coordinate is pushed
    // by up to a quarter of size plus one: for size 100 that is -26..26.
    const double x = size + corner[0] * size + in.next(-size / 4 - 1, size / 4 + 1);
    const double y = size + corner[1] * size + in.next(-size / 4 - 1, size / 4 + 1);
    vertex(k, x, y);
    // Only the value 7 out of 0..7 makes an arc, about one vertex in eight. Its direction is 0 or
    // 1 and its centre lies within 5 of (size, size).
    if (in.next(0, 7) == 7)
      arc(k, static_cast<uint8_t>(in.next(0, 1)), size + in.next(-5, 5), size + in.next(-5, 5));
  }
}

}  // namespace

// Parameters, then parts, then sheets are read in a fixed order, so the same bytes always build
// the same run. A short input reads the lowest values for the rest.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  t_bytes in{data, size};
  t_true_shape_component component;
  t_check check;
  check.component = &component;
  component.on_finish = {&on_finish, &check};
  component.set_optimization_level(in.next(0, 2));
  component.set_cutter_diameter(in.next(-2, 10));
  // Only a 0 out of 0..8 gives the fractional 0.5. In that case the second read is not taken, so
  // every later value comes from bytes two earlier.
  component.set_resolution(in.next(0, 8) == 0 ? 0.5 : in.next(1, 20));
  component.set_starting_corner(static_cast<uint8_t>(in.next(0, 4)));
  component.set_starting_direction(static_cast<uint8_t>(in.next(0, 2)));
  component.set_rotation_center(static_cast<uint8_t>(in.next(0, 2)));
  component.set_random_seed(in.next(0, 1000));

  // At least one part and one sheet, so the index checks in on_finish always have a range.
  check.parts = in.next(1, 6);
  component.set_number_of_parts(check.parts);
  for (int32_t i = 0; i < check.parts; i++) {
    const uint8_t type = static_cast<uint8_t>(in.next(0, 2));  // 2: not a known type
    const int32_t vertices = in.next(0, 8);
    // Only a 3 out of 0..3 gives a part one hole.
    const int32_t holes = in.next(0, 3) == 3 ? 1 : 0;
    const int32_t extent = in.next(-5, 150);
    // One value in four gives a rotation step anywhere in -90..400, including negative and zero;
    // the others keep 90.
    const double step = in.next(0, 3) == 0 ? in.next(-90, 400) : 90.0;
    component.set_part(i, type, vertices, holes, static_cast<uint8_t>(in.next(0, 1)), i, extent,
                       extent, extent / 2.0, step, in.next(-10, 10), in.next(-10, 10));
    describe_polygon(
        in, vertices, extent,
        [&](int32_t k, double x, double y) { component.set_part_vertex(i, k, k, x, y); },
        [&](int32_t k, uint8_t direction, double cx, double cy) {
          component.set_part_vertex_arc(i, k, direction, k, cx, cy);
        });
    // The hole is drawn on a circle of size extent/4 + 1 and shifted by extent/2. For extent 100
    // it centres near (76, 76), inside the part's circle around (100, 100).
    if (holes) {
      const int32_t hole_vertices = in.next(0, 4);
      component.set_part_hole(i, 0, static_cast<uint8_t>(in.next(0, 1)), hole_vertices,
                              static_cast<uint8_t>(in.next(0, 1)), extent, extent, extent / 4.0, 0);
      describe_polygon(
          in, hole_vertices, extent / 4 + 1,
          [&](int32_t k, double x, double y) {
            component.set_part_hole_vertex(i, 0, k, k, x + extent / 2.0, y + extent / 2.0);
          },
          [&](int32_t k, uint8_t direction, double cx, double cy) {
            component.set_part_hole_vertex_arc(i, 0, k, direction, k, cx, cy);
          });
    }
  }
  check.sheets = in.next(1, 3);
  component.set_number_of_sheets(check.sheets);
  for (int32_t s = 0; s < check.sheets; s++) {
    const uint8_t type = static_cast<uint8_t>(in.next(0, 1));
    const int32_t extent = in.next(-10, 500);
    // Only type 0 sheets are given outline vertices. Type 1 sheets get none and are described by
    // extent alone.
    const int32_t vertices = type == 0 ? in.next(0, 6) : 0;
    component.set_sheet(s, type, vertices, 0, in.next(-1, 2), 100 + s, extent, extent, extent,
                        in.next(-5, 20));
    describe_polygon(
        in, vertices, extent,
        [&](int32_t k, double x, double y) { component.set_sheet_vertex(s, k, k, x, y); },
        [&](int32_t k, uint8_t direction, double cx, double cy) {
          component.set_sheet_vertex_arc(s, k, direction, k, cx, cy);
        });
  }
  component.optimize(nullptr, nullptr);
  // A run that found nothing to place may never call back, so only a second call is treated as an
  // error.
  if (check.finished > 1) std::abort();
  return 0;
}
