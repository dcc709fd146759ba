// The component's result getters: what a finished run placed, read inside on_finish.
#include "engines/true_shape/true_shape_component.h"

int32_t t_true_shape_component::result_layout_count() const {
  return optimizer.solution.layouts.count;
}

// The range check runs before cursor.find, so the list is only searched for a position that
// exists. Because cursor is mutable, this const lookup moves state that every result getter
// shares.
const t_nesting_layout* t_true_shape_component::result_layout(int32_t i) const {
  if (i < 0 || i >= result_layout_count()) return nullptr;
  return static_cast<const t_nesting_layout*>(
      t_list::item(cursor.find(optimizer.solution.layouts, i)));
}

void t_true_shape_component::get_number_of_result_sheets(int32_t& count) const {
  count = result_layout_count();
}

void t_true_shape_component::get_number_of_placed_parts(int32_t& count) const {
  count = optimizer.solution.placed_count;
}

// Writes nothing while a run is busy. When the layout or its sheet is missing, only sheet_index is
// written, set to the input sheet count (with 5 sheets it reads 5). sheet_type and sheet_user_data
// then keep the caller's values.
void t_true_shape_component::get_result_sheet(int32_t i, uint8_t& sheet_type, int32_t& sheet_index,
                                              int64_t& sheet_user_data) const {
  if (!is_idle()) return;
  const t_nesting_layout* layout = result_layout(i);
  const t_nesting_sheet* sheet = layout ? input_sheet(layout->sheet_index) : nullptr;
  if (!sheet) {
    sheet_index = optimizer.sheets.count;
    return;
  }
  sheet_type = sheet->type;
  sheet_index = layout->sheet_index;
  sheet_user_data = sheet->UserDefinedData;
}

// When the layout or its sheet is missing, only count is written, as 0, so a caller looping over
// pieces does nothing. sheet_index and sheet_user_data are left as they were.
void t_true_shape_component::get_result_sheet_pieces(int32_t i, int32_t& count,
                                                     int32_t& sheet_index,
                                                     int64_t& sheet_user_data) const {
  if (!is_idle()) return;
  const t_nesting_layout* layout = result_layout(i);
  const t_nesting_sheet* sheet = layout ? input_sheet(layout->sheet_index) : nullptr;
  if (!sheet) {
    count = 0;
    return;
  }
  count = layout->piece_count;
  sheet_index = layout->sheet_index;
  sheet_user_data = sheet->UserDefinedData;
}

// Unlike its neighbours this getter has no idle check. Usage is the layout's used area over the
// sheet's stored net area: 30 used on a sheet of area 120 gives 0.25.
void t_true_shape_component::get_result_sheet_usage(int32_t i, double& usage, int32_t& sheet_index,
                                                    int64_t& sheet_user_data) const {
  const t_nesting_layout* layout = result_layout(i);
  const t_nesting_sheet* sheet = layout ? input_sheet(layout->sheet_index) : nullptr;
  if (!sheet) {
    usage = 0;
    return;
  }
  // A sheet without net area never gets a layout; the guard keeps the ratio finite.
  usage = sheet->area != 0 ? layout->used_area / sheet->area : 0;
  sheet_index = layout->sheet_index;
  sheet_user_data = sheet->UserDefinedData;
}

// Idle only. Every output stays untouched unless the layout, the piece index, the piece's part and
// the layout's sheet all exist. hole_count comes from the part, not the piece.
void t_true_shape_component::get_result_piece(
    int32_t i, int32_t j, uint8_t& part_type, int32_t& vertex_count, double& center_x,
    double& center_y, double& radius, double& angle, uint8_t& mirrored, int32_t& hole_count,
    double& offset_x, double& offset_y, int32_t& sheet_index, int32_t& part_index,
    int64_t& sheet_user_data, int64_t& part_user_data) const {
  if (!is_idle()) return;
  const t_nesting_layout* layout = result_layout(i);
  if (!layout || j < 0 || j >= layout->piece_count) return;
  const t_nesting_piece& piece = layout->pieces[j];
  const t_nesting_part* part = input_part(piece.index);
  const t_nesting_sheet* sheet = input_sheet(layout->sheet_index);
  if (!part || !sheet) return;
  part_type = piece.type;
  // The polygon and circle fields are zeroed for whichever shape the piece lacks, so a circle
  // piece reads vertex_count 0.
  vertex_count = piece.polygon ? piece.polygon->count : 0;
  center_x = piece.circle ? piece.circle->center.x : 0;
  center_y = piece.circle ? piece.circle->center.y : 0;
  radius = piece.circle ? piece.circle->radius : 0;
  // The piece keeps a rotation index, which this line maps through the part's angle table. Index 2
  // in a table {0, 90, 180, 270} gives 180. A missing table or an index outside num_rotations
  // gives 0.
  angle = part->absolute_rotation_index && piece.rotation_index >= 0 &&
                  piece.rotation_index < part->num_rotations
              ? part->absolute_rotation_index[piece.rotation_index]
              : 0;
  mirrored = piece.mirrored;
  hole_count = part->num_holes;
  offset_x = piece.offset_x;
  offset_y = piece.offset_y;
  sheet_index = layout->sheet_index;
  part_index = piece.index;
  sheet_user_data = sheet->UserDefinedData;
  part_user_data = part->UserDefinedData;
}

