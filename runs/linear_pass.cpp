// The linear pass: the parts are split into groups of one material (ignoring case) and
// one width, in parts order; each group's enabled linear parts are cut from the enabled
// linear stock of the same material and width by one run of the linear engine.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "runs/group_copies.h"
#include "runs/integer_scaling.h"
#include "runs/linear_results.h"
#include "runs/project.h"

namespace {
struct t_group_key {
  t_string material;
  double width;
};

// Widths are compared exactly: a group is what the user typed, not a tolerance band.
bool has_key(const t_string& material, const t_fraction& width, const t_group_key& key) {
  return material == key.material && width.to_double() == key.width;
}

bool in_group(const t_part& part, const t_group_key& key) {
  return part.use_it && has_key(part.material, part.width, key) && part.is_linear();
}

bool in_group(const t_stock_item& item, const t_group_key& key) {
  return item.use_it && has_key(item.material, item.width, key) && item.is_linear();
}

t_fraction demand_length(const t_part& part, const t_linear_parameters& p) {
  if (!p.add_grinding_thickness_to_part_size) return part.length;
  return part.length + part.grinding.left_thick + part.grinding.right_thick;
}

t_fraction repository_length(const t_stock_item& item) {
  return item.length - item.trim.left_thick - item.trim.right_thick;
}

// Grindings and trims are not part of the scale search, so a length made with them may
// still leave the engine's integer range: such a group cannot be run.
bool engine_lengths_fit(const t_parts& group_parts, const t_stock& group_stock,
                        const t_linear_parameters& p, double scale, t_fraction& failing) {
  int32_t scaled = 0;
  for (int i = 0; i < group_parts.count; ++i) {
    const t_fraction length = demand_length(group_parts.items[i], p);
    if (!to_engine_int(length, scale, scaled)) {
      failing = length;
      return false;
    }
  }
  for (int i = 0; i < group_stock.count; ++i) {
    const t_fraction length = repository_length(group_stock.items[i]);
    if (!to_engine_int(length, scale, scaled)) {
      failing = length;
      return false;
    }
  }
  return true;
}

// Units of a stock row a group run is given at most. No plan cuts more bars of a row
// than the group has pieces, and the engine itself keeps no more of a run of identical
// stock than that; the units beyond would only cost memory and time. The engine sorts
// its stock by length, though, and orders stock of one length in a way that depends on
// how many units there are: where two rows have the same length, fewer units could put
// other rows' bars first, so their units are all handed over unless there are too many
// to hold at all.
int64_t stock_unit_cap(const t_stock& group_stock, int64_t demand_count, double scale) {
  constexpr int64_t k_units_held_in_full = int64_t(1) << 24;
  std::vector<int32_t> lengths;
  int64_t units = 0;
  for (int i = 0; i < group_stock.count; ++i) {
    const t_stock_item& item = group_stock.items[i];
    if (units_of(item.quantity) == 0) continue;
    units += units_of(item.quantity);
    lengths.push_back(to_engine_int_saturated(repository_length(item), scale));
  }
  std::sort(lengths.begin(), lengths.end());
  const bool shared_length = std::adjacent_find(lengths.begin(), lengths.end()) != lengths.end();
  if (!shared_length || units > k_units_held_in_full) return demand_count;
  return INT64_MAX;
}

// A group too large to hold is refused before anything is handed over, so that a
// quantity typed far too large costs neither memory nor time. stock_side tells which
// side to name: the one past the limit, or else the larger.
bool fits_engine(int64_t demand, const t_stock& group_stock, int64_t cap, bool& stock_side) {
  int64_t handed = 0;
  for (int i = 0; i < group_stock.count; ++i) handed += handed_units(group_stock.items[i], cap);
  stock_side = demand <= k_max_pieces_held && (handed > k_max_pieces_held || handed > demand);
  return demand <= k_max_pieces_held && handed <= k_max_pieces_held;
}
}  // namespace

t_run_status t_project::optimize_linear(t_progress_function progress) {
  t_run_status status;
  linear_scale = 1;
  linear_digits = 0;
  progress_callback = progress;
  t_bar_twin_index twins(*bars);
  linear_twins = &twins;

  std::vector<t_group_key> seen;
  for (int i = 0; i < parts->count; ++i) {
    call_progress();
    if (stopped) break;
    linear_placed_count = 0;

    const t_group_key key = {parts->items[i].material, parts->items[i].width.to_double()};
    bool handled = false;
    for (const t_group_key& other : seen)
      if (key.material == other.material && key.width == other.width) handled = true;
    if (handled) continue;
    seen.push_back(key);

    t_parts group_parts;
    const int64_t demand = gather_group<t_part>(
        *parts, [&](const t_part& part) { return in_group(part, key); }, group_parts);
    if (group_parts.count == 0) continue;

    t_stock group_stock;
    const int64_t supply = gather_group<t_stock_item>(
        *stock, [&](const t_stock_item& item) { return in_group(item, key); }, group_stock);
    if (group_stock.count == 0) {
      status.code = k_run_not_all_placed;
    } else {
      t_fraction failing;
      if (!compute_integer_scale(group_parts, group_stock, *technical_parameters, nullptr, 0,
                                 k_scale_kind_linear, linear_scale, linear_digits, failing) ||
          !engine_lengths_fit(group_parts, group_stock, technical_parameters->linear, linear_scale,
                              failing)) {
        status.code = k_run_size_not_scalable;
        status.sizes[0] = failing;
        continue;
      }
      const int bars_before = bars->count;
      bool stock_side = false;
      bool held = fits_engine(demand, group_stock,
                              stock_unit_cap(group_stock, demand, linear_scale), stock_side);
      if (held) {
        set_linear_parameters(linear_scale);
        held = run_linear_engine(group_parts, demand, group_stock, supply);
      }
      if (!held) {
        int32_t quantity = 0;
        status.code = k_run_job_too_large;
        status.items[0] = largest_row(group_parts, group_stock, stock_side, parts->count, quantity);
        status.numbers[0] = quantity;
        continue;
      }
      for (t_list_node* node = bars->node_at(bars_before); node; node = node->next) {
        t_bar* bar = static_cast<t_bar*>(node->item);
        bar->material = key.material;
        for (int k = 0; k < bar->num_pieces; ++k) {
          const int part_index = bar->pieces[k].part_index;
          if (part_index >= 0 && part_index < parts->count)
            bar->pieces[k].label = parts->items[part_index].label;
        }
      }
    }
    if (demand != 0 && demand != linear_placed_count && status.code == k_run_ok)
      status.code = k_run_not_all_placed;
  }

  linear_twins = nullptr;
  collect_linear_results();
  call_progress();
  return status;
}

