// Dense matrices: storage, copies, products, comparison, printing and the two
// elimination steps.
#include "engines/linear/matrix.h"

#include <new>

#include "core/c_numeric_locale.h"
#include "core/tolerance.h"

namespace {

// Overloading on the entry type lets the template print either kind; a double such as 1.5 prints
// as "+1.50 ".
void print_entry(FILE* file, double v) { fprintf(file, "%+3.2lf ", v); }
void print_entry(FILE* file, int v) { fprintf(file, "%d ", v); }

// Doubles count as equal within 1e-6, while ints must match exactly.
bool entries_equal(double a, double b) { return equal_with_tolerance(a, b, 1e-6); }
bool entries_equal(int a, int b) { return a == b; }

}  // namespace

template <typename T>
bool t_dense_matrix<T>::resize(int rows, int columns) {
  // The old storage is freed first, so a failed allocation leaves 0 x 0 rather than the old
  // contents. A dimension that is not positive keeps the given dimensions with no storage and
  // still returns true.
  release();
  m_rows = rows;
  m_columns = columns;
  if (rows <= 0 || columns <= 0) return true;
  m_data = new (std::nothrow) T*[rows];
  if (!m_data) {
    m_rows = m_columns = 0;
    return false;
  }
  // The rows are nulled before any is allocated, so that release() after a partial failure deletes
  // only the rows already made.
  for (int i = 0; i < rows; ++i) m_data[i] = nullptr;
  for (int i = 0; i < rows; ++i) {
    // The trailing () value-initialises the row, so every entry starts as T().
    m_data[i] = new (std::nothrow) T[columns]();
    if (!m_data[i]) {
      release();
      return false;
    }
  }
  return true;
}

template <typename T>
void t_dense_matrix<T>::release() {
  if (m_data) {
    for (int i = 0; i < m_rows; ++i) delete[] m_data[i];
    delete[] m_data;
  }
  m_data = nullptr;
  m_rows = 0;
  m_columns = 0;
}

template <typename T>
void t_dense_matrix<T>::zero() {
  if (!m_data) return;
  for (int i = 0; i < m_rows; ++i)
    for (int j = 0; j < m_columns; ++j) m_data[i][j] = T();
}

template <typename T>
bool t_dense_matrix<T>::assign(const t_dense_matrix& other) {
  if (this == &other) return true;
  // Storage is rebuilt only when the shape differs or exactly one side has storage. Two 3 x 2
  // matrices with storage are copied entry by entry in place.
  if (m_rows != other.m_rows || m_columns != other.m_columns || !m_data != !other.m_data) {
    if (!resize(other.m_rows, other.m_columns)) return false;
  }
  // A source without storage leaves this matrix without storage too.
  if (!m_data) return true;
  for (int i = 0; i < m_rows; ++i)
    for (int j = 0; j < m_columns; ++j) m_data[i][j] = other.m_data[i][j];
  return true;
}

template <typename T>
bool t_dense_matrix<T>::multiply(const t_dense_matrix& a, const t_dense_matrix& b) {
  if (this == &a || this == &b) return false;  // the product would overwrite its own operand
  if (m_rows != a.m_rows || m_columns != b.m_columns || !m_data) {
    if (!resize(a.m_rows, b.m_columns)) return false;
  }
  if (!m_data) return true;
  // The sum runs over the smaller of a.columns and b.rows, so mismatched shapes read no entry
  // beyond either operand. For example, 2 x 3 times 4 x 2 sums k = 0..2.
  const int inner = a.m_columns < b.m_rows ? a.m_columns : b.m_rows;
  for (int i = 0; i < m_rows; ++i)
    for (int j = 0; j < m_columns; ++j) {
      T sum = T();
      for (int k = 0; k < inner; ++k) sum += a.m_data[i][k] * b.m_data[k][j];
      m_data[i][j] = sum;
    }
  return true;
}

template <typename T>
bool t_dense_matrix<T>::equals(const t_dense_matrix& other) const {
  if (m_rows != other.m_rows || m_columns != other.m_columns) return false;
  // Two storage-less matrices of the same dimensions are equal, but a matrix with storage never
  // equals one without.
  if (!m_data || !other.m_data) return !m_data && !other.m_data;
  for (int i = 0; i < m_rows; ++i)
    for (int j = 0; j < m_columns; ++j)
      if (!entries_equal(m_data[i][j], other.m_data[i][j])) return false;
  return true;
}

