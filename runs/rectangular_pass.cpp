// The rectangular pass: the parts are split into materials (ignoring case), in parts
// order; each material's enabled rectangular parts are laid out on the enabled
// rectangular stock of the same material by one run of the guillotine engine. Materials
// that hold a free shape are left to the true-shape pass. The finish callback turns the
// engine's sheets into boards (rectangular_results.cpp); the summaries follow after the
// last material.
#include <climits>
#include <cstdint>
#include <vector>

#include "runs/group_copies.h"
#include "runs/integer_scaling.h"
#include "runs/project.h"

namespace {
constexpr uint8_t k_rotation_not_set = 255;

template <typename t_item>
bool in_group(const t_item& item, const t_string& material) {
  return item.use_it && item.material == material && item.is_rectangular();
}

template <typename t_list_type>
bool has_group_item(const t_list_type& list, const t_string& material) {
  for (int i = 0; i < list.count; ++i)
    if (in_group(list.items[i], material)) return true;
  return false;
}

// The part's extent as the engine lays it out. Bands and grindings may bring it to 0 or
// below: it then goes to the engine as it is, which leaves it out, and the part counts
// as not placed.
void engine_part_size(const t_part& part, const t_rectangular_parameters& p, t_fraction& length,
                      t_fraction& width) {
  length = part.length;
  width = part.width;
  if (p.subtract_band_thickness_from_part_size) {
    length -= part.edge_band.left_thick + part.edge_band.right_thick;
    width -= part.edge_band.top_thick + part.edge_band.bottom_thick;
  }
  if (p.add_grinding_thickness_to_part_size) {
    length += part.grinding.left_thick + part.grinding.right_thick;
    width += part.grinding.top_thick + part.grinding.bottom_thick;
  }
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
    if (parts->has_true_shape_material(material) || stock->has_true_shape_material(material))
      continue;
    if (!has_group_item(*parts, material)) continue;
    if (!has_group_item(*stock, material)) {
      status.code = k_run_not_all_placed;
      continue;
    }

    t_parts group_parts;
    const int64_t demand = gather_group<t_part>(
        *parts, [&](const t_part& part) { return in_group(part, material); }, group_parts,
        &stopped);
    t_stock group_stock;
    const int64_t supply = gather_group<t_stock_item>(
        *stock, [&](const t_stock_item& item) { return in_group(item, material); }, group_stock,
        &stopped);
    // Copying a big group takes a while; a stop asked meanwhile cut it short.
    if (stopped) break;
    t_fraction failing;
    if (!compute_integer_scale(group_parts, group_stock, *technical_parameters, nullptr, 0,
                               k_scale_kind_rectangular, rectangular_scale, rectangular_digits,
                               failing)) {
      status.code = k_run_size_not_scalable;
      status.sizes[0] = failing;
      continue;
    }

    const int boards_before = boards->count;
    set_rectangular_parameters(rectangular_scale);
    bool stock_side = false;
    if (!run_rectangular_engine(group_parts, demand, group_stock, supply, stock_side)) {
      int32_t quantity = 0;
      status.code = k_run_job_too_large;
      status.items[0] = largest_row(group_parts, group_stock, stock_side, parts->count, quantity);
      status.numbers[0] = quantity;
      continue;
    }
    for (t_list_node* node = boards->node_at(boards_before); node; node = node->next) {
      t_board_sheet& sheet = static_cast<t_board*>(node->item)->sheet;
      // The finish callback keeps only boards whose stock is in the list.
      if (sheet.stock_row_index >= 0 && sheet.stock_row_index < stock->count) {
        const t_stock_item& item = stock->items[sheet.stock_row_index];
        sheet.label = item.label;
        sheet.grain = item.grain;
      }
      sheet.material = material;
    }
    if (demand != 0 && demand != rectangular_placed_count && status.code == k_run_ok)
      status.code = k_run_not_all_placed;
  }

  collect_rectangular_results();
  compute_edge_band_usage();
  call_progress();
  return status;
}

