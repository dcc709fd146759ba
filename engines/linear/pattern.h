// Cutting patterns of the column generation: how many pieces of each part type one
// stock bar of a given stock type yields, how often the pattern is to be cut, and the
// part and stock types the patterns count in. Lengths here already include one kerf.
#pragma once
#include <cstdio>

#include "core/list.h"
#include "engines/linear/solution.h"

// Equal neighbouring demand pieces grouped into one type.
struct t_part_type {
  int length = 0;  // piece length plus blade
  int count = 0;   // pieces still demanded
  int first = 0;   // position in the demand array of the first piece not yet used
  double angle1 = 90;
  double angle2 = 90;
};

// Equal neighbouring stock pieces grouped into one type.
struct t_stock_type {
  int length = 0;  // stock length plus blade
  int count = 0;   // pieces still free
  double cost = 0;
  int first = 0;  // position in the repository array of the first free piece
};

class t_pattern {
 public:
  // Every part type's count stored, all 0.
  explicit t_pattern(int number_of_part_types);
  // Only the given counts stored, of the given part types (ascending, each below
  // number_of_part_types); every other count is 0 for good. A starting pattern of a
  // large job holds a few part types, and a full array for each pattern would grow with
  // the square of the types.
  t_pattern(int number_of_part_types, int stored, const int* types, const int* counts);
  ~t_pattern();
  t_pattern(const t_pattern& other);
  t_pattern& operator=(const t_pattern& other);

  // Stock index -1, every double and every count 0.
  void reset();
  // False when the counts could not be had (then the pattern has no part types).
  bool valid() const { return counts != nullptr || number_of_part_types == 0; }
  // Title and the fields as text lines.
  void dump(FILE* file, const char* title) const;

  // Pieces of part type i; 0 for a type whose count is not stored.
  int count_of(int i) const;
  // The stored counts, k < stored(), in ascending order of their part types: every
  // count of a full pattern, only some of the others. Counts not stored are 0.
  int stored() const { return stored_counts; }
  int type_at(int k) const { return stored_types ? stored_types[k] : k; }
  int count_at(int k) const { return counts[k]; }
  // How many of the stored counts are of part types below m: the first ones.
  int stored_below(int m) const;
  // The part type of each stored count when not full; null when full.
  const int* part_types() const { return stored_types; }
  // Whether counts[i] is the count of part type i for every type.
  bool full() const { return stored_types == nullptr; }

  int merged_stock_index = -1;
  // Pieces of each part type when full, else of each stored part type.
  int* counts = nullptr;
  int number_of_part_types = 0;
  double repetitions = 0;  // how many times to cut it; a solver result, maybe fractional
  double waste = 0;        // stock length minus the summed part lengths
  double utilized_part_length = 0;
  double shadow_cost = 0;  // value at the duals when the pricing made it

 private:
  // Room for n part types of which stored are kept (all of them when full); false and no
  // part types when it cannot be had.
  bool allocate(int n, int stored, bool full);
  void release();

  int* stored_types = nullptr;  // null when full; else in the block of counts
  int stored_counts = 0;
};

// A pattern of m part types with these counts of these part types (ascending), every
// other count 0: with few part types or many counts a full one, else one that stores
// only these. Null when storage cannot be had.
t_pattern* new_pattern(int m, int stored, const int* types, const int* counts);

// Same stock, shadow costs within 1e-6 and every count equal, however they are stored.
bool patterns_equal(const t_pattern& a, const t_pattern& b);
bool patterns_differ(const t_pattern& a, const t_pattern& b);

// A pattern made from a bar of a solution; it owns the bar.
class t_bar_pattern : public t_pattern {
 public:
  t_bar_pattern(int number_of_part_types, t_solution_bar* owned_bar)
      : t_pattern(number_of_part_types), bar(owned_bar) {}
  ~t_bar_pattern() { delete bar; }
  t_bar_pattern(const t_bar_pattern&) = delete;
  t_bar_pattern& operator=(const t_bar_pattern&) = delete;

  t_solution_bar* bar;
};

inline t_pattern* pattern_of(const t_list_node* node) {
  return static_cast<t_pattern*>(t_list::item(node));
}
// Deletes every pattern of the list and empties it.
void delete_patterns(t_list& patterns);
// The same for a list of bar patterns.
void delete_bar_patterns(t_list& patterns);