// The part lookup comes before the idle test, but either failing writes nothing.
void t_true_shape_component::get_part_placement(int32_t part_index, uint8_t& part_type,
                                                int32_t& layout_index, int32_t& sheet_index,
                                                int64_t& part_user_data,
                                                int64_t& sheet_user_data) const {
  const t_nesting_part* part = input_part(part_index);
  if (!is_idle() || !part) return;
  part_type = part->type;
  part_user_data = part->UserDefinedData;
  const t_nesting_solution& solution = optimizer.solution;
  const int32_t count = optimizer.sheets.count;
  // Both indexes are preset to the sheet count, so each early return below reports the part as
  // unplaced. part_type and part_user_data are already written by then.
  layout_index = count;
  sheet_index = count;
  // Without the run's arrays (no run, or none made yet) every part reads as unplaced.
  if (!solution.part_sheet || part_index >= solution.part_count) return;
  // input_sheet rejects an s outside the input range, and the sheet_count test keeps the
  // sheet_layout read inside the solution's array. With 4 sheets, a part on sheet 1 whose layout
  // is 0 reads sheet_index 1 and layout_index 0.
  const int32_t s = solution.part_sheet[part_index];
  const t_nesting_sheet* sheet = input_sheet(s);
  if (!sheet || s >= solution.sheet_count) return;
  sheet_index = s;
  // Without the sheet_layout array the sheet index is still reported, but the layout index stays
  // at the sheet count.
  layout_index = solution.sheet_layout ? solution.sheet_layout[s] : count;
  sheet_user_data = sheet->UserDefinedData;
}

// Unlike get_part_placement this has no idle check. A sheet with no layout array entry reads the
// input sheet count as its layout index.
void t_true_shape_component::get_sheet_placement(int32_t sheet_index, uint8_t& sheet_type,
                                                 int32_t& layout_index,
                                                 int64_t& sheet_user_data) const {
  const t_nesting_sheet* sheet = input_sheet(sheet_index);
  if (!sheet) return;
  sheet_type = sheet->type;
  sheet_user_data = sheet->UserDefinedData;
  const t_nesting_solution& solution = optimizer.solution;
  layout_index = solution.sheet_layout && sheet_index < solution.sheet_count
                     ? solution.sheet_layout[sheet_index]
                     : optimizer.sheets.count;
}

// No idle check; reads whatever the solution currently holds.
void t_true_shape_component::get_used_area(double& area) const {
  area = optimizer.solution.used_area;
}

void t_true_shape_component::get_optimization_time(double& seconds) const {
  if (!is_idle()) return;
  seconds = optimizer.solution.optimization_seconds;
}

namespace {

// Both arrays are required because read_contour_vertex reads vertices[k] and arcs[k] at the same
// index. The arc at k describes the edge leaving vertex k.
bool has_vertex(const t_polygon* polygon, int32_t k) {
  return polygon && polygon->vertices && polygon->arcs && k >= 0 && k < polygon->count;
}

// The arc centre and direction are copied even when is_arc is 0, so callers should test is_arc
// before using them.
void read_contour_vertex(const t_polygon& polygon, int32_t k, uint8_t& is_arc, double& x, double& y,
                         double& center_x, double& center_y, uint8_t& direction) {
  const t_vertex& vertex = polygon.vertices[k];
  const t_arc& arc = polygon.arcs[k];
  is_arc = arc.is_arc;
  x = vertex.x;
  y = vertex.y;
  center_x = arc.center.x;
  center_y = arc.center.y;
  direction = arc.direction;
}

}  // namespace

