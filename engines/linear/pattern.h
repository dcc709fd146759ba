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
  explicit t_pattern(int number_of_part_types);
  ~t_pattern();
  t_pattern(const t_pattern& other);
  t_pattern& operator=(const t_pattern& other);

  // Stock index -1, every double and every count 0.
  void reset();
  // False when the counts could not be had (then the pattern has no part types).
  bool valid() const { return counts != nullptr || number_of_part_types == 0; }
  // Title and the fields as text lines.
  void dump(FILE* file, const char* title) const;

  int merged_stock_index = -1;
  int* counts = nullptr;  // pieces of each part type
  int number_of_part_types = 0;
  double repetitions = 0;  // how many times to cut it; a solver result, maybe fractional
  double waste = 0;        // stock length minus the summed part lengths
  double utilized_part_length = 0;
  double shadow_cost = 0;  // value at the duals when the pricing made it
};

// Same stock, shadow costs within 1e-6 and every count equal.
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
