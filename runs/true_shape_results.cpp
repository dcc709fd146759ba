// The true-shape results: every layout the nesting component reports becomes a
// t_true_shape_sheet (identical layouts of one stock row counted in one record), and the
// used-stock, cut-parts and per-material summaries are built from those sheets.
#include <cmath>
#include <cstdint>
#include <functional>

#include "runs/project.h"

namespace {
// One vertex as the component's getters report it, with the arc of the edge from it.
struct t_reported_vertex {
  double x = 0;
  double y = 0;
  uint8_t is_arc = 0;
  double center_x = 0;
  double center_y = 0;
  uint8_t direction = 0;
  int64_t user_data = 0;
};

typedef std::function<void(int32_t, t_reported_vertex&)> t_vertex_reader;

// The component places pieces exact to a few hundred-millionths of the sheet's size (the
// coordinates along a row drift by a few millionths), far above the precision on a
// large sheet; a piece set flush into a hole must still be seen inside it.
double placement_tolerance(const t_true_shape_sheet& sheet, double precision) {
  const double extent = std::fmax(sheet.main_shape.box.L, sheet.main_shape.box.W);
  const double drift = std::isfinite(extent) ? 8 * extent / 1e8 : 0;
  return std::fmax(precision, drift);
}

// A contour as the component reports it: a circle, or a polygon read vertex by vertex
// whose arcs run from their vertex to the next one (the last closes on the first). Its box
// is made, and its area, which is taken positive whatever way round the component went.
void read_contour(t_simple_shape& shape, uint8_t type, int32_t vertex_count, double center_x,
                  double center_y, double radius, double precision,
                  const t_vertex_reader& read_vertex) {
  shape.clear();
  if (type == 1) {
    t_circle* circle = new t_circle(center_x, center_y, radius);
    circle->compute_area();
    shape.circle = circle;
    shape.update_bounding_box();
    return;
  }
  const int32_t n = vertex_count > 0 ? vertex_count : 0;
  t_polygon* polygon = new t_polygon(n);
  t_reported_vertex* reported = new t_reported_vertex[n > 0 ? n : 1];
  for (int32_t k = 0; k < n; ++k) {
    read_vertex(k, reported[k]);
    polygon->vertices[k] = t_vertex(reported[k].x, reported[k].y, reported[k].user_data);
  }
  for (int32_t k = 0; k < n; ++k) {
    const t_reported_vertex& v = reported[k];
    if (!v.is_arc) continue;
    polygon->arcs[k].set_from_points(
        v.direction, t_point(v.center_x, v.center_y), polygon->vertices[k].point(),
        polygon->vertices[(k + 1) % n].point(), v.user_data, precision);
  }
  delete[] reported;
  polygon->update_bounding_box();
  polygon->compute_area();
  polygon->area = std::fabs(polygon->area);
  shape.polygon = polygon;
  shape.update_bounding_box();
}

// The component carries 64-bit user data; a list position outside the 32-bit range is
// no position of any list.
int32_t list_position(int64_t user_data) {
  return user_data >= 0 && user_data <= INT32_MAX ? static_cast<int32_t>(user_data) : -1;
}

// The texts and colour of the part a piece came from; a position outside the list leaves
// them as constructed.
void copy_part_fields(t_true_shape_piece& piece, const t_parts& parts) {
  if (piece.index < 0 || piece.index >= parts.count) return;
  const t_part& part = parts.items[piece.index];
  piece.label = part.label;
  piece.customer = part.customer;
  piece.color = part.color;
  piece.rotation_step = part.rotation_step;
}

// Merging two layouts also needs the same stock row and the same part rows: the record
// compares neither, and a layout counted on another row would charge that row's stock.
bool same_rows(const t_true_shape_sheet& a, const t_true_shape_sheet& b) {
  if (a.index != b.index || a.num_pieces != b.num_pieces) return false;
  for (int i = 0; i < a.num_pieces; ++i)
    if (a.pieces[i].index != b.pieces[i].index) return false;
  return true;
}

// The sheet of the list that the new layout repeats, or null.
t_true_shape_sheet* find_twin(const t_list& sheets, const t_true_shape_sheet& fresh) {
  for (t_list_node* node = sheets.head; node; node = node->next) {
    t_true_shape_sheet* sheet = static_cast<t_true_shape_sheet*>(node->item);
    if (sheet && same_rows(*sheet, fresh) && sheet->same_layout(fresh, 1e-6)) return sheet;
  }
  return nullptr;
}

// The nesting receives no stock price and nothing copies one into the sheet, so a
// true-shape layout costs 0; the per-area rule then keeps that 0.
void apply_price_rule(t_true_shape_sheet& sheet, const t_technical_parameters& parameters) {
  if (parameters.price_per_what == 1)
    sheet.solution_cost = sheet.area_covered * sheet.solution_cost;
}
// The sheet's holes as the component reports them, in place of those it held.
void read_sheet_holes(t_true_shape_sheet& sheet, const t_true_shape_component& engine,
                      int32_t sheet_number, int32_t hole_count, double precision) {
  delete[] sheet.holes;
  sheet.holes = nullptr;
  sheet.num_holes = 0;
  if (hole_count > 0) {
    sheet.holes = new t_hole[hole_count];
    sheet.num_holes = hole_count;
  }
  for (int32_t h = 0; h < sheet.num_holes; ++h) {
    uint8_t is_circle = 0;
    int32_t count = 0;
    double hx = 0, hy = 0, hr = 0, hole_trim = 0;
    int64_t hole_data = 0;
    engine.get_sheet_hole(sheet_number, h, is_circle, count, hx, hy, hr, hole_data, hole_trim);
    sheet.holes[h].UserDefinedData = hole_data;
    read_contour(sheet.holes[h].shape, is_circle, count, hx, hy, hr, precision,
                 [&](int32_t k, t_reported_vertex& v) {
                   engine.get_sheet_hole_vertex(sheet_number, h, k, v.x, v.y, v.user_data);
                   engine.get_sheet_hole_vertex_arc(sheet_number, h, k, v.is_arc, v.center_x,
                                                    v.center_y, v.direction, v.user_data);
                 });
  }
}

// What the result getters report beside each piece, its holes and vertices: the sheet,
// the part and their user data.
struct t_result_ids {
  int32_t sheet_index = 0;
  int32_t part_number = 0;
  int64_t data = 0;
  int64_t part_data = -1;
};

// The holes of piece j of the layout, read into a piece that has none yet.
void read_piece_holes(t_true_shape_piece& piece, const t_true_shape_component& engine,
                      int32_t layout, int32_t j, int32_t hole_count, double precision,
                      t_result_ids& ids) {
  piece.holes = new t_hole[hole_count];
  piece.num_holes = hole_count;
  for (int32_t h = 0; h < hole_count; ++h) {
    uint8_t is_circle = 0;
    int32_t count = 0;
    double hx = 0, hy = 0, hr = 0;
    int64_t hole_data = 0;
    engine.get_result_piece_hole(layout, j, h, is_circle, count, hx, hy, hr, ids.sheet_index,
                                 ids.part_number, ids.data, ids.part_data, hole_data);
    piece.holes[h].UserDefinedData = hole_data;
    read_contour(piece.holes[h].shape, is_circle, count, hx, hy, hr, precision,
                 [&](int32_t k, t_reported_vertex& v) {
                   int64_t vertex_data = 0, ignored = 0;
                   engine.get_result_piece_hole_vertex(
                       layout, j, h, k, v.is_arc, v.x, v.y, v.center_x, v.center_y, v.direction,
                       vertex_data, ids.sheet_index, ids.part_number, ids.data, ids.part_data,
                       ignored);
                   v.user_data = vertex_data;
                 });
  }
}

// Piece j of the layout: where it lies, the part row it came from with that row's texts,
// its outline and its holes.
void read_result_piece(t_true_shape_piece& piece, const t_true_shape_component& engine,
                       int32_t layout, int32_t j, double precision, const t_parts& parts,
                       t_result_ids& ids) {
  uint8_t piece_type = 0, mirrored = 0;
  int32_t piece_vertices = 0, piece_holes = 0;
  double px = 0, py = 0, pr = 0;
  ids.part_number = 0;
  ids.part_data = -1;
  engine.get_result_piece(layout, j, piece_type, piece_vertices, px, py, pr, piece.rotated_angle,
                          mirrored, piece_holes, piece.offset_x, piece.offset_y, ids.sheet_index,
                          ids.part_number, ids.data, ids.part_data);
  piece.mirrored = static_cast<int8_t>(mirrored);
  piece.index = list_position(ids.part_data);
  copy_part_fields(piece, parts);
  read_contour(piece.main_shape, piece_type, piece_vertices, px, py, pr, precision,
               [&](int32_t k, t_reported_vertex& v) {
                 int64_t vertex_data = 0;
                 engine.get_result_piece_vertex(
                     layout, j, k, v.is_arc, v.x, v.y, v.center_x, v.center_y, v.direction,
                     ids.sheet_index, ids.part_number, ids.data, ids.part_data, vertex_data);
                 v.user_data = vertex_data;
               });
  if (piece_holes > 0) read_piece_holes(piece, engine, layout, j, piece_holes, precision, ids);
}
}  // namespace

