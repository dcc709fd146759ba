// The run driver and its input checks. A negative, non-finite or immense size would give
// the engines a plan that cannot be cut (pieces past the bar's end, overlapping, outside
// the sheet), so the run refuses it before anything is planned. Fractions mixed with
// non-integer decimals are refused too: the engines scale every group by one power of
// ten, and an exact sixteenth next to a decimal such as 12.37 would need more digits
// than they can hold.
#include <cmath>
#include <ctime>

#include "runs/project.h"

namespace {
// A list of the values one item contributes, in the order the checks read them.
struct t_item_values {
  const t_fraction* values[6];
  int count = 0;
  void add(const t_fraction& value) { values[count++] = &value; }
};

// Length and width, then four side thicknesses: top, left, right, bottom for the
// decimal check and top, left, bottom, right for the fraction check.
template <typename t_sides>
t_item_values item_values(const t_fraction& length, const t_fraction& width, const t_sides& sides,
                          bool decimal_order) {
  t_item_values list;
  list.add(length);
  list.add(width);
  list.add(sides.top_thick);
  list.add(sides.left_thick);
  if (decimal_order) {
    list.add(sides.right_thick);
    list.add(sides.bottom_thick);
  } else {
    list.add(sides.bottom_thick);
    list.add(sides.right_thick);
  }
  return list;
}

struct t_parameter_value {
  int32_t item;
  const t_fraction* value;
  bool linear;  // checked with the linear section's precision
};

int parameter_values(const t_technical_parameters& p, t_parameter_value* out) {
  const t_parameter_value values[] = {
      {k_item_rectangular_cutter_thickness, &p.rectangular.cutter_thickness, false},
      {k_item_rectangular_maximal_cut_length, &p.rectangular.maximal_cut_length, false},
      {k_item_rectangular_minimal_break_width, &p.rectangular.minimal_break_width, false},
      {k_item_rectangular_minimal_useful_size, &p.rectangular.minimal_useful_size, false},
      {k_item_rectangular_size_tolerance, &p.rectangular.size_tolerance, false},
      {k_item_rectangular_edge_band_tollerance, &p.rectangular.edge_band_tollerance, false},
      {k_item_linear_cutter_thickness, &p.linear.cutter_thickness, true},
      {k_item_linear_minimal_useful_size, &p.linear.minimal_useful_size, true},
      {k_item_linear_waste_less_equal_to, &p.linear.waste_less_equal_to, true},
      {k_item_linear_waste_greater_equal_to, &p.linear.waste_greater_equal_to, true},
  };
  const int n = sizeof values / sizeof values[0];
  for (int i = 0; i < n; ++i) out[i] = values[i];
  return n;
}

// The whole part lies within the precision of its truncation toward zero; a whole part
// beyond the 32-bit range never counts as an integer.
bool whole_part_is_integer(const t_fraction& value, double precision) {
  const double w = value.whole;
  if (!std::isfinite(w) || w < INT32_MIN || w > INT32_MAX) return false;
  return std::fabs(w - std::trunc(w)) <= precision;
}

int32_t stock_item_number(const t_parts& parts, int position) {
  const int64_t number = static_cast<int64_t>(parts.count) + position;
  return number > INT32_MAX ? INT32_MAX : static_cast<int32_t>(number);
}

// Above 2^53 a double no longer holds every whole number, so sums of such sizes are
// wrong by whole units. Smaller sizes beyond the engines' integers are refused per group
// by the scaling, with the size named.
constexpr double k_largest_size = 9007199254740992.0;

// A size an engine can plan with: a number, not below zero and not immense.
bool is_plannable(double value) {
  return std::isfinite(value) && value >= 0 && value <= k_largest_size;
}

void refuse(t_run_status& status, int32_t item, int32_t value, const t_fraction& size) {
  status.reset();
  status.code = k_run_invalid_size;
  status.items[0] = item;
  status.items[1] = value;
  status.sizes[0] = size;
  status.numbers[0] = size.to_double();
}

// Length, width, then the four sides in the order of the value numbers.
template <typename t_sides>
bool find_invalid_row_size(const t_fraction& length, const t_fraction& width, const t_sides& sides,
                           int32_t item, t_run_status& status) {
  const t_fraction* values[] = {&length,
                                &width,
                                &sides.top_thick,
                                &sides.left_thick,
                                &sides.right_thick,
                                &sides.bottom_thick};
  for (int32_t k = 0; k < 6; ++k) {
    if (is_plannable(values[k]->to_double())) continue;
    refuse(status, item, k, *values[k]);
    return true;
  }
  return false;
}

double elapsed_seconds(clock_t start) {
  return static_cast<double>(clock() - start) / CLOCKS_PER_SEC;
}
}  // namespace

