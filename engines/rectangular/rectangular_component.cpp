#include "engines/rectangular/rectangular_component.h"

#include <cstring>

#include <pugixml.hpp>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"

t_2d_component::t_2d_component() {
  std::strcpy(version, "4.7.3.4");
}

// Parameters ------------------------------------------------------------------------------

void t_2d_component::set_cutter_thickness(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.cutter_thickness = value < 0 ? 0 : value;
}

void t_2d_component::set_minimal_break_width(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.minimal_break_width = value < 0 ? 0 : value;
}

void t_2d_component::set_minimal_break_length(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.minimal_break_length_2d = value < 0 ? 0 : value;
}

void t_2d_component::set_optimization_level(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.optimization_level = value <= 0 ? 1 : value;
}

void t_2d_component::set_random_seed(int32_t value) {
  optimizer.parameters.random_seed = value;
}

void t_2d_component::set_cut_all_strips_first(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.cut_all_strips_first = static_cast<uint8_t>(value);
}

void t_2d_component::set_first_direction_multi_stages(int32_t value) {
  if (!is_idle()) return;
  const uint8_t direction = static_cast<uint8_t>(value);
  optimizer.parameters.first_direction_multi_stages = direction > 2 ? 2 : direction;
}

void t_2d_component::set_size_tolerance(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.size_tolerance = value < 0 ? 0 : value;
}

void t_2d_component::set_maximal_cut_length(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.maximal_cut_length = value <= 0 ? 0 : value;
}

void t_2d_component::set_minimal_useful_size(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.minimal_useful_size = value;
}

void t_2d_component::set_number_of_stages(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.number_of_stages = value <= 0 ? 2 : value;
}

void t_2d_component::set_only_pieces_of_the_same_size_in_a_strip(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.only_pieces_of_the_same_size_in_a_strip = value > 0 ? 1 : 0;
}

void t_2d_component::set_single_piece_strips(int32_t value) {
  if (!is_idle()) return;
  optimizer.parameters.single_piece_strips = static_cast<uint8_t>(value);
}

void t_2d_component::set_waste_type(int32_t value) {
  if (!is_idle()) return;
  if (value == 0 || value == 1) optimizer.parameters.waste_type = static_cast<uint8_t>(value);
}

void t_2d_component::set_mutation_rate(double value) {
  optimizer.mutation_rate = value;
}

void t_2d_component::get_cutter_thickness(int32_t& value) const {
  value = optimizer.parameters.cutter_thickness;
}

void t_2d_component::get_minimal_break_width(int32_t& value) const {
  const int32_t stored = optimizer.parameters.minimal_break_width;
  value = stored < 0 ? 0 : stored;
}

void t_2d_component::get_minimal_break_length(int32_t& value) const {
  const int32_t stored = optimizer.parameters.minimal_break_length_2d;
  value = stored < 0 ? 0 : stored;
}

void t_2d_component::get_optimization_level(int32_t& value) const {
  value = optimizer.parameters.optimization_level;
}

void t_2d_component::get_random_seed(int32_t& value) const {
  value = optimizer.parameters.random_seed;
}

void t_2d_component::get_cut_all_strips_first(int32_t& value) const {
  value = optimizer.parameters.cut_all_strips_first;
}

void t_2d_component::get_first_direction_multi_stages(int32_t& value) const {
  value = optimizer.parameters.first_direction_multi_stages;
}

void t_2d_component::get_size_tolerance(int32_t& value) const {
  value = optimizer.parameters.size_tolerance;
}

void t_2d_component::get_maximal_cut_length(int32_t& value) const {
  value = optimizer.parameters.maximal_cut_length;
}

void t_2d_component::get_minimal_useful_size(int32_t& value) const {
  value = optimizer.parameters.minimal_useful_size;
}

void t_2d_component::get_number_of_stages(int32_t& value) const {
  value = optimizer.parameters.number_of_stages;
}