void t_project::on_true_shape_finished(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  t_true_shape_component& engine = *project->true_shape_engine;
  engine.get_number_of_result_sheets(project->true_shape_layout_count);
  engine.get_number_of_placed_parts(project->true_shape_placed_count);
  const double precision = project->technical_parameters->true_shape.precision;

  for (int32_t i = 0; i < project->true_shape_layout_count; ++i) {
    t_true_shape_sheet* sheet = new t_true_shape_sheet();
    project->convert_nesting_layout(*sheet, i);
    sheet->quantity = 1;
    sheet->solution_cost = 0;
    apply_price_rule(*sheet, *project->technical_parameters);
    if (t_true_shape_sheet* twin = find_twin(*project->true_shape_sheets, *sheet)) {
      ++twin->quantity;
      project->true_shape_sheets_merged = 1;
      delete sheet;
      continue;
    }
    project->true_shape_sheets->append(sheet);
    sheet->count_parts_inside_holes(placement_tolerance(*sheet, precision));
  }
}

void t_project::convert_nesting_layout(t_true_shape_sheet& sheet, int32_t layout) {
  const t_true_shape_component& engine = *true_shape_engine;
  const double precision = engine.get_precision();

  uint8_t type = 0;
  int32_t sheet_number = -1;
  int64_t sheet_data = -1;
  engine.get_result_sheet(layout, type, sheet_number, sheet_data);
  sheet.index = list_position(sheet_data);

  int32_t vertex_count = 0, hole_count = 0, priority = 0;
  double cx = 0, cy = 0, radius = 0, trim = 0;
  t_result_ids ids;
  engine.get_sheet(sheet_number, type, vertex_count, cx, cy, radius, hole_count, trim, priority,
                   ids.data);
  sheet.trim = trim;
  sheet.priority = priority;
  read_contour(sheet.main_shape, type, vertex_count, cx, cy, radius, precision,
               [&](int32_t k, t_reported_vertex& v) {
                 engine.get_sheet_vertex(sheet_number, k, v.x, v.y, v.user_data);
                 engine.get_sheet_vertex_arc(sheet_number, k, v.is_arc, v.center_x, v.center_y,
                                             v.direction, v.user_data);
               });
  read_sheet_holes(sheet, engine, sheet_number, hole_count, precision);

  int32_t piece_count = 0;
  engine.get_result_sheet_usage(layout, sheet.area_covered, ids.sheet_index, ids.data);
  engine.get_result_sheet_pieces(layout, piece_count, ids.sheet_index, ids.data);
  delete[] sheet.pieces;
  sheet.pieces = nullptr;
  sheet.num_pieces = 0;
  if (piece_count <= 0) return;
  sheet.pieces = new t_true_shape_piece[piece_count];
  sheet.num_pieces = piece_count;
  for (int32_t j = 0; j < piece_count; ++j)
    read_result_piece(sheet.pieces[j], engine, layout, j, precision, *parts, ids);
}

