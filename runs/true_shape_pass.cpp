// The true-shape pass: every material that holds a free-shape part or sheet is nested
// as a whole, its rectangles included, with the nesting component on floating-point
// coordinates (no scaling). The finish callback turns the layouts into sheets
// (true_shape_results.cpp); the summaries follow after the last material.
#include <cstdint>
#include <vector>

#include "core/tolerance.h"
#include "runs/group_copies.h"
#include "runs/nesting_input.h"
#include "runs/project.h"

namespace {
// The nesting's run progress function takes no user data. It finds the project whose
// nesting runs through this pointer, which run_true_shape_engine sets for the length of
// the nesting only.
t_project* g_nesting_project = nullptr;

template <typename t_item>
bool is_nestable_of(const t_item& item, const t_string& material) {
  return item.use_it && item.material == material && item.is_nestable();
}

// The component counts parts and sheets in 32 bits.
bool fits_component_count(int64_t units) { return units >= 0 && units <= INT32_MAX; }
}  // namespace

t_run_status t_project::optimize_true_shape(t_progress_function progress) {
  t_run_status status;
  progress_callback = progress;
  true_shape_sheets_merged = 0;

  // The finish callback counts the pieces of one material's nesting; the pass hands on
  // the count of all its nestings, so that it agrees with the sheets it leaves.
  int64_t placed_in_pass = 0;
  true_shape_placed_count = 0;
  std::vector<t_string> seen;
  for (int i = 0; i < parts->count; ++i) {
    call_progress();
    if (stopped) break;
    const t_string material = parts->items[i].material;
    // Each material is looked at once: asking every part again whether its material
    // holds free shapes would walk both lists for every part.
    if (seen_before(seen, material)) continue;
    if (!parts->has_true_shape_material(material) && !stock->has_true_shape_material(material))
      continue;

    t_parts group_parts;
    const int64_t demand = gather_group<t_part>(
        *parts, [&](const t_part& part) { return is_nestable_of(part, material); }, group_parts);
    if (group_parts.count == 0) continue;
    t_stock group_stock;
    const int64_t supply = gather_group<t_stock_item>(
        *stock, [&](const t_stock_item& item) { return is_nestable_of(item, material); },
        group_stock);
    if (group_stock.count == 0) {
      status.code = k_run_not_all_placed;
      continue;
    }

    const int first_new = true_shape_sheets->count;
    true_shape_placed_count = 0;
    set_true_shape_parameters();
    if (!run_true_shape_engine(group_parts, demand, group_stock, supply)) {
      status.code = k_run_not_all_placed;
      continue;
    }
    placed_in_pass += true_shape_placed_count;
    int position = 0;
    for (t_list_node* node = true_shape_sheets->head; node; node = node->next, ++position) {
      if (position < first_new) continue;
      t_true_shape_sheet& sheet = *static_cast<t_true_shape_sheet*>(node->item);
      // A sheet that names no row keeps an empty label.
      if (sheet.index >= 0 && sheet.index < stock->count)
        sheet.label = stock->items[sheet.index].label;
      sheet.material = material;
    }
    if (demand != 0 && demand != true_shape_placed_count && status.code == k_run_ok)
      status.code = k_run_not_all_placed;
  }
  true_shape_placed_count = saturate_to_int32(placed_in_pass);
  collect_true_shape_results();
  call_progress();
  return status;
}

void t_project::set_true_shape_parameters() {
  const t_true_shape_technical_parameters& p = technical_parameters->true_shape;
  t_true_shape_component& engine = *true_shape_engine;
  engine.set_cutter_diameter(p.cutter_diameter);
  engine.set_cutter_type(static_cast<uint8_t>(p.cutter_type));
  engine.set_optimization_level(p.optimization_level);
  engine.set_starting_corner(static_cast<uint8_t>(p.starting_corner));
  engine.set_starting_direction(static_cast<uint8_t>(p.starting_direction));
  engine.set_precision(p.precision);
  engine.set_random_seed(p.random_seed);
  engine.set_resolution(p.resolution);
  engine.set_rotation_center(static_cast<uint8_t>(p.rotation_center));
  engine.set_num_threads(p.num_threads);
}

bool t_project::run_true_shape_engine(const t_parts& group_parts, int64_t demand,
                                      const t_stock& group_stock, int64_t supply) {
  if (demand == 0 || supply == 0) return true;
  if (!fits_component_count(demand) || !fits_component_count(supply)) return false;
  t_true_shape_component& engine = *true_shape_engine;

  // A count the component cannot make room for leaves it with none.
  int32_t made = 0;
  engine.set_number_of_parts(static_cast<int32_t>(demand));
  engine.get_number_of_parts(made);
  if (made != demand) return false;
  t_nesting_part_options part_options;
  part_options.allow_part_in_part = technical_parameters->true_shape.allow_part_in_part;
  int32_t k = 0;
  for (int i = 0; i < group_parts.count; ++i) {
    const t_part& part = group_parts.items[i];
    part_options.user_data = part.row_index;
    for (int64_t unit = 0; unit < units_of(part.quantity); ++unit)
      load_nesting_part(engine, k++, part, part_options);
  }

  engine.set_number_of_sheets(static_cast<int32_t>(supply));
  engine.get_number_of_sheets(made);
  if (made != supply) {
    engine.set_number_of_parts(0);
    return false;
  }
  t_nesting_sheet_options sheet_options;
  k = 0;
  for (int i = 0; i < group_stock.count; ++i) {
    const t_stock_item& item = group_stock.items[i];
    sheet_options.user_data = item.row_index;
    sheet_options.hole_user_data = i;
    for (int64_t unit = 0; unit < units_of(item.quantity); ++unit) {
      sheet_options.vertex_user_data = k;
      load_nesting_sheet(engine, k++, item, sheet_options);
    }
  }

  g_nesting_project = this;
  engine.optimize(&t_project::on_true_shape_run_progress, nullptr);
  g_nesting_project = nullptr;
  return true;
}

void t_project::on_true_shape_progress(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  if (project->stopped) project->true_shape_engine->stop_optimization();
  project->call_progress();
}

void t_project::on_true_shape_run_progress() {
  t_project* project = g_nesting_project;
  if (!project) return;
  if (project->stopped) project->true_shape_engine->stop_optimization();
  project->call_progress();
}

void t_project::on_true_shape_preparation_done(void*, double) {}

void t_project::preview_true_shape(int32_t part_position) {
  if (part_position < 0 || part_position >= parts->count) return;
  set_true_shape_parameters();
  t_true_shape_component& engine = *true_shape_engine;

  t_nesting_part_options part_options;
  part_options.allow_part_in_part = technical_parameters->true_shape.allow_part_in_part;
  part_options.use_rotation_table = false;
  part_options.user_data = part_position;
  engine.set_number_of_parts(1);
  load_nesting_part(engine, 0, parts->items[part_position], part_options);

  // Without stock there is nothing to prepare the part for; the component then calls
  // nothing back.
  engine.set_number_of_sheets(stock->count > 0 ? 1 : 0);
  if (stock->count > 0) {
    t_nesting_sheet_options sheet_options;
    sheet_options.number_vertices = false;
    load_nesting_sheet(engine, 0, stock->items[0], sheet_options);
  }
  engine.prepare_shapes();
}
