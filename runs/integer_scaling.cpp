/*
 * Finds one power of ten that makes every gathered size of a group whole, then checks that no
 * scaled size passes k_scaled_size_limit. The collectors put pointers to the sizes a run will hand
 * to an engine into one list. scale_from_one starts that list at scale 1 and raises the scale
 * value by value through scale_to_integer. It then range-checks the whole list with the final
 * scale. extend_integer_scale_for_part instead continues from the caller's scale, and
 * to_engine_int and its saturating form turn a size and the chosen scale into the engines' 32-bit
 * integers.
 */
#include "runs/integer_scaling.h"

#include <cmath>
#include <vector>

#include "data/parts.h"
#include "data/results_rectangular.h"
#include "data/stock.h"
#include "data/technical_parameters.h"

namespace {
// Allowed distance from the nearest whole number, measured on the scaled value: 24.9999999 counts
// as 25, but 24.99999 does not.
constexpr double k_integral_tolerance = 1e-6;

// Holds addresses of the caller's sizes, not copies, so the parts, stock, layout and parameters
// must outlive the list; each list lives only within one call.
typedef std::vector<const t_fraction*> t_value_list;

// NaN and infinities are never whole; the search then multiplies on until passes_limit refuses
// them, since that test is true for NaN too.
bool is_integral(double v) {
  return std::isfinite(v) && std::fabs(v - std::round(v)) <= k_integral_tolerance;
}

// A scaled size of either sign must stay within the engines' range.
bool passes_limit(double v) { return !(std::fabs(v) <= k_scaled_size_limit); }

// Example: from scale 1, the value 0.25 raises it to 100 (digits 2), and a following 1.5 gives
// 150, already whole. Each raise is a factor of ten, so values that were whole stay whole. Stops
// at the first value that cannot be made whole, leaving scale and digits where its search ended.
bool search_scale(const t_value_list& values, double& scale, int& digits, t_fraction& failing) {
  for (const t_fraction* value : values)
    if (!scale_to_integer(*value, scale, digits, failing)) return false;
  return true;
}

// Needed after the search: a value that passed at a small scale can exceed the limit once later
// values have raised the scale.
bool check_range(const t_value_list& values, double scale, t_fraction& failing) {
  for (const t_fraction* value : values)
    if (!check_scaled_value(*value, failing, scale)) return false;
  return true;
}

// The order decides which side is named in failing when several would fail.
void add_sides(t_value_list& values, const t_fraction& top, const t_fraction& left,
               const t_fraction& bottom, const t_fraction& right) {
  values.push_back(&top);
  values.push_back(&left);
  values.push_back(&bottom);
  values.push_back(&right);
}

void add_rectangular_parameters(t_value_list& values, const t_rectangular_parameters& p) {
  values.push_back(&p.cutter_thickness);
  values.push_back(&p.minimal_break_width);
  values.push_back(&p.minimal_break_length_2d);
  values.push_back(&p.size_tolerance);
  values.push_back(&p.maximal_cut_length);
  values.push_back(&p.minimal_useful_size);
}

// Band thicknesses join only when they are subtracted from the part size, and grinding only when
// it is added to it.
void add_rectangular_part_sizes(t_value_list& values, const t_part& part,
                                const t_rectangular_parameters& p) {
  values.push_back(&part.length);
  values.push_back(&part.width);
  if (p.subtract_band_thickness_from_part_size)
    add_sides(values, part.edge_band.top_thick, part.edge_band.left_thick,
              part.edge_band.bottom_thick, part.edge_band.right_thick);
  if (p.add_grinding_thickness_to_part_size)
    add_sides(values, part.grinding.top_thick, part.grinding.left_thick, part.grinding.bottom_thick,
              part.grinding.right_thick);
}

void add_layout(t_value_list& values, const t_board& layout) {
  const t_board_sheet& sheet = layout.sheet;
  values.push_back(&sheet.length);
  values.push_back(&sheet.width);
  add_sides(values, sheet.trim.top_thick, sheet.trim.left_thick, sheet.trim.bottom_thick,
            sheet.trim.right_thick);
  // A null pieces pointer ends the loop at once, whatever num_pieces says.
  for (int i = 0; i < layout.num_pieces && layout.pieces; ++i) {
    const t_piece_2d& piece = layout.pieces[i];
    values.push_back(&piece.width);
    values.push_back(&piece.length);
    add_sides(values, piece.edge_band.top_thick, piece.edge_band.left_thick,
              piece.edge_band.bottom_thick, piece.edge_band.right_thick);
    add_sides(values, piece.grinding.top_thick, piece.grinding.left_thick,
              piece.grinding.bottom_thick, piece.grinding.right_thick);
  }
}

// Resetting scale and digits makes the result the smallest power of ten for this list alone, not
// one built on an earlier group's scale.
bool scale_from_one(const t_value_list& values, double& scale, int& digits, t_fraction& failing) {
  scale = 1;
  digits = 0;
  return search_scale(values, scale, digits, failing) && check_range(values, scale, failing);
}
}  // namespace