void t_2d_component::get_only_pieces_of_the_same_size_in_a_strip(int32_t& value) const {
  value = optimizer.parameters.only_pieces_of_the_same_size_in_a_strip;
}

void t_2d_component::get_single_piece_strips(bool& value) const {
  value = optimizer.parameters.single_piece_strips != 0;
}

void t_2d_component::get_waste_type(int32_t& value) const {
  value = optimizer.parameters.waste_type;
}

// Input -----------------------------------------------------------------------------------

void t_2d_component::set_number_of_parts(int32_t n) {
  if (!is_idle()) return;
  // A count too large to allocate leaves no parts rather than ending the program.
  optimizer.parts.resize(n);
}

void t_2d_component::set_number_of_stocks(int32_t n) {
  if (!is_idle()) return;
  optimizer.stocks.resize(n);
}

void t_2d_component::set_part(int32_t i, int32_t length, int32_t width, int32_t allow_rotation,
                              int64_t user_id) {
  const t_rect_part_list& parts = optimizer.parts;
  if (!is_idle() || !parts.items || i < 0 || i >= parts.count) return;
  t_rect_part& part = parts.items[i];
  part.length = length;
  part.width = width;
  part.allow_rotation = static_cast<uint8_t>(allow_rotation);
  part.user_id = user_id;
  part.pre_rotated = 0;
  part.index = i;
  part.grain = kRectNoGrain;
}

void t_2d_component::set_part_with_grain(int32_t i, int32_t length, int32_t width,
                                         int32_t grain, int64_t user_id) {
  const t_rect_part_list& parts = optimizer.parts;
  if (!is_idle() || !parts.items || i < 0 || i >= parts.count) return;
  t_rect_part& part = parts.items[i];
  part.length = length;
  part.width = width;
  part.grain = static_cast<uint8_t>(grain);
  part.user_id = user_id;
  part.pre_rotated = 0;
  part.index = i;
}

void t_2d_component::set_stock(int32_t i, int32_t length, int32_t width, int32_t top_trim,
                               int32_t left_trim, int32_t bottom_trim, int32_t right_trim,
                               int64_t user_id, int32_t priority, int32_t grain, double price) {
  const t_rect_stock_list& stocks = optimizer.stocks;
  if (!is_idle() || !stocks.items || i < 0 || i >= stocks.count) return;
  t_rect_stock& stock = stocks.items[i];
  stock.length = length;
  stock.width = width;
  stock.trim = t_rect_trim(top_trim, left_trim, bottom_trim, right_trim);
  stock.user_id = user_id;
  stock.priority = priority;
  stock.grain = static_cast<uint8_t>(grain);
  stock.price = price;
  stock.index = i;
}

void t_2d_component::get_part(int32_t i, int32_t& length, int32_t& width,
                              uint8_t& allow_rotation, int64_t& user_id,
                              int32_t& reserved) const {
  const t_rect_part_list& parts = optimizer.parts;
  if (!parts.items || i < 0 || i >= parts.count) return;
  const t_rect_part& part = parts.items[i];
  length = part.length;
  width = part.width;
  allow_rotation = part.allow_rotation;
  user_id = part.user_id;
  reserved = 0;
}

void t_2d_component::get_part_with_grain(int32_t i, int32_t& length, int32_t& width,
                                         uint8_t& grain, int64_t& user_id,
                                         int32_t& reserved) const {
  const t_rect_part_list& parts = optimizer.parts;
  if (!parts.items || i < 0 || i >= parts.count) return;
  const t_rect_part& part = parts.items[i];
  length = part.length;
  width = part.width;
  grain = part.grain;
  user_id = part.user_id;
  reserved = 0;
}