void t_project::set_linear_parameters(double scale) {
  const t_linear_parameters& p = technical_parameters->linear;
  linear_engine->set_BladeWidth(to_engine_int_saturated(p.cutter_thickness, scale));
  linear_engine->set_OptimizationLevel(p.optimization_level);
  linear_engine->set_RandomSeed(p.random_seed);
  linear_engine->set_MinReusedWaste(to_engine_int_saturated(p.waste_greater_equal_to, scale));
  linear_engine->set_MaxGarbageWaste(to_engine_int_saturated(p.waste_less_equal_to, scale));
  linear_engine->set_MaxPiecesPerBar(p.max_pieces_per_bar);
  linear_engine->set_OptimizationType(p.optimization_type);
  if (p.use_global_rotation_for_all_materials) {
    linear_engine->set_OxRotationAllowed(p.ox_rotation_allowed);
    linear_engine->set_OyRotationAllowed(p.oy_rotation_allowed);
    linear_engine->set_OzRotationAllowed(p.oz_rotation_allowed);
  }
}

bool t_project::run_linear_engine(const t_parts& group_parts, int64_t demand_count,
                                  const t_stock& group_stock, int64_t stock_count) {
  if (demand_count <= 0 || stock_count <= 0) return true;
  if (group_parts.count == 0 || group_stock.count == 0) return true;
  const t_linear_parameters& p = technical_parameters->linear;
  const int64_t cap = stock_unit_cap(group_stock, demand_count, linear_scale);
  int64_t handed = 0;
  for (int i = 0; i < group_stock.count; ++i) handed += handed_units(group_stock.items[i], cap);
  // The engine counts its pieces in ints; a larger job cannot be given to it.
  if (handed <= 0) return true;
  if (demand_count > INT32_MAX || handed > INT32_MAX) return false;

  linear_engine->set_Width(to_engine_int_saturated(group_parts.items[0].width, linear_scale));

  // A count the engine could not take leaves it without pieces: nothing is handed over
  // then, rather than a loop over units that have nowhere to go.
  linear_engine->set_NumberOfDemandPieces(static_cast<int>(demand_count));
  int held = 0;
  linear_engine->get_NumberOfDemandPieces(&held);
  if (held != demand_count) return false;
  int k = 0;
  for (int i = 0; i < group_parts.count; ++i) {
    const t_part& part = group_parts.items[i];
    const int32_t length = to_engine_int_saturated(demand_length(part, p), linear_scale);
    for (int32_t unit = 0; unit < part.quantity; ++unit)
      linear_engine->SetDemandPiece3(k++, length, part.angle_1, part.angle_2, 0.0, 0,
                                     part.row_index);
  }

  linear_engine->set_NumberOfRepositoryPieces(static_cast<int>(handed));
  linear_engine->get_NumberOfRepositoryPieces(&held);
  if (held != handed) return false;
  k = 0;
  for (int i = 0; i < group_stock.count; ++i) {
    const t_stock_item& item = group_stock.items[i];
    const int32_t length = to_engine_int_saturated(repository_length(item), linear_scale);
    const int64_t units = handed_units(item, cap);
    for (int64_t unit = 0; unit < units; ++unit)
      linear_engine->SetRepositoryPiece2(k++, length, item.price, item.priority, item.row_index);
  }

  if (!p.use_global_rotation_for_all_materials) {
    const t_linear_material* found = nullptr;
    if (linear_materials) {
      for (int i = 0; i < linear_materials->count && !found; ++i)
        if (linear_materials->items[i].name == group_parts.items[0].material)
          found = &linear_materials->items[i];
    }
    linear_engine->set_OxRotationAllowed(found ? found->ox_rotation_allowed : 1);
    linear_engine->set_OyRotationAllowed(found ? found->oy_rotation_allowed : 1);
    linear_engine->set_OzRotationAllowed(found ? found->oz_rotation_allowed : 1);
  }

  linear_engine->Optimize();
  return true;
}

void t_project::on_linear_method_progress(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  if (project->stopped) project->linear_engine->StopOptimization();
  project->call_progress();
}

void t_project::on_linear_progress(void* user_data) { on_linear_method_progress(user_data); }

void t_project::on_linear_range_step(void*) {}