void t_project::on_true_shape_shapes_prepared(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  t_true_shape_sheet* sheet = new t_true_shape_sheet();
  project->convert_prepared_nesting_layout(*sheet, 0);
  sheet->quantity = 1;
  sheet->solution_cost = 0;
  apply_price_rule(*sheet, *project->technical_parameters);
  project->true_shape_sheets->append(sheet);
}

void t_project::convert_prepared_nesting_layout(t_true_shape_sheet& sheet, int32_t part) {
  const t_true_shape_component& engine = *true_shape_engine;
  const double precision = engine.get_precision();
  sheet.clear();
  sheet.pieces = new t_true_shape_piece[2];
  sheet.num_pieces = 2;

  // The part as the component holds it.
  t_true_shape_piece& given = sheet.pieces[0];
  uint8_t type = 0, allow_mirror = 0;
  int32_t vertex_count = 0, hole_count = 0;
  double cx = 0, cy = 0, radius = 0, rcx = 0, rcy = 0;
  int64_t data = -1;
  engine.get_part(part, type, vertex_count, cx, cy, radius, hole_count, given.rotation_step, rcx,
                  rcy, allow_mirror, data);
  given.index = list_position(data);
  copy_part_fields(given, *parts);
  read_contour(given.main_shape, type, vertex_count, cx, cy, radius, precision,
               [&](int32_t k, t_reported_vertex& v) {
                 engine.get_part_vertex(part, k, v.x, v.y, v.user_data);
                 engine.get_part_vertex_arc(part, k, v.is_arc, v.center_x, v.center_y, v.direction,
                                            v.user_data);
               });

  // Its outline grown by the cutter.
  t_true_shape_piece& grown = sheet.pieces[1];
  double min_x = 0, min_y = 0;
  data = -1;
  engine.get_prepared_part(part, type, vertex_count, cx, cy, radius, min_x, min_y, data);
  grown.index = list_position(data);
  copy_part_fields(grown, *parts);
  read_contour(grown.main_shape, type, vertex_count, cx, cy, radius, precision,
               [&](int32_t k, t_reported_vertex& v) {
                 engine.get_prepared_part_vertex(part, k, v.is_arc, v.x, v.y, v.center_x,
                                                 v.center_y, v.direction, v.user_data);
               });
}

void t_project::collect_true_shape_results() {
  true_shape_used_stock.clear();
  if (stock->count > 0) true_shape_used_stock.reserve(stock->count);
  true_shape_cut_parts.clear();
  true_shape_material_statistics.clear();

  // A layout that names no row of the lists would leave every summary partly built:
  // none of them is kept then.
  auto give_up = [this]() {
    true_shape_used_stock.clear();
    true_shape_cut_parts.clear();
    true_shape_material_statistics.clear();
  };
  for (t_list_node* node = true_shape_sheets->head; node; node = node->next) {
    const t_true_shape_sheet& sheet = *static_cast<const t_true_shape_sheet*>(node->item);
    for (int j = 0; j < sheet.num_pieces; ++j) {
      t_part part;
      if (!sheet.pieces[j].get_part(part, *parts)) return give_up();
      part.material = sheet.material;
      true_shape_cut_parts.add(part, sheet.quantity);
    }
    t_stock_item item;
    if (!sheet.get_stock_item(item, *stock)) return give_up();
    true_shape_used_stock.add(item, sheet.quantity);
    add_sheet_to_material_statistics(true_shape_material_statistics, sheet);
  }
}