void t_2d_component::get_stock(int32_t i, int32_t& length, int32_t& width, int32_t& top_trim,
                               int32_t& left_trim, int32_t& bottom_trim, int32_t& right_trim,
                               int64_t& user_id, int32_t& priority, uint8_t& grain,
                               double& price) const {
  const t_rect_stock_list& stocks = optimizer.stocks;
  if (!stocks.items || i < 0 || i >= stocks.count) return;
  const t_rect_stock& stock = stocks.items[i];
  length = stock.length;
  width = stock.width;
  top_trim = stock.trim.top_thick;
  left_trim = stock.trim.left_thick;
  bottom_trim = stock.trim.bottom_thick;
  right_trim = stock.trim.right_thick;
  user_id = stock.user_id;
  priority = stock.priority;
  grain = stock.grain;
  price = stock.price;
}

void t_2d_component::get_number_of_parts(int32_t& n) const {
  n = optimizer.parts.count;
}

void t_2d_component::get_number_of_stocks(int32_t& n) const {
  n = optimizer.stocks.count;
}

// Runs ------------------------------------------------------------------------------------

void t_2d_component::run(uint8_t t_rectangular_optimizer::*engine_flag) {
  if (engine_flag) optimizer.*engine_flag = 1;
  cursor.reset();
  optimizer.optimize(progress_callback, finished_callback);
  if (engine_flag) optimizer.*engine_flag = 0;
}

void t_2d_component::optimize_engine_0() {
  run(&t_rectangular_optimizer::use_engine_0);
}

void t_2d_component::optimize_engine_1() {
  run(&t_rectangular_optimizer::use_engine_1);
}

void t_2d_component::optimize_engine_2() {
  run(&t_rectangular_optimizer::use_engine_2);
}

void t_2d_component::optimize() {
  run(nullptr);
}

int32_t t_2d_component::get_which_optimization_engine() const {
  if (optimizer.use_engine_0) return 0;
  if (optimizer.use_engine_1) return 1;
  if (optimizer.use_engine_2) return 2;
  return -1;
}

void t_2d_component::stop_optimization() {
  optimizer.idle = 1;
}

// Results ---------------------------------------------------------------------------------
// Until the layout searches are built the best solution of a run holds no sheet, so every
// sheet index is out of range and only the rules for that case apply.

int32_t t_2d_component::result_sheet_count() const {
  return 0;
}

bool t_2d_component::sheet_in_range(int32_t sheet) const {
  return sheet >= 0 && sheet < result_sheet_count();
}

void t_2d_component::get_number_of_sheets(int32_t& count) const {
  count = is_idle() ? result_sheet_count() : 0;
}

void t_2d_component::get_number_of_placed_pieces(int32_t& count) const {
  count = is_idle() ? optimizer.total_placed_pieces : 0;
}

