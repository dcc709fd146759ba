/*
 * Builds and tears down the project. The constructor creates the three engine components, points
 * their callbacks at the project's static handlers paired with this project, and gives the
 * rectangular and linear engines a stop request on the stopped flag. It then allocates the data
 * sets and the empty result lists. clear_results deletes result items through their own types and
 * empties the summaries. delete_backups drops the copies that an applied solution keeps.
 */
#include "runs/project.h"

#include <cstring>

namespace {
// Each item is cast to t_item before delete so that its own destructor runs. A null or empty list
// is left alone, and the list object itself is kept.
template <typename t_item>
void delete_items(t_list* list) {
  if (!list) return;
  while (list->head) {
    delete static_cast<t_item*>(list->first_item());
    list->remove_first();
  }
}
}  // namespace

// stopped starts at 1, meaning no run proceeds. linear_materials stays null and is not owned.
t_project::t_project()
    : parts_backup(nullptr),
      stock_backup(nullptr),
      extra_component_stock_backup(nullptr),
      named_quantities_backup(nullptr),
      edge_band_stock_backup(nullptr),
      linear_scale(1),
      rectangular_scale(1),
      rectangular_digits(0),
      linear_digits(0),
      rectangular_placed_count(0),
      rectangular_sheet_count(0),
      linear_placed_count(0),
      linear_bar_count(0),
      true_shape_layout_count(0),
      true_shape_placed_count(0),
      edge_band_stock(nullptr),
      extra_component_stock(nullptr),
      progress_callback(nullptr),
      rectangular_engine(nullptr),
      linear_engine(nullptr),
      true_shape_engine(nullptr),
      fraction_input_index(k_no_item),
      non_integer_input_index(k_no_item),
      stopped(1),
      rectangular_seconds(0),
      linear_seconds(0),
      true_shape_seconds(0),
      boards_merged(0),
      true_shape_sheets_merged(0),
      parts(nullptr),
      stock(nullptr),
      technical_parameters(nullptr),
      linear_materials(nullptr),
      boards(nullptr),
      bars(nullptr),
      true_shape_sheets(nullptr) {
  // strncpy leaves the buffer unterminated when the source fills it, so the last byte is set to 0
  // explicitly.
  std::strncpy(version, "2021.01.24.0", sizeof version - 1);
  version[sizeof version - 1] = 0;

  true_shape_engine = new t_true_shape_component();
  // Each callback pairs a static handler with this project, so the handler can reach the project
  // through its user data.
  true_shape_engine->on_progress = {&t_project::on_true_shape_progress, this};
  true_shape_engine->on_finish = {&t_project::on_true_shape_finished, this};
  true_shape_engine->on_preparation_done = {&t_project::on_true_shape_preparation_done, this};
  true_shape_engine->on_shapes_prepared = {&t_project::on_true_shape_shapes_prepared, this};

  rectangular_engine = new t_2d_component();
  rectangular_engine->progress_callback = {&t_project::on_rectangular_progress, this};
  rectangular_engine->finished_callback = {&t_project::on_rectangular_finished, this};
  // The stop request wraps the atomic stopped flag, so stop(), even from another thread, reaches
  // the engine's loops.
  rectangular_engine->stop_flag = t_stop_request(&stopped);

  linear_engine = new TStrandex();
  linear_engine->method_progress_callback = {&t_project::on_linear_method_progress, this};
  linear_engine->finished_callback = {&t_project::on_linear_finished, this};
  linear_engine->progress_callback = {&t_project::on_linear_progress, this};
  linear_engine->range_step_callback = {&t_project::on_linear_range_step, this};
  linear_engine->stop_flag = t_stop_request(&stopped);

  parts = new t_parts();
  stock = new t_stock();
  edge_band_stock = new t_edge_band_stock();
  extra_component_stock = new t_extra_component_stock();
  technical_parameters = new t_technical_parameters();
  boards = new t_list();
  bars = new t_list();
  true_shape_sheets = new t_list();
}

t_project::~t_project() {
  // The engines go first, then the data. clear_results runs before the result lists are deleted
  // because it walks them to delete their items.
  delete rectangular_engine;
  delete linear_engine;
  delete true_shape_engine;
  delete parts;
  delete stock;
  clear_results();
  delete boards;
  delete bars;
  delete true_shape_sheets;
  delete technical_parameters;
  delete_backups();
  delete edge_band_stock;
  delete extra_component_stock;
}

void t_project::delete_backups() {
  // Each pointer is nulled after delete, so is_solution_applied then reads false and a second call
  // deletes nothing twice.
  delete parts_backup;
  parts_backup = nullptr;
  delete stock_backup;
  stock_backup = nullptr;
  delete named_quantities_backup;
  named_quantities_backup = nullptr;
  delete extra_component_stock_backup;
  extra_component_stock_backup = nullptr;
  delete edge_band_stock_backup;
  edge_band_stock_backup = nullptr;
}

void t_project::clear_results() {
  // Items are deleted through their own types; the list objects stay for the next run.
  delete_items<t_board>(boards);
  delete_items<t_bar>(bars);
  delete_items<t_true_shape_sheet>(true_shape_sheets);

  rectangular_used_stock.clear();
  rectangular_cut_parts.clear();
  rectangular_reused_waste.clear();
  rectangular_garbage_waste.clear();
  rectangular_material_statistics.clear();
  linear_used_stock.clear();
  linear_cut_parts.clear();
  linear_reused_waste.clear();
  linear_garbage_waste.clear();
  linear_material_statistics.clear();
  true_shape_used_stock.clear();
  true_shape_cut_parts.clear();
  true_shape_material_statistics.clear();
}

const char* t_project::get_rectangular_engine_version() const {
  return rectangular_engine->get_version();
}

const char* t_project::get_linear_engine_version() const {
  return linear_engine->get_ComponentVersion();
}

const char* t_project::get_true_shape_engine_version() const {
  return true_shape_engine->get_version();
}

void t_project::call_progress() const {
  // Nothing happens while no progress function is set.
  if (progress_callback) progress_callback();
}
