// The rectangular pass. Grid data holds only linear items, so in this product it finds
// no group and ends at once with code 0. The rectangular engine is not driven from here
// yet: a data set that does hold rectangles gets its groups found as the pass defines
// them and those pieces reported as not placed, never silently dropped.
#include <vector>

#include "runs/integer_scaling.h"
#include "runs/project.h"

namespace {
bool seen_before(std::vector<t_string>& seen, const t_string& material) {
  for (const t_string& other : seen)
    if (other == material) return true;
  seen.push_back(material);
  return false;
}

int64_t units_of(int32_t quantity) { return quantity > 0 ? quantity : 0; }

bool is_true_shape_material(const t_parts& parts, const t_stock& stock, const t_string& m) {
  return parts.has_true_shape_material(m) || stock.has_true_shape_material(m);
}
}  // namespace

t_run_status t_project::optimize_rectangular(t_progress_function progress) {
  t_run_status status;
  rectangular_scale = 1.0;
  rectangular_digits = 0;
  progress_callback = progress;
  boards_merged = 0;

  std::vector<t_string> seen;
  for (int i = 0; i < parts->count; ++i) {
    call_progress();
    if (stopped) break;
    rectangular_placed_count = 0;
    const t_string material = parts->items[i].material;
    if (seen_before(seen, material)) continue;
    if (is_true_shape_material(*parts, *stock, material)) continue;

    t_parts group_parts;
    int64_t demand = 0;
    for (int k = 0; k < parts->count; ++k) {
      const t_part& part = parts->items[k];
      if (!part.use_it || !(part.material == material) || !part.is_rectangular()) continue;
      group_parts.append_item(part);
      demand += units_of(part.quantity);
    }
    if (group_parts.count == 0) continue;

    t_stock group_stock;
    for (int k = 0; k < stock->count; ++k) {
      const t_stock_item& item = stock->items[k];
      if (item.use_it && item.material == material && item.is_rectangular())
        group_stock.append_item(item);
    }
    if (group_stock.count == 0) {
      status.code = k_run_not_all_placed;
      continue;
    }
    t_fraction failing;
    if (!compute_integer_scale(group_parts, group_stock, *technical_parameters, nullptr, 0,
                               k_scale_kind_rectangular, rectangular_scale, rectangular_digits,
                               failing)) {
      status.code = k_run_size_not_scalable;
      status.sizes[0] = failing;
      continue;
    }
    // No layout is made for the group, so none of its pieces is placed.
    if (demand != 0 && demand != rectangular_placed_count && status.code == k_run_ok)
      status.code = k_run_not_all_placed;
  }
  call_progress();
  return status;
}

void t_project::on_rectangular_progress(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  project->call_progress();
  if (project->stopped) project->rectangular_engine->stop_optimization();
}

void t_project::on_rectangular_finished(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  project->rectangular_engine->get_number_of_sheets(project->rectangular_sheet_count);
  project->rectangular_engine->get_number_of_placed_pieces(project->rectangular_placed_count);
}