void t_2d_component::get_sheet_stock(int32_t sheet, int32_t&, int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

namespace {

// The count getters' rule: busy writes nothing, a sheet out of range writes 0.
bool count_getter_in_range(bool idle, bool in_range, int32_t& count) {
  if (!idle) return false;
  if (!in_range) {
    count = 0;
    return false;
  }
  return true;
}

}  // namespace

void t_2d_component::get_sheet_num_pieces(int32_t sheet, int32_t& count, int32_t&,
                                          int64_t&) const {
  if (!count_getter_in_range(is_idle(), sheet_in_range(sheet), count)) return;
}

void t_2d_component::get_sheet_num_cuts(int32_t sheet, int32_t& count, int32_t&,
                                        int64_t&) const {
  if (!count_getter_in_range(is_idle(), sheet_in_range(sheet), count)) return;
}

void t_2d_component::get_sheet_num_wastes(int32_t sheet, int32_t& count, int32_t&,
                                          int64_t&) const {
  if (!count_getter_in_range(is_idle(), sheet_in_range(sheet), count)) return;
}

void t_2d_component::get_sheet_num_output_cuts(int32_t sheet, int32_t& count, int32_t&,
                                               int64_t&) const {
  if (!count_getter_in_range(is_idle(), sheet_in_range(sheet), count)) return;
}

void t_2d_component::get_sheet_piece(int32_t sheet, int32_t, int32_t&, int32_t&, int32_t&,
                                     int32_t&, uint8_t&, int32_t&, int32_t&, int64_t&,
                                     int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_cut(int32_t sheet, int32_t, int32_t&, int32_t&, int32_t&,
                                   int32_t&, int32_t&, int32_t&, int32_t&, int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_cut_ex(int32_t sheet, int32_t, int32_t&, int32_t&, int32_t&,
                                      int32_t&, int32_t&, int32_t&, int32_t&, int64_t&,
                                      int32_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_cut_thickness(int32_t sheet, int32_t, int32_t&, int32_t&,
                                             int32_t&, int32_t&, int32_t&, int32_t&,
                                             int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_output_cut(int32_t sheet, int32_t, int32_t&, int32_t&, int32_t&,
                                          int32_t&, int32_t&, int32_t&, int32_t&,
                                          int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_waste(int32_t sheet, int32_t, int32_t&, int32_t&, int32_t&,
                                     int32_t&, int32_t&, int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_waste_with_grain(int32_t sheet, int32_t, int32_t&, int32_t&,
                                                int32_t&, int32_t&, int32_t&, int64_t&,
                                                uint8_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_waste_surface(int32_t sheet, double&, int32_t&, int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_cut_length(int32_t sheet, double&, int32_t&, int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_cut_waste(int32_t sheet, double&, int32_t&, int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_garbage_waste(int32_t sheet, double&, int32_t&, int64_t&) const {
  if (!is_idle() || !sheet_in_range(sheet)) return;
}

void t_2d_component::get_sheet_covered_area(int32_t sheet, double& area, int32_t&,
                                            int64_t&) const {
  if (!sheet_in_range(sheet)) area = 0;
}

void t_2d_component::get_sheet_covered_area_percent(int32_t sheet, double& percent, int32_t&,
                                                    int64_t&) const {
  if (!sheet_in_range(sheet)) percent = 0;
}

void t_2d_component::get_covered_area(double& area) const {
  area = 0;
}

void t_2d_component::get_covered_area_percent(double& percent) const {
  percent = 0;
}

void t_2d_component::get_total_sheet_area(double& area) const {
  area = 0;
}

void t_2d_component::get_waste_percent(double& percent) const {
  percent = 0;
}

void t_2d_component::get_total_waste(double& area) const {
  if (!is_idle()) return;
  area = 0;
}

void t_2d_component::get_part_placement(int32_t i, int32_t& sheet_index, int32_t& stock_index,
                                        int64_t& part_user_id, int64_t& stock_id) const {
  const t_rect_part_list& parts = optimizer.parts;
  // After a run the part count stays but the placements are gone with the array.
  if (!is_idle() || !parts.items || i < 0 || i >= parts.count) return;
  const int32_t stock_count = optimizer.stocks.count;
  sheet_index = stock_count;
  stock_index = stock_count;
  part_user_id = parts.items[i].user_id;
  stock_id = stock_count;
}

void t_2d_component::get_stock_placement(int32_t i, int32_t& sheet_index,
                                         int64_t& stock_id) const {
  const t_rect_stock_list& stocks = optimizer.stocks;
  if (!stocks.items || i < 0 || i >= stocks.count) {
    sheet_index = result_sheet_count();
    return;
  }
  sheet_index = stocks.count;
  stock_id = stocks.items[i].user_id;
}

// Debug dump ------------------------------------------------------------------------------

bool t_2d_component::save_input_xml(const char* path) const {
  if (!path) return false;
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  write_rect_parts_xml(optimizer.parts, data.append_child("parts"));
  write_rect_stocks_xml(optimizer.stocks, data.append_child("stock"));
  optimizer.parameters.write_xml(
      data.append_child("technical_parameters").append_child("rectangular"));
  return save_xml_document_atomically(document, path);
}
