// The sample data sets: the linear one fills the project on the very first start so the
// user sees a complete job; the rectangular, mixed and free-shape ones show the sibling
// products' kinds of data.
#include "core/shape.h"
#include "runs/project.h"

namespace {
// Tolerance handed to set_from_points when an edge of a sample outline is turned into an arc.
constexpr double k_eps = 1e-6;

// Labels for the first five parts of the linear, rectangular and mixed samples, taken by index.
const char* const k_sample_names[] = {"anna", "boris", "clara", "david", "erik"};

// Only the mixed sample numbers its rows; the others keep the default row index, and the
// grids number every row again when they rebuild the lists for a run.
void number_rows(t_parts& parts) {
  for (int i = 0; i < parts.count; ++i) parts.items[i].row_index = i;
}

void number_rows(t_stock& stock) {
  for (int i = 0; i < stock.count; ++i) stock.items[i].row_index = i;
}

// Sizes are whole numbers turned into fractions; the linear rows pass width 0.
void set_part(t_part& part, const char* material, int length, int width, int quantity,
              const char* label) {
  part.material = material;
  part.length = t_fraction(length);
  part.width = t_fraction(width);
  part.quantity = quantity;
  part.label = label;
}

void set_stock_item(t_stock_item& item, const char* material, int length, int width, int quantity,
                    const char* label) {
  item.material = material;
  item.length = t_fraction(length);
  item.width = t_fraction(width);
  item.quantity = quantity;
  item.label = label;
}

struct t_corner {
  double x;
  double y;
};

// An outline through the corners, counter-clockwise; edge e (from corner e to the next)
// becomes an arc about the centre given for it when arc_edges lists it.
struct t_arc_edge {
  // Index of the edge to bend: the edge runs from corner edge to corner (edge + 1) % n.
  int edge;
  t_point center;
  // Passed unchanged to set_from_points as the arc's direction.
  int direction;
};

// For bracket edge 1, the corners (100,0) and (100,40) both lie 20 from the centre (100,20), so
// the arc has radius 20. Edge 5 goes from (0,40) back to corner 0 at (0,0) about (0,20).
t_simple_shape* make_outline(const t_corner* corners, int n, const t_arc_edge* arcs = nullptr,
                             int arc_count = 0) {
  t_polygon* polygon = new t_polygon(n);
  // Each vertex also takes its own index i as its third value, the slot read_contour fills with
  // the component's vertex user data.
  for (int i = 0; i < n; ++i) polygon->vertices[i] = t_vertex(corners[i].x, corners[i].y, i);
  for (int a = 0; a < arc_count; ++a) {
    const int e = arcs[a].edge;
    const t_vertex& start = polygon->vertices[e];
    // The modulo closes the outline: for the six-corner bracket, edge 5 ends at corner 0.
    const t_vertex& end = polygon->vertices[(e + 1) % n];
    polygon->arcs[e].set_from_points(arcs[a].direction, t_vertex(arcs[a].center), start, end, e,
                                     k_eps);
  }
  // Box, area and perimeter are made only after every arc is set, so they include the bulges; the
  // shape's box follows, and give_shape reads its sizes from it.
  polygon->update_bounding_box();
  polygon->compute_area();
  polygon->compute_perimeter();
  t_simple_shape* shape = new t_simple_shape(polygon);
  shape->update_bounding_box();
  return shape;
}

t_simple_shape* make_circle(double x, double y, double r) {
  // make_circle(8, 8, 8) sets the centre at the radius, so the circle touches both axes.
  t_simple_shape* shape = new t_simple_shape(new t_circle(x, y, r));
  shape->circle->update_bounding_box();
  shape->update_bounding_box();
  return shape;
}

t_shape* make_shape(t_simple_shape* outline) {
  t_shape* shape = new t_shape();
  // Whatever main shape the new t_shape holds is freed before the outline takes its place.
  delete shape->main_shape;
  shape->main_shape = outline;
  return shape;
}

// The item's sizes are those of its shape's box, as a shape read from a file gives them.
template <typename t_item>
void give_shape(t_item& item, t_shape* shape) {
  item.shape_reference.shape = shape;
  // Only the main outline's box counts, so holes never change the sizes; the cut-corner sheet gets
  // its full 1200 by 1000 box.
  item.length = shape->main_shape->box.L;
  item.width = shape->main_shape->box.W;
}
}  // namespace