// Starts from the caller's scale, so calling it for each value in turn builds one scale for all of
// them. The scale itself is also tested, so a value that never becomes whole, such as one third,
// still stops once the scale passes the limit.
bool scale_to_integer(const t_fraction& value, double& scale, int& digits, t_fraction& failing) {
  double v = value.to_double() * scale;
  if (is_integral(v)) return true;
  for (;;) {
    scale *= 10;
    ++digits;
    // The running product, not a new one from the value: the test is the same as the
    // one every earlier value passed.
    v *= 10;
    if (passes_limit(v) || scale > k_scaled_size_limit) {
      failing = value;
      return false;
    }
    if (is_integral(v)) return true;
  }
}

// Never changes the scale; failing is written only on refusal.
bool check_scaled_value(const t_fraction& value, t_fraction& failing, double scale) {
  if (passes_limit(value.to_double() * scale)) {
    failing = value;
    return false;
  }
  return true;
}

// Parts and stock rows with quantity 0 or use_it off are skipped. Stock trims are always gathered,
// while part bands and grinding follow the rectangular flags, and any kind other than rectangular
// takes the linear sizes. A null extra ends its loop whatever extra_count says.
bool compute_integer_scale(const t_parts& parts, const t_stock& stock,
                           const t_technical_parameters& parameters, const t_fraction* extra,
                           int extra_count, int kind, double& scale, int& digits,
                           t_fraction& failing) {
  t_value_list values;
  for (int i = 0; i < parts.count; ++i) {
    const t_part& part = parts.items[i];
    if (part.quantity == 0 || !part.use_it) continue;
    if (kind == k_scale_kind_rectangular) {
      add_rectangular_part_sizes(values, part, parameters.rectangular);
    } else {
      values.push_back(&part.length);
      values.push_back(&part.width);
    }
  }
  for (int i = 0; i < stock.count; ++i) {
    const t_stock_item& item = stock.items[i];
    if (item.quantity == 0 || !item.use_it) continue;
    values.push_back(&item.length);
    values.push_back(&item.width);
    values.push_back(&item.trim.top_thick);
    values.push_back(&item.trim.left_thick);
    values.push_back(&item.trim.right_thick);
    values.push_back(&item.trim.bottom_thick);
  }
  if (kind == k_scale_kind_rectangular) {
    add_rectangular_parameters(values, parameters.rectangular);
  } else {
    const t_linear_parameters& p = parameters.linear;
    values.push_back(&p.cutter_thickness);
    values.push_back(&p.waste_less_equal_to);
    values.push_back(&p.waste_greater_equal_to);
    values.push_back(&p.minimal_useful_size);
  }
  for (int i = 0; i < extra_count && extra; ++i) values.push_back(&extra[i]);
  return scale_from_one(values, scale, digits, failing);
}

bool compute_integer_scale_for_layout_and_part(const t_board& layout, const t_part& part,
                                               const t_technical_parameters& parameters,
                                               double& scale, int& digits, t_fraction& failing) {
  t_value_list values;
  add_layout(values, layout);
  add_rectangular_parameters(values, parameters.rectangular);
  add_rectangular_part_sizes(values, part, parameters.rectangular);
  return scale_from_one(values, scale, digits, failing);
}

bool compute_integer_scale_for_layout(const t_board& layout,
                                      const t_technical_parameters& parameters, double& scale,
                                      int& digits, t_fraction& failing) {
  t_value_list values;
  add_layout(values, layout);
  add_rectangular_parameters(values, parameters.rectangular);
  return scale_from_one(values, scale, digits, failing);
}

// Keeps the caller's scale when the part's sizes are already whole, so a layout already scaled
// keeps its integers. Any raise leaves the layout's values whole but can push them out of range,
// hence the check over layout and part together.
bool extend_integer_scale_for_part(const t_board& layout, const t_part& part,
                                   const t_technical_parameters& parameters, double& scale,
                                   int& digits, t_fraction& failing) {
  t_value_list part_values;
  add_rectangular_part_sizes(part_values, part, parameters.rectangular);
  if (!search_scale(part_values, scale, digits, failing)) return false;
  t_value_list all;
  add_layout(all, layout);
  add_rectangular_parameters(all, parameters.rectangular);
  all.insert(all.end(), part_values.begin(), part_values.end());
  return check_range(all, scale, failing);
}

bool to_engine_int(const t_fraction& value, double scale, int32_t& out) {
  // Rounds half up: 2.5 gives 3 and -2.5 gives -2.
  const double v = std::floor(value.to_double() * scale + 0.5);
  if (!std::isfinite(v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

int32_t to_engine_int_saturated(const t_fraction& value, double scale) {
  int32_t out = 0;
  if (to_engine_int(value, scale, out)) return out;
  // NaN is not below zero, so it saturates to INT32_MAX.
  return value.to_double() < 0 ? INT32_MIN : INT32_MAX;
}
