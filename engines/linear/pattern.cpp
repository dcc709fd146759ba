// Cutting patterns: construction, copies, comparison and the text dump.
#include "engines/linear/pattern.h"

#include <new>

#include "core/c_numeric_locale.h"
#include "core/tolerance.h"

t_pattern::t_pattern(int n) {
  if (n > 0) {
    counts = new (std::nothrow) int[n]();
    number_of_part_types = counts ? n : 0;
  }
}

t_pattern::~t_pattern() { delete[] counts; }

t_pattern::t_pattern(const t_pattern& other) { *this = other; }

t_pattern& t_pattern::operator=(const t_pattern& other) {
  if (this == &other) return *this;
  if (number_of_part_types != other.number_of_part_types || !counts) {
    delete[] counts;
    counts = other.number_of_part_types > 0 ? new (std::nothrow) int[other.number_of_part_types]
                                            : nullptr;
    number_of_part_types = counts ? other.number_of_part_types : 0;
  }
  for (int i = 0; i < number_of_part_types; ++i) counts[i] = other.counts[i];
  merged_stock_index = other.merged_stock_index;
  repetitions = other.repetitions;
  waste = other.waste;
  utilized_part_length = other.utilized_part_length;
  shadow_cost = other.shadow_cost;
  return *this;
}

void t_pattern::reset() {
  merged_stock_index = -1;
  repetitions = 0;
  waste = 0;
  utilized_part_length = 0;
  shadow_cost = 0;
  for (int i = 0; i < number_of_part_types; ++i) counts[i] = 0;
}

void t_pattern::dump(FILE* file, const char* title) const {
  if (!file) return;
  t_c_numeric_locale c_locale;
  fprintf(file, "%s\n", title ? title : "");
  fprintf(file, "merged stock index = %d\n", merged_stock_index);
  fprintf(file, "repetitions = %lf\n", repetitions);
  fprintf(file, "shadow cost = %lf\n", shadow_cost);
  fprintf(file, "utilized_part_length = %lf\n", utilized_part_length);
  fprintf(file, "parts_quantity = ");
  for (int i = 0; i < number_of_part_types; ++i) fprintf(file, "%d, ", counts[i]);
  fprintf(file, "\n");
}

bool patterns_equal(const t_pattern& a, const t_pattern& b) {
  if (a.merged_stock_index != b.merged_stock_index ||
      !equal_with_tolerance(a.shadow_cost, b.shadow_cost, 1e-6) ||
      a.number_of_part_types != b.number_of_part_types)
    return false;
  for (int i = 0; i < a.number_of_part_types; ++i)
    if (a.counts[i] != b.counts[i]) return false;
  return true;
}

bool patterns_differ(const t_pattern& a, const t_pattern& b) { return !patterns_equal(a, b); }

void delete_patterns(t_list& patterns) {
  for (t_list_node* node = patterns.head; node; node = node->next) delete pattern_of(node);
  patterns.clear();
}

void delete_bar_patterns(t_list& patterns) {
  for (t_list_node* node = patterns.head; node; node = node->next)
    delete static_cast<t_bar_pattern*>(pattern_of(node));
  patterns.clear();
}
