// The small dense two-phase simplex of the column generation: minimise the cost of the
// patterns cut, sum cost(p) x(p), while every part type i is produced at least as often
// as demanded, sum count(p, i) x(p) >= demand(i), x >= 0. It gives the values of the
// basic variables (the pattern repetitions), the duals of the demand rows (which price
// new patterns) and the objective. Every tolerance is the absolute 1e-6.
#pragma once
#include "core/list.h"
#include "core/stop_request.h"
#include "engines/linear/dive_nodes.h"
#include "engines/linear/matrix.h"

class t_simplex {
 public:
  t_simplex() = default;
  ~t_simplex();
  t_simplex(const t_simplex&) = delete;
  t_simplex& operator=(const t_simplex&) = delete;

  // Solves over the t_pattern list: fixed[j] -1 makes pattern j a free column, a value
  // >= 0 fixes it at that many repetitions (taken off the demand; may be null: all
  // free). On success writes duals[i], values[i] and basis[i] (i < m; the value and the
  // column of the basic variable of row i), the objective and column_map[c] (free column
  // -> pattern position; room for every pattern). False on an infeasible relaxation;
  // then nothing is written. The demand is not changed.
  bool solve(const t_list& patterns, int m, const double* costs, const double* demand,
             const int* fixed, int fixed_count, double* objective, double* duals, double* values,
             int* basis, int* column_map);
  // The same over a dense m x (n + 1) array of rows whose last column is the demand.
  bool solve_dense(int n, int m, const double* costs, const double* const* rows, double* objective,
                   double* duals, double* values, int* basis);

  // Watches the pattern at this list position (-1: none) during the next solve, which
  // then tells whether the pattern stayed idle: every entering column chosen with it in
  // the tableau would have been chosen without it. An idle pattern never entered the
  // basis and changed nothing: the solve went exactly as it would have gone without it.
  void watch_pattern(int position) { m_watched_pattern = position; }
  bool watched_pattern_idle() const { return m_watched_column >= 0 && m_watched_idle; }

  // Free columns of the last set-up: a basic column below this is a pattern.
  int free_columns() const { return m_free; }
  // Pivots of the last solve, both phases.
  int pivots() const { return m_pivots; }

  // The open nodes of the integer dive, owned while a dive runs; any left behind go with
  // the solver.
  t_dive_node_list nodes;
  // A solve asked to stop fails at its next pivot, as an infeasible one does.
  t_stop_request stop;

  // The widest registers, in doubles, a pivot's updates may use where the processor has
  // them: 8, 4 or 2 (two at a time as everywhere). Every width gives the same numbers.
  int widest = 8;

  static constexpr int k_pivot_limit = 200;  // a phase stops after k_pivot_limit + 1

 private:
  bool allocate(int m, int n);
  void set_up_rest(const double* demand);
  // One step: 0 the phase is optimal, 1 unbounded, 2 pivoted.
  int iterate(bool maximise);
  // The entering column by the phase's rule, -1 when none; the skipped column is left
  // out of the choice (-1: none).
  int entering_column(bool maximise, int skipped) const;
  // The leaving row for the column, -1 when none; keeps the column's entries for the pivot.
  int ratio_test(int column);
  // The column's entries as they stand, into m_entering.
  void load_entering(int column);
  void pivot(int row, int column);
  bool run_phases(double* objective, double* duals, double* values, int* basis);
  void release();
  // Keeps a row of the tableau for a later solve (null: nothing).
  void keep_row(double* row);

  // The entry of row i in column c: the set-up value while the row has not been
  // pivoted on or changed by a pivot.
  double entry(int i, int c) const;
  double initial_entry(int i, int c) const;
  // The set-up entry of row i in pattern column c (c below the free columns, no dense
  // rows); inline, for the rows made from it.
  double pattern_entry(int i, int c) const;
  // The row as it stands, made from its set-up values when first needed; null when
  // storage cannot be had.
  double* row_of(int i);

  // Rows of the tableau, each allocated the first time a pivot changes it or one of the
  // eight rows it lies among (rows 0-7, 8-15, ...). A pivot changes only the rows with an
  // entry in its column, and a phase stops after a few hundred pivots, so most rows of a
  // large problem stay as set up and need no storage of their own: they are read from the
  // pattern counts.
  double** m_tableau = nullptr;
  // Rows of earlier solves, kept for the next ones, each of m_row_capacity entries: the
  // column generation solves hundreds of times, and handing every row back to the
  // system and faulting it in again took longer than the pivots on it.
  double** m_spare_rows = nullptr;
  int m_spare_count = 0;
  int m_spare_room = 0;
  int m_row_capacity = 0;
  // The set-up entries of the free columns: pattern counts (m_counts[c], m_types[c]
  // entries, of the rows m_rows_of[c] lists in ascending order or, when it is null, of
  // the first rows; the rest 0) or, from solve_dense, the caller's rows.
  const int** m_counts = nullptr;
  const int** m_rows_of = nullptr;
  int* m_types = nullptr;
  const double* const* m_dense_rows = nullptr;
  bool m_out_of_memory = false;
  t_matrix m_row_a;
  t_matrix m_row_b;
  t_matrix m_rhs;
  t_int_matrix m_basis;
  // The row that chooses the entering column and the row kept up to date beside it;
  // they change places after phase 1.
  t_matrix* m_objective_row = nullptr;
  t_matrix* m_second_row = nullptr;
  int m_rows = 0;
  int m_free = 0;
  int m_width = 0;  // columns in use: n + 2m in phase 1, n + m in phase 2
  int m_pivots = 0;
  // The entries of the pivot row that are not 0: their columns and values, and the same
  // columns as runs of neighbours.
  int* m_entry_column = nullptr;
  double* m_entry_value = nullptr;
  int* m_nonzero = nullptr;
  double* m_entering = nullptr;   // the entering column's entries, from the ratio test
  int* m_updated_rows = nullptr;  // the rows a pivot updates
  // The same entries up to the artificial columns by blocks of eight columns: each
  // block's first column and a bit per column.
  int* m_block_first = nullptr;
  unsigned char* m_block_bits = nullptr;

  int m_watched_pattern = -1;
  int m_watched_column = -1;  // its free column in the solve; -1 when fixed or absent
  bool m_watched_idle = false;
};
