// Cutting patterns: construction, copies, comparison and the text dump.
#include "engines/linear/pattern.h"

#include <new>

#include "core/c_numeric_locale.h"
#include "core/tolerance.h"

t_pattern::t_pattern(int n) {
  if (n > 0) allocate(n, n, true);
}

t_pattern::t_pattern(int n, int stored, const int* types, const int* stored_counts_in) {
  // A negative stored is taken as 0. When the storage cannot be had, the constructor returns
  // without copying, leaving no counts and no part types.
  if (n <= 0 || !allocate(n, stored > 0 ? stored : 0, false)) return;
  for (int k = 0; k < stored_counts; ++k) {
    stored_types[k] = types[k];
    counts[k] = stored_counts_in[k];
  }
}

bool t_pattern::allocate(int n, int stored, bool full_array) {
  // A sparse pattern keeps its part types behind its counts, in one block.
  const int size = full_array ? n : 2 * stored;
  // The () sets every int to 0, and at least one int is asked for, so a pattern with nothing
  // stored still gets a block.
  counts = new (std::nothrow) int[size > 0 ? size : 1]();
  if (!counts) return false;
  number_of_part_types = n;
  stored_counts = full_array ? n : stored;
  stored_types = full_array ? nullptr : counts + stored;
  return true;
}

void t_pattern::release() {
  delete[] counts;
  counts = nullptr;
  stored_types = nullptr;
  number_of_part_types = 0;
  stored_counts = 0;
}

t_pattern::~t_pattern() { delete[] counts; }

// counts starts null from its initializer, so the assignment below always allocates a block shaped
// like other's.
t_pattern::t_pattern(const t_pattern& other) { *this = other; }

t_pattern& t_pattern::operator=(const t_pattern& other) {
  if (this == &other) return *this;
  // The block is reused only when it has the same shape as other's; otherwise it is dropped and
  // built again to match.
  if (number_of_part_types != other.number_of_part_types || stored_counts != other.stored_counts ||
      full() != other.full() || !counts) {
    release();
    if (other.number_of_part_types > 0)
      allocate(other.number_of_part_types, other.stored_counts, other.full());
  }
  if (counts) {
    for (int k = 0; k < stored_counts; ++k) counts[k] = other.counts[k];
    if (stored_types)
      for (int k = 0; k < stored_counts; ++k) stored_types[k] = other.stored_types[k];
  }
  merged_stock_index = other.merged_stock_index;
  repetitions = other.repetitions;
  waste = other.waste;
  utilized_part_length = other.utilized_part_length;
  shadow_cost = other.shadow_cost;
  return *this;
}

int t_pattern::count_of(int i) const {
  // A full pattern holds type i at place i; a type outside 0 .. stored_counts - 1 counts 0.
  if (!stored_types) return i >= 0 && i < stored_counts ? counts[i] : 0;
  // This is a lower-bound binary search over the ascending types. Example: types {2,5,9} and i = 5
  // gives low 1, stored_types[1] == 5, so the answer is counts[1].
  int low = 0, high = stored_counts;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (stored_types[middle] < i)
      low = middle + 1;
    else
      high = middle;
  }
  return low < stored_counts && stored_types[low] == i ? counts[low] : 0;
}

int t_pattern::stored_below(int m) const {
  // A full pattern stores types 0 .. stored_counts - 1, so the answer is m clamped to 0 ..
  // stored_counts.
  if (!stored_types) return m < stored_counts ? (m > 0 ? m : 0) : stored_counts;
  int k = 0;
  while (k < stored_counts && stored_types[k] < m) ++k;
  return k;
}

void t_pattern::reset() {
  merged_stock_index = -1;
  repetitions = 0;
  waste = 0;
  utilized_part_length = 0;
  shadow_cost = 0;
  // The storage shape and a sparse pattern's stored types are kept; only the counts are zeroed.
  for (int k = 0; k < stored_counts; ++k) counts[k] = 0;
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
  // Every part type is printed through count_of, so a sparse pattern shows 0 for each type it does
  // not store.
  for (int i = 0; i < number_of_part_types; ++i) fprintf(file, "%d, ", count_of(i));
  fprintf(file, "\n");
}

namespace {

// Below this many part types a pattern keeps a full array of counts: at most a few
// kilobytes each, where storing only some would save little.
constexpr int k_sparse_patterns_from = 1024;

}  // namespace

t_pattern* new_pattern(int m, int stored, const int* types, const int* counts) {
  // A stored count takes two ints: with as many as half the types a full array is smaller.
  const bool whole = m < k_sparse_patterns_from || static_cast<long long>(stored) * 2 >= m;
  t_pattern* p = whole ? new (std::nothrow) t_pattern(m)
                       : new (std::nothrow) t_pattern(m, stored, types, counts);
  if (!p || !p->valid()) {
    delete p;
    return nullptr;
  }
  if (whole)
    for (int k = 0; k < stored; ++k) p->counts[types[k]] = counts[k];
  return p;
}

bool patterns_equal(const t_pattern& a, const t_pattern& b) {
  if (a.merged_stock_index != b.merged_stock_index ||
      !equal_with_tolerance(a.shadow_cost, b.shadow_cost, 1e-6) ||
      a.number_of_part_types != b.number_of_part_types)
    return false;
  // When either pattern is sparse, both directions are checked, so a count stored on only one side
  // must be 0.
  if (a.full() && b.full()) {
    for (int i = 0; i < a.number_of_part_types; ++i)
      if (a.counts[i] != b.counts[i]) return false;
    return true;
  }
  // Every count not stored is 0: each stored count must be the other's count of its type.
  for (int k = 0; k < a.stored(); ++k)
    if (a.count_at(k) != b.count_of(a.type_at(k))) return false;
  for (int k = 0; k < b.stored(); ++k)
    if (b.count_at(k) != a.count_of(b.type_at(k))) return false;
  return true;
}

bool patterns_differ(const t_pattern& a, const t_pattern& b) { return !patterns_equal(a, b); }

void delete_patterns(t_list& patterns) {
  for (t_list_node* node = patterns.head; node; node = node->next) delete pattern_of(node);
  patterns.clear();
}

void delete_bar_patterns(t_list& patterns) {
  // The cast lets each bar pattern's destructor delete the bar it owns.
  for (t_list_node* node = patterns.head; node; node = node->next)
    delete static_cast<t_bar_pattern*>(pattern_of(node));
  patterns.clear();
}
