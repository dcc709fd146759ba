// The integer dive: a single chain of nodes, each fixing one more pattern at the floor
// of its fractional value.
#include "engines/linear/integer_dive.h"

#include <cmath>
#include <new>

#include "engines/linear/pattern.h"

namespace {

// The tolerance both for a value counting as zero and for a fraction counting as whole.
constexpr double k_eps = 1e-6;

// Working arrays of one dive, freed on every path out.
struct t_dive_arrays {
  // Patterns in list order, so that a position from `map` leads to its pattern.
  t_pattern** by_position = nullptr;
  double* values = nullptr;
  int* basis = nullptr;
  int* map = nullptr;
  double* duals = nullptr;
  // The root relaxation's results, kept for the case where the dive ends without an integral
  // solution.
  double* root_values = nullptr;
  int* root_basis = nullptr;
  int* root_map = nullptr;
  // Duals of the most recently solved node.
  double* last_duals = nullptr;

  ~t_dive_arrays() {
    delete[] by_position;
    delete[] values;
    delete[] basis;
    delete[] map;
    delete[] duals;
    delete[] root_values;
    delete[] root_basis;
    delete[] root_map;
    delete[] last_duals;
  }
  // Columns get at least one slot so that n == 0 still allocates. On any failure it returns false,
  // and the destructor frees whatever was obtained.
  bool allocate(int m, int n) {
    const int columns = n > 0 ? n : 1;
    by_position = new (std::nothrow) t_pattern*[columns];
    values = new (std::nothrow) double[m];
    basis = new (std::nothrow) int[m];
    map = new (std::nothrow) int[columns];
    duals = new (std::nothrow) double[m];
    root_values = new (std::nothrow) double[m];
    root_basis = new (std::nothrow) int[m];
    root_map = new (std::nothrow) int[columns];
    last_duals = new (std::nothrow) double[m];
    return by_position && values && basis && map && duals && root_values && root_basis &&
           root_map && last_duals;
  }
};

bool is_fractional(double v) {
  double whole = 0;
  // `modf` keeps the sign of `v`, so both sides of zero are tested.
  const double fraction = std::modf(v, &whole);
  return fraction > k_eps || fraction < -k_eps;
}

}  // namespace

// Returns true only when the root relaxation was solved. The node list only ever holds the one
// root node, which is re-solved with one more fixed pattern each step.
bool solve_integer(t_simplex& solver, t_list& patterns, int m, const double* costs,
                   const double* demand, int limit, double* objective, double* duals) {
  if (limit <= 0 || m <= 0) return false;
  const int count = patterns.count;
  t_dive_arrays a;
  if (!a.allocate(m, count)) return false;
  {
    int j = 0;
    for (t_list_node* node = patterns.head; node; node = node->next)
      a.by_position[j++] = pattern_of(node);
  }
  t_dive_node* root = new (std::nothrow) t_dive_node;
  if (!root || !root->allocate(count)) {
    delete root;
    return false;
  }
  // The node is owned by `solver.nodes` from here on, and `delete_dive_nodes` frees it on every
  // path that reaches the end.
  solver.nodes.append(root);

  bool root_solved = false;
  bool integral = false;
  int root_free = 0;
  double root_objective = 0;
  int steps = 0;
  while (solver.nodes.count > 0) {
    t_dive_node* node = static_cast<t_dive_node*>(solver.nodes.first_item());
    double relaxed = 0;
    // A failed solve ends the dive; if it was the root's, the result is false.
    if (!solver.solve(patterns, m, costs, demand, node->fixed, node->fixed_count, &relaxed, a.duals,
                      a.values, a.basis, a.map))
      break;
    for (int i = 0; i < m; ++i) a.last_duals[i] = a.duals[i];
    const int free_columns = solver.free_columns();
    if (!root_solved) {
      root_solved = true;
      root_free = free_columns;
      root_objective = relaxed;
      for (int i = 0; i < m; ++i) {
        a.root_values[i] = a.values[i];
        a.root_basis[i] = a.basis[i];
      }
      for (int c = 0; c < free_columns; ++c) a.root_map[c] = a.map[c];
    }
    // The first basic column below `free_columns` with a positive fractional value is the next one
    // fixed.
    int row = -1;
    for (int i = 0; i < m && row < 0; ++i)
      if (a.basis[i] < free_columns && a.values[i] >= k_eps && is_fractional(a.values[i])) row = i;
    // No fractional column is left. Basic values and fixed values become the repetitions, and the
    // objective adds the cost of the fixed patterns.
    if (row < 0) {
      for (int i = 0; i < m; ++i)
        if (a.basis[i] < free_columns && a.values[i] >= k_eps)
          a.by_position[a.map[a.basis[i]]]->repetitions = a.values[i];
      for (int j = 0; j < node->pattern_count; ++j)
        if (node->fixed[j] >= 0) a.by_position[j]->repetitions = node->fixed[j];
      if (objective) *objective = relaxed + node->fixed_cost;
      integral = true;
      break;
    }
    const int j = a.map[a.basis[row]];
    // For example, 3.6 fixes the pattern at 3 and adds 3 × its cost.
    const double floor_value = std::floor(a.values[row]);
    node->fixed[j] = static_cast<int>(floor_value);
    node->fixed_count += 1;
    node->fixed_cost += floor_value * costs[j];
    // The same node is removed and appended again, so the list still holds exactly one node.
    solver.nodes.remove_first();
    solver.nodes.append(node);
    ++steps;
    if (steps >= limit) break;
  }

  // Falls back to the root's possibly fractional values.
  if (!integral && root_solved) {
    for (int i = 0; i < m; ++i)
      if (a.root_basis[i] < root_free && a.root_values[i] >= k_eps)
        a.by_position[a.root_map[a.root_basis[i]]]->repetitions = a.root_values[i];
    // The objective then is the root relaxation's.
    if (objective) *objective = root_objective;
  }
  // The duals are those of the last node solved, not necessarily the root's.
  if (root_solved && duals)
    for (int i = 0; i < m; ++i) duals[i] = a.last_duals[i];
  delete_dive_nodes(solver.nodes);
  return root_solved;
}
