// Two small dense matrices for the simplex of the column generation: t_matrix of
// doubles and t_int_matrix of ints. Each owns its rows; a matrix with a dimension that
// is not positive holds no storage.
#pragma once
#include <cstdio>

template <typename T>
class t_dense_matrix {
 public:
  t_dense_matrix() = default;
  t_dense_matrix(int rows, int columns) { resize(rows, columns); }
  ~t_dense_matrix() { release(); }
  t_dense_matrix(const t_dense_matrix&) = delete;
  t_dense_matrix& operator=(const t_dense_matrix&) = delete;

  // Sets both dimensions and, when both are positive, makes every entry 0. Storage held
  // before is freed first. False (and 0 x 0) when storage cannot be had.
  bool resize(int rows, int columns);
  // Frees every row; the matrix becomes 0 x 0.
  void release();
  void zero();
  // A copy of the other's entries; storage is kept when the shapes agree.
  bool assign(const t_dense_matrix& other);
  // this = a x b; reshaped to a.rows x b.columns when needed. The caller keeps
  // a.columns == b.rows.
  bool multiply(const t_dense_matrix& a, const t_dense_matrix& b);
  // Same shape and every entry equal (doubles within 1e-6).
  bool equals(const t_dense_matrix& other) const;

  // Every row on one line ("%+3.2lf " or "%d " per entry), ended by a line feed.
  void print(FILE* file) const;
  // Every column on one line.
  void print_transposed(FILE* file) const;
  // "name = ", the rows, and a line of 45 dashes.
  void print_named(FILE* file, const char* name) const;
  void print_named_transposed(FILE* file, const char* name) const;

  int rows() const { return m_rows; }
  int columns() const { return m_columns; }
  bool has_storage() const { return m_data != nullptr; }
  T* operator[](int row) { return m_data[row]; }
  const T* operator[](int row) const { return m_data[row]; }

 protected:
  int m_rows = 0;
  int m_columns = 0;
  T** m_data = nullptr;
};

class t_matrix : public t_dense_matrix<double> {
 public:
  t_matrix() = default;
  t_matrix(int rows, int columns) : t_dense_matrix<double>(rows, columns) {}

  // Copies the other; then for every column i from 1 on: entry (0, i) becomes
  // -entry(0, i) / entry(i, i) and entry (i, i) becomes 1 / entry(i, i).
  bool invert_first_row_diagonal(const t_matrix& other);
  // Gauss-Jordan step on row r with the pivot column p (a column vector): every other
  // row loses row r times p(i, 0) / p(r, 0); then row r is divided by p(r, 0).
  void eliminate(int r, const t_matrix& p);
};

class t_int_matrix : public t_dense_matrix<int> {
 public:
  t_int_matrix() = default;
  t_int_matrix(int rows, int columns) : t_dense_matrix<int>(rows, columns) {}
};

// The index of the largest entry >= 1e-6 of the first row (ties within 1e-6 go to the
// later index), -1 when none.
int index_of_largest_positive(const t_matrix& m);
// The index of the smallest entry <= -1e-6 of the first row (ties within 1e-6 go to the
// earlier index), -1 when none.
int index_of_smallest_negative(const t_matrix& m);
// The last n entries of the first row of `source` as a 1 x n matrix.
bool copy_last_entries(t_matrix& target, const t_matrix& source, int n);
