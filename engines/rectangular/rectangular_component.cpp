#include "engines/rectangular/rectangular_component.h"

#include <cstring>

#include <pugixml.hpp>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "engines/rectangular/rectangular_parameter_fields.h"

namespace {

// Used by both get_sheet_cut and get_sheet_output_cut, so ordinary and output cuts come back in
// the same shape.
void read_cut(const t_rect_cut& cut, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
              int32_t& thickness, int32_t& level) {
  x1 = cut.x1;
  y1 = cut.y1;
  x2 = cut.x2;
  y2 = cut.y2;
  thickness = cut.thickness;
  level = cut.level;
}

}  // namespace

// version is filled at construction, so its array must hold this string and its terminator.
t_2d_component::t_2d_component() { std::strcpy(version, "4.7.3.4"); }

// Parameters ------------------------------------------------------------------------------

void t_2d_component::set_cutter_thickness(int32_t value) {
  // Refused while a run is busy, so the parameters a search reads cannot change under it. The
  // matching getter reads optimizer.parameters.cutter_thickness.
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_cutter_thickness, value);
}

void t_2d_component::set_minimal_break_width(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_minimal_break_width, value);
}

void t_2d_component::set_minimal_break_length(int32_t value) {
  // The key and the field both carry the _2d suffix; get_minimal_break_length reads
  // minimal_break_length_2d.
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_minimal_break_length_2d, value);
}

void t_2d_component::set_optimization_level(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_optimization_level, value);
}

void t_2d_component::set_random_seed(int32_t value) {
  // Unlike the other parameter setters, this one has no idle check and is stored even while busy.
  set_rect_parameter(optimizer.parameters, k_rect_random_seed, value);
}

void t_2d_component::set_cut_all_strips_first(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_cut_all_strips_first, value);
}

void t_2d_component::set_first_direction_multi_stages(int32_t value) {
  if (is_idle())
    set_rect_parameter(optimizer.parameters, k_rect_first_direction_multi_stages, value);
}

void t_2d_component::set_size_tolerance(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_size_tolerance, value);
}

void t_2d_component::set_maximal_cut_length(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_maximal_cut_length, value);
}

void t_2d_component::set_minimal_useful_size(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_minimal_useful_size, value);
}

void t_2d_component::set_number_of_stages(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_number_of_stages, value);
}

void t_2d_component::set_only_pieces_of_the_same_size_in_a_strip(int32_t value) {
  if (is_idle())
    set_rect_parameter(optimizer.parameters, k_rect_only_pieces_of_the_same_size_in_a_strip, value);
}

void t_2d_component::set_single_piece_strips(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_single_piece_strips, value);
}

void t_2d_component::set_waste_type(int32_t value) {
  if (is_idle()) set_rect_parameter(optimizer.parameters, k_rect_waste_type, value);
}

// Stored on the optimizer itself rather than in parameters, with no idle check. save_input_xml
// therefore does not include it.
void t_2d_component::set_mutation_rate(double value) { optimizer.mutation_rate = value; }

void t_2d_component::get_cutter_thickness(int32_t& value) const {
  value = optimizer.parameters.cutter_thickness;
}

void t_2d_component::get_minimal_break_width(int32_t& value) const {
  // A negative stored value reads back as 0 (stored -5 gives 0), and the stored value is left
  // unchanged.
  const int32_t stored = optimizer.parameters.minimal_break_width;
  value = stored < 0 ? 0 : stored;
}

void t_2d_component::get_minimal_break_length(int32_t& value) const {
  // Same clamp as the break width: a negative stored length reads as 0.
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
  // Any nonzero stored value reads as true, though the setter takes an int32.
  value = optimizer.parameters.single_piece_strips != 0;
}

void t_2d_component::get_waste_type(int32_t& value) const {
  value = optimizer.parameters.waste_type;
}

// Input -----------------------------------------------------------------------------------

void t_2d_component::set_number_of_parts(int32_t n) {
  // Refused while busy, so the arrays a run reads keep their size.
  if (!is_idle()) return;
  // A count too large to allocate leaves no parts rather than ending the program.
  optimizer.parts.resize(n);
}