void t_project::find_non_integer_input(double& whole_part) {
  non_integer_input_index = k_no_item;
  const double rectangular_precision = technical_parameters->rectangular.precision;
  for (int i = 0; i < parts->count; ++i) {
    const t_part& part = parts->items[i];
    const t_item_values list = item_values(part.length, part.width, part.grinding, true);
    for (int k = 0; k < list.count; ++k) {
      if (whole_part_is_integer(*list.values[k], rectangular_precision)) continue;
      non_integer_input_index = i;
      whole_part = list.values[k]->whole;
      return;
    }
  }
  for (int i = 0; i < stock->count; ++i) {
    const t_stock_item& item = stock->items[i];
    const t_item_values list = item_values(item.length, item.width, item.trim, true);
    for (int k = 0; k < list.count; ++k) {
      if (whole_part_is_integer(*list.values[k], rectangular_precision)) continue;
      non_integer_input_index = stock_item_number(*parts, i);
      whole_part = list.values[k]->whole;
      return;
    }
  }
  t_parameter_value values[10];
  const int n = parameter_values(*technical_parameters, values);
  for (int i = 0; i < n; ++i) {
    const double precision =
        values[i].linear ? technical_parameters->linear.precision : rectangular_precision;
    if (whole_part_is_integer(*values[i].value, precision)) continue;
    non_integer_input_index = values[i].item;
    whole_part = values[i].value->whole;
    return;
  }
}

void t_project::find_fraction_input(t_fraction& fraction) {
  fraction_input_index = k_no_item;
  for (int i = 0; i < parts->count; ++i) {
    const t_part& part = parts->items[i];
    const t_item_values list = item_values(part.length, part.width, part.grinding, false);
    for (int k = 0; k < list.count; ++k) {
      if (list.values[k]->numerator == 0) continue;
      fraction_input_index = i;
      fraction = *list.values[k];
      return;
    }
  }
  for (int i = 0; i < stock->count; ++i) {
    const t_stock_item& item = stock->items[i];
    const t_item_values list = item_values(item.length, item.width, item.trim, false);
    for (int k = 0; k < list.count; ++k) {
      if (list.values[k]->numerator == 0) continue;
      fraction_input_index = stock_item_number(*parts, i);
      fraction = *list.values[k];
      return;
    }
  }
  t_parameter_value values[10];
  const int n = parameter_values(*technical_parameters, values);
  for (int i = 0; i < n; ++i) {
    if (values[i].value->numerator == 0) continue;
    fraction_input_index = values[i].item;
    fraction = *values[i].value;
    return;
  }
}

bool t_project::find_invalid_size(t_run_status& status) const {
  for (int i = 0; i < parts->count; ++i) {
    const t_part& part = parts->items[i];
    if (part.use_it && find_invalid_row_size(part.length, part.width, part.grinding, i, status))
      return true;
  }
  for (int i = 0; i < stock->count; ++i) {
    const t_stock_item& item = stock->items[i];
    if (item.use_it && find_invalid_row_size(item.length, item.width, item.trim,
                                             stock_item_number(*parts, i), status))
      return true;
  }
  const t_technical_parameters& p = *technical_parameters;
  const struct {
    int32_t item;
    const t_fraction* value;
  } parameters[] = {
      {k_item_rectangular_cutter_thickness, &p.rectangular.cutter_thickness},
      {k_item_rectangular_minimal_break_width, &p.rectangular.minimal_break_width},
      {k_item_rectangular_minimal_break_length, &p.rectangular.minimal_break_length_2d},
      {k_item_linear_cutter_thickness, &p.linear.cutter_thickness},
  };
  for (const auto& parameter : parameters) {
    if (is_plannable(parameter.value->to_double())) continue;
    refuse(status, parameter.item, 0, *parameter.value);
    return true;
  }
  if (!is_plannable(p.true_shape.cutter_diameter)) {
    t_fraction diameter;
    diameter = p.true_shape.cutter_diameter;
    refuse(status, k_item_true_shape_cutter_diameter, 0, diameter);
    return true;
  }
  return false;
}

t_run_status t_project::optimize(t_progress_function progress) {
  stopped = 0;
  // A new run makes an accepted solution final.
  delete_backups();
  clear_results();
  rectangular_seconds = 0;
  linear_seconds = 0;
  true_shape_seconds = 0;

  t_run_status invalid;
  if (find_invalid_size(invalid)) {
    last_run_status = invalid;
    stopped = 1;
    return invalid;
  }

  double decimal = 0;
  t_fraction fraction;
  find_non_integer_input(decimal);
  find_fraction_input(fraction);
  if (non_integer_input_index != k_no_item && fraction_input_index != k_no_item) {
    t_run_status mixed;
    mixed.code = k_run_mixed_fraction_input;
    mixed.items[0] = non_integer_input_index;
    mixed.items[1] = fraction_input_index;
    mixed.sizes[0] = fraction;
    mixed.numbers[0] = decimal;
    last_run_status = mixed;
    stopped = 1;
    return mixed;
  }

  clock_t start = clock();
  const t_run_status rectangular = optimize_rectangular(progress);
  rectangular_seconds = elapsed_seconds(start);

  t_run_status linear;
  if (!stopped) {
    start = clock();
    linear = optimize_linear(progress);
    linear_seconds = elapsed_seconds(start);
  }

  t_run_status true_shape;
  if (!stopped) {
    start = clock();
    true_shape = optimize_true_shape(progress);
    true_shape_seconds = elapsed_seconds(start);
  }

  stopped = 1;
  if (rectangular.code != k_run_ok)
    last_run_status = rectangular;
  else if (true_shape.code != k_run_ok)
    last_run_status = true_shape;
  else
    last_run_status = linear;
  return last_run_status;
}