void t_project::load_sample_linear_project() {
  // lengths and quantities pair by index with the six parts; every part has width 0.
  static const int lengths[] = {620, 600, 650, 890, 740, 457};
  static const int quantities[] = {3, 5, 7, 6, 3, 30};
  t_part* sample_parts = new t_part[6];
  for (int i = 0; i < 6; ++i)
    set_part(sample_parts[i], "pipe", lengths[i], 0, quantities[i],
             i < 5 ? k_sample_names[i] : "1D");
  // Part 0 keeps its constructed grain; only its rotation flag is set.
  sample_parts[0].allow_rotation = 1;
  sample_parts[1].grain = 0;
  for (int i = 2; i < 6; ++i) sample_parts[i].grain = 1;
  parts->set_items(sample_parts, 6);

  t_stock_item* sample_stock = new t_stock_item[2];
  set_stock_item(sample_stock[0], "pipe", 3000, 0, 10, "");
  set_stock_item(sample_stock[1], "pipe", 2800, 0, 100, "");
  sample_stock[0].grain = 0;
  sample_stock[1].grain = 0;
  stock->set_items(sample_stock, 2);

  // Both lists are marked 0 here, the opposite of the mark the rectangular sample gives its parts.
  parts->clean = 0;
  stock->clean = 0;
}

void t_project::load_sample_rectangular_project() {
  t_part* sample_parts = new t_part[3];
  set_part(sample_parts[0], "wood", 500, 800, 10, k_sample_names[0]);
  set_part(sample_parts[1], "wood", 300, 700, 5, k_sample_names[1]);
  set_part(sample_parts[2], "wood", 800, 700, 2, k_sample_names[2]);
  // All three parts take grain 1, and both stock sheets take grain 2.
  for (int i = 0; i < 3; ++i) sample_parts[i].grain = 1;
  parts->set_items(sample_parts, 3);
  parts->clean = 1;  // unlike the stock, the parts are not offered for saving

  t_stock_item* sample_stock = new t_stock_item[2];
  set_stock_item(sample_stock[0], "wood", 1000, 2000, 10, "window");
  set_stock_item(sample_stock[1], "wood", 2000, 1500, 7, "window");
  sample_stock[0].grain = 2;
  sample_stock[1].grain = 2;
  stock->set_items(sample_stock, 2);
}

void t_project::load_sample_mixed_project() {
  static const int lengths[] = {620, 600, 650, 890, 740};
  static const int widths[] = {570, 500, 540, 510, 680};
  static const int quantities[] = {3, 5, 7, 6, 3};
  // Six slots: the loop fills five wood parts with widths, and the sixth is a pipe part of width
  // 0.
  t_part* sample_parts = new t_part[6];
  for (int i = 0; i < 5; ++i)
    set_part(sample_parts[i], "wood", lengths[i], widths[i], quantities[i], k_sample_names[i]);
  set_part(sample_parts[5], "pipe", 457, 0, 30, "1D");
  parts->set_items(sample_parts, 6);
  number_rows(*parts);

  t_stock_item* sample_stock = new t_stock_item[2];
  set_stock_item(sample_stock[0], "wood", 3000, 2000, 10, "2D");
  // One stock row per material, so each group of the mixed sample finds its own stock.
  set_stock_item(sample_stock[1], "pipe", 2800, 0, 100, "1D");
  sample_stock[0].grain = 2;
  // Only the mixed sample sets stock ids, 0 and 1 in row order.
  sample_stock[0].id = 0;
  sample_stock[1].id = 1;
  stock->set_items(sample_stock, 2);
  number_rows(*stock);
}