void t_2d_component::set_number_of_stocks(int32_t n) {
  if (!is_idle()) return;
  // resize frees the old stocks first, so earlier set_stock values are lost even when n is
  // unchanged.
  optimizer.stocks.resize(n);
}

void t_2d_component::set_part(int32_t i, int32_t length, int32_t width, int32_t allow_rotation,
                              int64_t user_id) {
  // parts is a const reference, but items is a pointer, so the elements it points to stay
  // writable.
  const t_rect_part_list& parts = optimizer.parts;
  if (!is_idle() || !parts.items || i < 0 || i >= parts.count) return;
  t_rect_part& part = parts.items[i];
  part.length = length;
  part.width = width;
  part.allow_rotation = static_cast<uint8_t>(allow_rotation);
  part.user_id = user_id;
  // pre_rotated and index are reset on every set, so index always matches the slot i the caller
  // wrote.
  part.pre_rotated = 0;
  part.index = i;
  // set_part always clears grain to kRectNoGrain, whereas set_part_with_grain leaves
  // allow_rotation as it was.
  part.grain = kRectNoGrain;
}

void t_2d_component::set_part_with_grain(int32_t i, int32_t length, int32_t width, int32_t grain,
                                         int64_t user_id) {
  const t_rect_part_list& parts = optimizer.parts;
  if (!is_idle() || !parts.items || i < 0 || i >= parts.count) return;
  t_rect_part& part = parts.items[i];
  part.length = length;
  part.width = width;
  // grain is narrowed to uint8_t, keeping only its low 8 bits, so 257 becomes 1.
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
  // The trims are taken in top, left, bottom, right order, matching t_rect_trim's constructor.
  stock.trim = t_rect_trim(top_trim, left_trim, bottom_trim, right_trim);
  stock.user_id = user_id;
  stock.priority = priority;
  stock.grain = static_cast<uint8_t>(grain);
  stock.price = price;
  // index records the caller's slot for this stock.
  stock.index = i;
}

void t_2d_component::get_part(int32_t i, int32_t& length, int32_t& width, uint8_t& allow_rotation,
                              int64_t& user_id, int32_t& reserved) const {
  const t_rect_part_list& parts = optimizer.parts;
  // There is no idle check, so parts can be read during a run. An out-of-range i writes nothing.
  if (!parts.items || i < 0 || i >= parts.count) return;
  const t_rect_part& part = parts.items[i];
  length = part.length;
  width = part.width;
  allow_rotation = part.allow_rotation;
  user_id = part.user_id;
  // reserved is always written as 0.
  reserved = 0;
}