void t_project::set_rectangular_parameters(double scale) {
  const t_rectangular_parameters& p = technical_parameters->rectangular;
  t_2d_component& engine = *rectangular_engine;
  engine.set_cutter_thickness(to_engine_int_saturated(p.cutter_thickness, scale));
  engine.set_minimal_break_width(to_engine_int_saturated(p.minimal_break_width, scale));
  engine.set_minimal_break_length(to_engine_int_saturated(p.minimal_break_length_2d, scale));
  engine.set_optimization_level(p.optimization_level);
  engine.set_random_seed(p.random_seed);
  engine.set_cut_all_strips_first(p.cut_all_strips_first);
  engine.set_first_direction_multi_stages(p.first_direction_multi_stages);
  engine.set_single_piece_strips(p.single_piece_strips);
  engine.set_waste_type(p.waste_type);
  engine.set_only_pieces_of_the_same_size_in_a_strip(p.only_pieces_of_the_same_size_in_a_strip);
  engine.set_number_of_stages(p.number_of_stages);
  engine.set_size_tolerance(to_engine_int_saturated(p.size_tolerance, scale));
  engine.set_maximal_cut_length(to_engine_int_saturated(p.maximal_cut_length, scale));
  engine.set_minimal_useful_size(to_engine_int_saturated(p.minimal_useful_size, scale));
}

bool t_project::run_rectangular_engine(const t_parts& group_parts, int64_t demand,
                                       const t_stock& group_stock, int64_t supply,
                                       bool& stock_side) {
  stock_side = false;
  if (demand <= 0 || supply <= 0) return true;
  // The engine counts its parts and stocks in ints; a larger job cannot be given to it.
  if (demand > INT32_MAX) return false;
  if (group_parts.count == 0 || group_stock.count == 0) return true;
  // No layout cuts more sheets of a row than there are pieces, so a row gives the engine
  // at most that many units: a quantity typed as "as many as needed" would otherwise
  // cost the engine time and memory for sheets it can never use.
  int64_t handed = 0;
  for (int i = 0; i < group_stock.count; ++i) handed += handed_units(group_stock.items[i], demand);
  if (handed > INT32_MAX) {
    stock_side = true;
    return false;
  }
  const t_rectangular_parameters& p = technical_parameters->rectangular;
  const double scale = rectangular_scale;
  t_2d_component& engine = *rectangular_engine;

  const bool grain_mode =
      static_cast<uint8_t>(group_parts.items[0].allow_rotation) == k_rotation_not_set;
  engine.set_number_of_parts(static_cast<int32_t>(demand));
  int32_t k = 0;
  for (int i = 0; i < group_parts.count; ++i) {
    const t_part& part = group_parts.items[i];
    t_fraction length;
    t_fraction width;
    engine_part_size(part, p, length, width);
    const int32_t l = to_engine_int_saturated(length, scale);
    const int32_t w = to_engine_int_saturated(width, scale);
    for (int64_t unit = 0; unit < units_of(part.quantity); ++unit) {
      if (grain_mode)
        engine.set_part_with_grain(k++, l, w, part.grain, part.row_index);
      else
        engine.set_part(k++, l, w, part.allow_rotation, part.row_index);
    }
  }

  engine.set_number_of_stocks(static_cast<int32_t>(handed));
  k = 0;
  for (int i = 0; i < group_stock.count; ++i) {
    const t_stock_item& item = group_stock.items[i];
    t_fraction length = item.length - item.trim.left_thick;
    t_fraction width = item.width - item.trim.top_thick;
    int32_t bottom = 0;
    int32_t right = 0;
    if (p.trim_everything_from_beginning) {
      length -= item.trim.right_thick;
      width -= item.trim.bottom_thick;
    } else {
      bottom = to_engine_int_saturated(item.trim.bottom_thick, scale);
      right = to_engine_int_saturated(item.trim.right_thick, scale);
    }
    const int32_t l = to_engine_int_saturated(length, scale);
    const int32_t w = to_engine_int_saturated(width, scale);
    const int64_t units = handed_units(item, demand);
    for (int64_t unit = 0; unit < units; ++unit)
      engine.set_stock(k++, l, w, 0, 0, bottom, right, item.row_index, item.priority, item.grain,
                       item.price);
  }

  switch (p.which_optimization_engine) {
    case 0:
      engine.optimize_engine_0();
      break;
    case 1:
      engine.optimize_engine_1();
      break;
    case 2:
      engine.optimize_engine_2();
      break;
    default:
      // No such search: the group gets no boards and counts as not placed.
      break;
  }
  return true;
}

void t_project::on_rectangular_progress(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  project->call_progress();
  if (project->stopped) project->rectangular_engine->stop_optimization();
}