// found is filled step by step, so on false it may hold a piece without its part or sheet. Every
// caller returns at once in that case.
bool t_true_shape_component::result_piece(int32_t i, int32_t j, t_result_piece& found) const {
  const t_nesting_layout* layout = result_layout(i);
  if (!layout || !layout->pieces || j < 0 || j >= layout->piece_count) return false;
  found.piece = &layout->pieces[j];
  found.part = input_part(found.piece->index);
  found.sheet = input_sheet(layout->sheet_index);
  found.sheet_index = layout->sheet_index;
  return found.part && found.sheet;
}

void t_true_shape_component::get_result_piece_vertex(
    int32_t i, int32_t j, int32_t k, uint8_t& is_arc, double& x, double& y, double& center_x,
    double& center_y, uint8_t& direction, int32_t& sheet_index, int32_t& part_index,
    int64_t& sheet_user_data, int64_t& part_user_data, int64_t& vertex_user_data) const {
  t_result_piece found;
  if (!is_idle() || !result_piece(i, j, found)) return;
  // Only polygon pieces have vertices. For a circle piece the polygon is taken as null, and the
  // getter writes nothing.
  const t_polygon* polygon = found.piece->type == kNestingPolygon ? found.piece->polygon : nullptr;
  // A k outside 0..count-1 also leaves every output untouched, including the indexes and user
  // data.
  if (!has_vertex(polygon, k)) return;
  read_contour_vertex(*polygon, k, is_arc, x, y, center_x, center_y, direction);
  sheet_index = found.sheet_index;
  part_index = found.piece->index;
  sheet_user_data = found.sheet->UserDefinedData;
  part_user_data = found.part->UserDefinedData;
  vertex_user_data = polygon->vertices[k].user_data;
}

void t_true_shape_component::get_result_piece_hole(
    int32_t i, int32_t j, int32_t h, uint8_t& is_circle, int32_t& vertex_count, double& center_x,
    double& center_y, double& radius, int32_t& sheet_index, int32_t& part_index,
    int64_t& sheet_user_data, int64_t& part_user_data, int64_t& hole_user_data) const {
  t_result_piece found;
  if (!is_idle() || !result_piece(i, j, found)) return;
  const t_nesting_piece& piece = *found.piece;
  if (!piece.holes || h < 0 || h >= piece.num_holes) return;
  const t_hole& hole = piece.holes[h];
  const t_polygon* polygon = hole.shape.polygon;
  // When a hole holds both shapes, the polygon wins and the circle is ignored. A hole with neither
  // writes nothing.
  const t_circle* circle = polygon ? nullptr : hole.shape.circle;
  if (!polygon && !circle) return;
  is_circle = circle ? 1 : 0;
  vertex_count = polygon ? polygon->count : 0;
  center_x = circle ? circle->center.x : 0;
  center_y = circle ? circle->center.y : 0;
  radius = circle ? circle->radius : 0;
  sheet_index = found.sheet_index;
  part_index = piece.index;
  sheet_user_data = found.sheet->UserDefinedData;
  part_user_data = found.part->UserDefinedData;
  hole_user_data = hole.UserDefinedData;
}

void t_true_shape_component::get_result_piece_hole_vertex(
    int32_t i, int32_t j, int32_t h, int32_t k, uint8_t& is_arc, double& x, double& y,
    double& center_x, double& center_y, uint8_t& direction, int64_t& vertex_user_data,
    int32_t& sheet_index, int32_t& part_index, int64_t& sheet_user_data, int64_t& part_user_data,
    int64_t& hole_user_data) const {
  t_result_piece found;
  if (!is_idle() || !result_piece(i, j, found)) return;
  const t_nesting_piece& piece = *found.piece;
  if (!piece.holes || h < 0 || h >= piece.num_holes) return;
  const t_hole& hole = piece.holes[h];
  // Circle holes have no polygon, so asking for their vertices writes nothing.
  if (!has_vertex(hole.shape.polygon, k)) return;
  read_contour_vertex(*hole.shape.polygon, k, is_arc, x, y, center_x, center_y, direction);
  vertex_user_data = hole.shape.polygon->vertices[k].user_data;
  sheet_index = found.sheet_index;
  part_index = piece.index;
  sheet_user_data = found.sheet->UserDefinedData;
  part_user_data = found.part->UserDefinedData;
  hole_user_data = hole.UserDefinedData;
}
