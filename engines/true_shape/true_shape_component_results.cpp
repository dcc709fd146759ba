// The component's result getters: what a finished run placed, read inside on_finish.
#include "engines/true_shape/true_shape_component.h"

int32_t t_true_shape_component::result_layout_count() const {
  return optimizer.solution.layouts.count;
}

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

void t_true_shape_component::get_result_sheet(int32_t i, uint8_t& sheet_type,
                                              int32_t& sheet_index,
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

void t_true_shape_component::get_result_sheet_usage(int32_t i, double& usage,
                                                    int32_t& sheet_index,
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
  vertex_count = piece.polygon ? piece.polygon->count : 0;
  center_x = piece.circle ? piece.circle->center.x : 0;
  center_y = piece.circle ? piece.circle->center.y : 0;
  radius = piece.circle ? piece.circle->radius : 0;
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
  layout_index = count;
  sheet_index = count;
  // Without the run's arrays (no run, or none made yet) every part reads as unplaced.
  if (!solution.part_sheet || part_index >= solution.part_count) return;
  const int32_t s = solution.part_sheet[part_index];
  const t_nesting_sheet* sheet = input_sheet(s);
  if (!sheet || s >= solution.sheet_count) return;
  sheet_index = s;
  layout_index = solution.sheet_layout ? solution.sheet_layout[s] : count;
  sheet_user_data = sheet->UserDefinedData;
}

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

void t_true_shape_component::get_used_area(double& area) const {
  area = optimizer.solution.used_area;
}

void t_true_shape_component::get_optimization_time(double& seconds) const {
  if (!is_idle()) return;
  seconds = optimizer.solution.optimization_seconds;
}