void t_project::load_sample_true_shape_project() {
  static const t_corner rectangle[] = {{0, 0}, {120, 0}, {120, 80}, {0, 80}};
  static const t_corner bracket[] = {{0, 0}, {100, 0}, {100, 40}, {70, 70}, {30, 70}, {0, 40}};
  // The hole spans 35..65 by 20..40, inside the bracket's 0..100 by 0..70 outline.
  static const t_corner bracket_hole[] = {{35, 20}, {65, 20}, {65, 40}, {35, 40}};
  static const t_corner octagon[] = {{20, 0},  {60, 0},  {80, 20}, {80, 60},
                                     {60, 80}, {20, 80}, {0, 60},  {0, 20}};
  static const t_corner hexagon[] = {{20, 0}, {60, 0}, {80, 35}, {60, 70}, {20, 70}, {0, 35}};
  static const t_corner corner_plate[] = {{0, 0}, {80, 0}, {80, 30}, {30, 30}, {30, 70}, {0, 70}};
  static const t_corner sheet_outline[] = {{0, 0}, {1200, 0}, {1200, 600}, {800, 1000}, {0, 1000}};
  static const t_corner plate[] = {{0, 0}, {1000, 0}, {1000, 800}, {0, 800}};
  // Round ends on the bracket's sides; one bulging side on the octagon.
  static const t_arc_edge bracket_arcs[] = {{1, {100, 20}, 0}, {5, {0, 20}, 0}};
  static const t_arc_edge octagon_arcs[] = {{2, {80, 40}, 0}};
  // quantities and colors pair by index with the six parts built below.
  static const int quantities[] = {10, 25, 10, 11, 49, 50};
  static const int32_t colors[] = {0xff0000, 0x00a000, 0x0000ff, 0xffa500, 0x800080, 0x008080};

  t_part* sample_parts = new t_part[6];
  give_shape(sample_parts[0], make_shape(make_outline(rectangle, 4)));
  t_shape* with_hole = make_shape(make_outline(bracket, 6, bracket_arcs, 2));
  // The hole is added before give_shape; the part's sizes still come from the outer outline only.
  with_hole->append_hole(make_outline(bracket_hole, 4));
  give_shape(sample_parts[1], with_hole);
  give_shape(sample_parts[2], make_shape(make_outline(octagon, 8, octagon_arcs, 1)));
  give_shape(sample_parts[3], make_shape(make_outline(hexagon, 6)));
  give_shape(sample_parts[4], make_shape(make_outline(corner_plate, 6)));
  give_shape(sample_parts[5], make_shape(make_circle(8, 8, 8)));
  // give_shape sets only the shape and sizes, so material, quantity and colour are filled in
  // afterwards.
  for (int i = 0; i < 6; ++i) {
    sample_parts[i].material = "metal";
    sample_parts[i].quantity = quantities[i];
    sample_parts[i].color = colors[i];
  }
  parts->set_items(sample_parts, 6);

  t_stock_item* sample_stock = new t_stock_item[3];
  // Three sheets: a rectangle with one corner cut off, a 1000 by 800 plate with a round hole at
  // its middle, and a circle of radius 200 set to touch both axes.
  give_shape(sample_stock[0], make_shape(make_outline(sheet_outline, 5)));
  t_shape* pierced = make_shape(make_outline(plate, 4));
  pierced->append_hole(make_circle(500, 400, 20));
  give_shape(sample_stock[1], pierced);
  give_shape(sample_stock[2], make_shape(make_circle(200, 200, 200)));
  // Paired by index with the three sheets above.
  static const int sheet_quantities[] = {2, 7, 6};
  for (int i = 0; i < 3; ++i) {
    sample_stock[i].material = "metal";
    sample_stock[i].quantity = sheet_quantities[i];
  }
  stock->set_items(sample_stock, 3);
}