void t_2d_component::get_part_with_grain(int32_t i, int32_t& length, int32_t& width, uint8_t& grain,
                                         int64_t& user_id, int32_t& reserved) const {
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
  // An out-of-range i leaves every output untouched.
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

void t_2d_component::get_number_of_parts(int32_t& n) const { n = optimizer.parts.count; }

// Reads 0 after clear or a failed resize, since both reset count.
void t_2d_component::get_number_of_stocks(int32_t& n) const { n = optimizer.stocks.count; }

// Runs ------------------------------------------------------------------------------------

void t_2d_component::run(uint8_t t_rectangular_optimizer::*engine_flag) {
  // engine_flag points to one of the optimizer's use_engine_* members. It is set to 1 for this run
  // only.
  if (engine_flag) optimizer.*engine_flag = 1;
  // The cursor caches a node of the previous solution's sheet list. Resetting it before the run
  // stops that node being reused against the new solution.
  cursor.reset();
  // The caller's stop flag is copied into the optimizer afresh on every run.
  optimizer.stop_request = stop_flag;
  optimizer.optimize(progress_callback, finished_callback);
  // The flag is cleared once optimize returns, so afterwards the chosen use_engine_* member is
  // back to 0.
  if (engine_flag) optimizer.*engine_flag = 0;
}

void t_2d_component::optimize_engine_0() { run(&t_rectangular_optimizer::use_engine_0); }

void t_2d_component::optimize_engine_1() { run(&t_rectangular_optimizer::use_engine_1); }

void t_2d_component::optimize_engine_2() { run(&t_rectangular_optimizer::use_engine_2); }

// No engine flag is touched, so whichever use_engine_* flags are already set decide.
void t_2d_component::optimize() { run(nullptr); }

int32_t t_2d_component::get_which_optimization_engine() const {
  // Checked in order 0, 1, 2: if several flags are set, the lowest wins. The result is -1 when
  // none is set.
  if (optimizer.use_engine_0) return 0;
  if (optimizer.use_engine_1) return 1;
  if (optimizer.use_engine_2) return 2;
  return -1;
}

// Sets the optimizer's idle flag. stop_request, which run copies from stop_flag, is left alone.
void t_2d_component::stop_optimization() { optimizer.idle = 1; }

// Results ---------------------------------------------------------------------------------

int32_t t_2d_component::result_sheet_count() const { return optimizer.best_solution.sheet_count(); }

bool t_2d_component::sheet_in_range(int32_t sheet) const {
  // The range is checked before the cursor is used, so find never sees a negative or overlarge
  // index.
  return sheet >= 0 && sheet < result_sheet_count();
}

const t_sheet_layout* t_2d_component::find_sheet(int32_t sheet) const {
  if (!sheet_in_range(sheet)) return nullptr;
  // The node's item is cast to t_sheet_layout, so every node of best_solution.sheets must hold
  // one.
  return static_cast<const t_sheet_layout*>(
      t_list::item(cursor.find(optimizer.best_solution.sheets, sheet)));
}

const t_sheet_layout* t_2d_component::idle_sheet(int32_t sheet) const {
  // Null while busy, so every getter built on this returns without writing during a run.
  return is_idle() ? find_sheet(sheet) : nullptr;
}

void t_2d_component::stock_of(const t_sheet_layout& sheet, int32_t& stock_index,
                              int64_t& stock_id) const {
  const t_rect_stock_list& stocks = optimizer.stocks;
  // stock_index is the sheet's index_repository even when that is out of range; only stock_id
  // falls back to 0 then.
  stock_index = sheet.index_repository;
  const bool known = stocks.items && stock_index >= 0 && stock_index < stocks.count;
  stock_id = known ? stocks.items[stock_index].user_id : 0;
}

void t_2d_component::get_number_of_sheets(int32_t& count) const {
  // While busy this reports 0 sheets, not a partial count.
  count = is_idle() ? result_sheet_count() : 0;
}

void t_2d_component::get_number_of_placed_pieces(int32_t& count) const {
  // While busy this reports 0, not a running total.
  count = is_idle() ? optimizer.total_placed_pieces : 0;
}

void t_2d_component::get_sheet_stock(int32_t sheet, int32_t& stock_index, int64_t& stock_id) const {
  const t_sheet_layout* layout = idle_sheet(sheet);
  if (!layout) return;
  stock_of(*layout, stock_index, stock_id);
}

const t_sheet_layout* t_2d_component::counted_sheet(int32_t sheet, int32_t& count) const {
  // Busy writes nothing, a sheet out of range writes 0 to the count.
  if (!is_idle()) return nullptr;
  // find_sheet does its own range check. Out of range, count becomes 0 and the stock outputs are
  // left as they were.
  const t_sheet_layout* layout = find_sheet(sheet);
  if (!layout) count = 0;
  return layout;
}

void t_2d_component::get_sheet_count(int32_t sheet, int32_t t_sheet_layout::*field, int32_t& count,
                                     int32_t& stock_index, int64_t& stock_id) const {
  const t_sheet_layout* layout = counted_sheet(sheet, count);
  if (!layout) return;
  // field picks which int member is reported, e.g. &t_sheet_layout::num_cuts for
  // get_sheet_num_cuts.
  count = layout->*field;
  stock_of(*layout, stock_index, stock_id);
}

void t_2d_component::get_idle_sheet_total(int32_t sheet, double t_sheet_layout::*field,
                                          double& value, int32_t& stock_index,
                                          int64_t& stock_id) const {
  // Unlike counted_sheet, a busy or out-of-range sheet writes nothing here, not even value.
  const t_sheet_layout* layout = idle_sheet(sheet);
  if (!layout) return;
  value = layout->*field;
  stock_of(*layout, stock_index, stock_id);
}

void t_2d_component::get_sheet_total(int32_t sheet, double t_sheet_layout::*field, double& value,
                                     int32_t& stock_index, int64_t& stock_id) const {
  // There is no idle check. Out of range, value becomes 0 and the stock outputs are untouched.
  const t_sheet_layout* layout = find_sheet(sheet);
  if (!layout) {
    value = 0;
    return;
  }
  value = layout->*field;
  stock_of(*layout, stock_index, stock_id);
}

void t_2d_component::get_sheet_num_pieces(int32_t sheet, int32_t& count, int32_t& stock_index,
                                          int64_t& stock_id) const {
  get_sheet_count(sheet, &t_sheet_layout::num_pieces, count, stock_index, stock_id);
}

void t_2d_component::get_sheet_num_cuts(int32_t sheet, int32_t& count, int32_t& stock_index,
                                        int64_t& stock_id) const {
  get_sheet_count(sheet, &t_sheet_layout::num_cuts, count, stock_index, stock_id);
}

void t_2d_component::get_sheet_num_wastes(int32_t sheet, int32_t& count, int32_t& stock_index,
                                          int64_t& stock_id) const {
  get_sheet_count(sheet, &t_sheet_layout::num_wastes, count, stock_index, stock_id);
}

void t_2d_component::get_sheet_num_output_cuts(int32_t sheet, int32_t& count, int32_t& stock_index,
                                               int64_t& stock_id) const {
  const t_sheet_layout* layout = counted_sheet(sheet, count);
  if (!layout) return;
  // A layout with no output_cuts array reports 0, whatever num_output_cuts holds.
  count = layout->output_cuts ? layout->num_output_cuts : 0;
  stock_of(*layout, stock_index, stock_id);
}

void t_2d_component::get_sheet_piece(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1,
                                     int32_t& x2, int32_t& y2, uint8_t& rotated,
                                     int32_t& stock_index, int32_t& part_index, int64_t& stock_id,
                                     int64_t& part_user_id) const {
  const t_sheet_layout* layout = idle_sheet(sheet);
  // Both the pieces array and k are checked. Out of range, nothing is written.
  if (!layout || !layout->pieces || k < 0 || k >= layout->num_pieces) return;
  const t_rect_piece& piece = layout->pieces[k];
  x1 = piece.x1;
  y1 = piece.y1;
  x2 = piece.x2;
  y2 = piece.y2;
  rotated = piece.rotated;
  part_index = piece.part_index;
  // The user id comes from the placed piece, not from the parts array.
  part_user_id = piece.user_id;
  stock_of(*layout, stock_index, stock_id);
}

const t_rect_cut* t_2d_component::find_cut(int32_t sheet, int32_t k,
                                           const t_sheet_layout*& layout) const {
  // layout is written even when k fails, so callers may use it only when the returned cut is
  // non-null.
  layout = idle_sheet(sheet);
  if (!layout || !layout->cuts || k < 0 || k >= layout->num_cuts) return nullptr;
  return &layout->cuts[k];
}

void t_2d_component::get_sheet_cut(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2,
                                   int32_t& y2, int32_t& thickness, int32_t& level,
                                   int32_t& stock_index, int64_t& stock_id) const {
  const t_sheet_layout* layout = nullptr;
  const t_rect_cut* cut = find_cut(sheet, k, layout);
  if (!cut) return;
  read_cut(*cut, x1, y1, x2, y2, thickness, level);
  stock_of(*layout, stock_index, stock_id);
}

void t_2d_component::get_sheet_cut_ex(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1,
                                      int32_t& x2, int32_t& y2, int32_t& thickness, int32_t& level,
                                      int32_t& stock_index, int64_t& stock_id,
                                      int32_t& inside_block) const {
  const t_sheet_layout* layout = nullptr;
  const t_rect_cut* cut = find_cut(sheet, k, layout);
  if (!cut) return;
  // get_sheet_cut repeats the same checks and finds the same sheet through the cursor's cache.
  get_sheet_cut(sheet, k, x1, y1, x2, y2, thickness, level, stock_index, stock_id);
  // inside_block is written only after the cut was found.
  inside_block = cut->inside_block;
}

void t_2d_component::get_sheet_cut_thickness(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1,
                                             int32_t& x2, int32_t& y2, int32_t& thickness,
                                             int32_t& stock_index, int64_t& stock_id) const {
  // level goes into a local and is dropped, so only the coordinates, thickness and stock are
  // reported.
  int32_t level = 0;
  get_sheet_cut(sheet, k, x1, y1, x2, y2, thickness, level, stock_index, stock_id);
}

void t_2d_component::get_sheet_output_cut(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1,
                                          int32_t& x2, int32_t& y2, int32_t& thickness,
                                          int32_t& level, int32_t& stock_index,
                                          int64_t& stock_id) const {
  const t_sheet_layout* layout = idle_sheet(sheet);
  // Output cuts are bounded by num_output_cuts, not num_cuts.
  if (!layout || !layout->output_cuts || k < 0 || k >= layout->num_output_cuts) return;
  read_cut(layout->output_cuts[k], x1, y1, x2, y2, thickness, level);
  stock_of(*layout, stock_index, stock_id);
}

void t_2d_component::get_sheet_waste(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1,
                                     int32_t& x2, int32_t& y2, int32_t& stock_index,
                                     int64_t& stock_id) const {
  const t_sheet_layout* layout = idle_sheet(sheet);
  if (!layout || !layout->wastes || k < 0 || k >= layout->num_wastes) return;
  const t_rect_waste& waste = layout->wastes[k];
  x1 = waste.x1;
  y1 = waste.y1;
  x2 = waste.x2;
  y2 = waste.y2;
  stock_of(*layout, stock_index, stock_id);
}

void t_2d_component::get_sheet_waste_with_grain(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1,
                                                int32_t& x2, int32_t& y2, int32_t& stock_index,
                                                int64_t& stock_id, uint8_t& grain) const {
  const t_sheet_layout* layout = idle_sheet(sheet);
  if (!layout || !layout->wastes || k < 0 || k >= layout->num_wastes) return;
  // The checks above mirror get_sheet_waste's, so grain is written only when the waste itself was.
  get_sheet_waste(sheet, k, x1, y1, x2, y2, stock_index, stock_id);
  const t_rect_stock_list& stocks = optimizer.stocks;
  const int32_t s = layout->index_repository;
  // The grain is the sheet's stock grain, not a property of the waste. It is kRectNoGrain when the
  // stock index is out of range.
  grain = stocks.items && s >= 0 && s < stocks.count ? stocks.items[s].grain : kRectNoGrain;
}

void t_2d_component::get_sheet_waste_surface(int32_t sheet, double& area, int32_t& stock_index,
                                             int64_t& stock_id) const {
  // Like the other idle totals, a busy or out-of-range sheet leaves area and the stock outputs
  // untouched.
  get_idle_sheet_total(sheet, &t_sheet_layout::waste_surface, area, stock_index, stock_id);
}

void t_2d_component::get_sheet_cut_length(int32_t sheet, double& length, int32_t& stock_index,
                                          int64_t& stock_id) const {
  get_idle_sheet_total(sheet, &t_sheet_layout::cut_length, length, stock_index, stock_id);
}

void t_2d_component::get_sheet_cut_waste(int32_t sheet, double& area, int32_t& stock_index,
                                         int64_t& stock_id) const {
  get_idle_sheet_total(sheet, &t_sheet_layout::cut_waste, area, stock_index, stock_id);
}

void t_2d_component::get_sheet_garbage_waste(int32_t sheet, double& area, int32_t& stock_index,
                                             int64_t& stock_id) const {
  get_idle_sheet_total(sheet, &t_sheet_layout::garbage_waste, area, stock_index, stock_id);
}

// The getters below need no idle state. After a run the best solution is cleared and the
// stocks are gone, so they then meet an empty solution: no sheet in range, zero totals.

void t_2d_component::get_sheet_covered_area(int32_t sheet, double& area, int32_t& stock_index,
                                            int64_t& stock_id) const {
  get_sheet_total(sheet, &t_sheet_layout::covered_area_by_parts_full, area, stock_index, stock_id);
}

void t_2d_component::get_sheet_covered_area_percent(int32_t sheet, double& percent,
                                                    int32_t& stock_index, int64_t& stock_id) const {
  get_sheet_total(sheet, &t_sheet_layout::covered_area_percent, percent, stock_index, stock_id);
}

void t_2d_component::get_covered_area(double& area) const {
  // Read directly with no idle check, so during a run this is whatever best_solution holds at that
  // moment.
  area = optimizer.best_solution.covered_area;
}

void t_2d_component::get_covered_area_percent(double& percent) const {
  percent = optimizer.best_solution.covered_percent;
}

void t_2d_component::get_total_sheet_area(double& area) const {
  area = optimizer.best_solution.total_sheet_area;
}

void t_2d_component::get_waste_percent(double& percent) const {
  const t_layout_solution& best = optimizer.best_solution;
  // Waste as a share of total sheet area: waste 200 of 1000 gives 20. With no sheet area the
  // result is 0 rather than a division by zero.
  percent = best.total_sheet_area > 0 ? best.waste / best.total_sheet_area * 100 : 0;
}

void t_2d_component::get_total_waste(double& area) const {
  // While busy, area is left untouched, unlike the covered-area getters above.
  if (!is_idle()) return;
  area = optimizer.best_solution.waste;
}

void t_2d_component::get_part_placement(int32_t i, int32_t& sheet_index, int32_t& stock_index,
                                        int64_t& part_user_id, int64_t& stock_id) const {
  const t_rect_part_list& parts = optimizer.parts;
  // After a run the part count stays but the placements are gone with the array.
  if (!is_idle() || !parts.items || i < 0 || i >= parts.count) return;
  const t_layout_solution& best = optimizer.best_solution;
  const t_rect_stock_list& stocks = optimizer.stocks;
  const int32_t stock_count = stocks.count;
  part_user_id = parts.items[i].user_id;
  // This array maps part i to the stock slot it was cut from. It is read only when it exists and i
  // is below num_parts; otherwise -1 marks the part unplaced.
  const int32_t s = best.repository_index_where_a_demand_piece_is_placed && i < best.num_parts
                        ? best.repository_index_where_a_demand_piece_is_placed[i]
                        : -1;
  // A placement counts only if s indexes both the stock array and the solution's sheet map.
  const bool placed = s >= 0 && s < stock_count && stocks.items &&
                      best.sheet_index_of_a_repository_piece && s < best.num_stocks;
  if (!placed) {
    // An unplaced part reports the stock count as sheet, stock and id, so with 5 stocks all three
    // are 5. part_user_id is still written.
    sheet_index = stock_count;
    stock_index = stock_count;
    stock_id = stock_count;
    return;
  }
  // This array maps the stock slot to the result sheet that uses it.
  sheet_index = best.sheet_index_of_a_repository_piece[s];
  stock_index = s;
  stock_id = stocks.items[s].user_id;
}

void t_2d_component::get_stock_placement(int32_t i, int32_t& sheet_index, int64_t& stock_id) const {
  const t_rect_stock_list& stocks = optimizer.stocks;
  if (!stocks.items || i < 0 || i >= stocks.count) {
    // Out of range, only sheet_index is written, as the result sheet count; stock_id is untouched.
    sheet_index = result_sheet_count();
    return;
  }
  const t_layout_solution& best = optimizer.best_solution;
  const int32_t sheet = best.sheet_index_of_a_repository_piece && i < best.num_stocks
                            ? best.sheet_index_of_a_repository_piece[i]
                            : -1;
  // -1 in the map means the stock is unused and is reported as the stock count: with 3 stocks, an
  // unused stock gives 3.
  sheet_index = sheet == -1 ? stocks.count : sheet;
  stock_id = stocks.items[i].user_id;
}

// Debug dump ------------------------------------------------------------------------------

bool t_2d_component::save_input_xml(const char* path) const {
  // A null path fails at once, before the locale object is made.
  if (!path) return false;
  // Kept in scope for the whole dump, so every value below is formatted while it is alive.
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  // Parts, then stocks, then parameters go under one data element. Results and mutation_rate are
  // not included.
  write_rect_parts_xml(optimizer.parts, data.append_child("parts"));
  write_rect_stocks_xml(optimizer.stocks, data.append_child("stock"));
  optimizer.parameters.write_xml(
      data.append_child("technical_parameters").append_child("rectangular"));
  // The whole document is built in memory first, and the save's result becomes the function's
  // result.
  return save_xml_document_atomically(document, path);
}