template <typename T>
void t_dense_matrix<T>::print(FILE* file) const {
  if (!file || !m_data) return;
  // It is declared before the loop, so it lives across every entry printed.
  t_c_numeric_locale c_locale;
  for (int i = 0; i < m_rows; ++i) {
    for (int j = 0; j < m_columns; ++j) print_entry(file, m_data[i][j]);
    fprintf(file, "\n");
  }
}

template <typename T>
void t_dense_matrix<T>::print_transposed(FILE* file) const {
  if (!file || !m_data) return;
  t_c_numeric_locale c_locale;
  for (int j = 0; j < m_columns; ++j) {
    for (int i = 0; i < m_rows; ++i) print_entry(file, m_data[i][j]);
    fprintf(file, "\n");
  }
}

template <typename T>
void t_dense_matrix<T>::print_named(FILE* file, const char* name) const {
  if (!file) return;
  // A null name prints as an empty string, giving " = ".
  fprintf(file, "%s = \n", name ? name : "");
  print(file);
  fprintf(file, "---------------------------------------------\n");
}

template <typename T>
void t_dense_matrix<T>::print_named_transposed(FILE* file, const char* name) const {
  if (!file) return;
  fprintf(file, "%s = \n", name ? name : "");
  print_transposed(file);
  fprintf(file, "---------------------------------------------\n");
}

template class t_dense_matrix<double>;
template class t_dense_matrix<int>;

bool t_matrix::invert_first_row_diagonal(const t_matrix& other) {
  if (!assign(other)) return false;
  if (!m_data) return true;
  // The loop stops at the smaller dimension, and entry (0, 0) is left as copied. With (0, 1) = 4
  // and (1, 1) = 2, they become -2 and 0.5.
  for (int i = 1; i < m_columns && i < m_rows; ++i) {
    const double d = m_data[i][i];
    m_data[0][i] = -m_data[0][i] / d;
    m_data[i][i] = 1 / d;
  }
  return true;
}

void t_matrix::eliminate(int r, const t_matrix& p) {
  // This needs p to have at least as many rows as the matrix and one column; otherwise nothing
  // changes.
  if (!m_data || r < 0 || r >= m_rows || p.rows() < m_rows || p.columns() < 1) return;
  const double pivot = p[r][0];
  // Row r is scaled only after the loop, because each other row subtracts the unscaled row r. With
  // p(r, 0) = 2 and p(i, 0) = 6, row i loses 3 times row r.
  for (int i = 0; i < m_rows; ++i) {
    if (i == r) continue;
    const double factor = p[i][0] / pivot;
    for (int j = 0; j < m_columns; ++j) m_data[i][j] -= m_data[r][j] * factor;
  }
  for (int j = 0; j < m_columns; ++j) m_data[r][j] /= pivot;
}

int index_of_largest_positive(const t_matrix& m) {
  if (!m.has_storage()) return -1;
  int index = -1;
  double best = 0;
  for (int j = 0; j < m.columns(); ++j) {
    const double v = m[0][j];
    // A later entry within 1e-6 of the best replaces it. For the first row [0.5, 3, 3.0000005],
    // the result is 2.
    if (v >= 1e-6 && (index < 0 || v >= best - 1e-6)) {
      index = j;
      best = v;
    }
  }
  return index;
}

int index_of_smallest_negative(const t_matrix& m) {
  if (!m.has_storage()) return -1;
  int index = -1;
  double best = 0;
  for (int j = 0; j < m.columns(); ++j) {
    const double v = m[0][j];
    // Because best starts at 0, only entries at most -1e-6 qualify, and each must lie at least
    // 1e-6 below the current best. For [-2, -2.0000005, -3], the result is 2.
    if (v <= 1e-6 && best - v >= 1e-6) {
      index = j;
      best = v;
    }
  }
  return index;
}

bool copy_last_entries(t_matrix& target, const t_matrix& source, int n) {
  // On bad input the target becomes 1 x n (or 1 x 0) with zeros and nothing is copied.
  if (n <= 0 || !source.has_storage() || n > source.columns())
    return target.resize(1, n > 0 ? n : 0);
  if (!target.resize(1, n)) return false;
  // For example, with 5 columns and n = 2, entries 3 and 4 are copied.
  const int from = source.columns() - n;
  for (int j = 0; j < n; ++j) target[0][j] = source[0][from + j];
  return true;
}
