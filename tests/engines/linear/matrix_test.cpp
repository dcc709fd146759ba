// Dense matrices: storage, copies, products, comparison and the printed form.
#include "engines/linear/matrix.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"

namespace {

// Prints through a FILE into a temporary file and reads the bytes back. If fopen fails, the result
// is "<no file>", which matches no expected text.
template <typename M>
std::string printed(const M& m, bool named = false, bool transposed = false) {
  t_temp_dir dir;
  const std::string path = dir.file("m.txt");
  FILE* f = fopen(path.c_str(), "w");
  if (!f) return "<no file>";
  if (named)
    transposed ? m.print_named_transposed(f, "A") : m.print_named(f, "A");
  else
    transposed ? m.print_transposed(f) : m.print(f);
  fclose(f);
  return read_file_bytes(path);
}

// The named forms end with a line of 45 dashes.
const std::string k_dashes(45, '-');

}  // namespace

// A zero or negative rows or columns value gives no storage. The plain print then writes nothing,
// and the named print writes only the header and the dashes.
TEST(Matrix, ADimensionThatIsNotPositiveHoldsNoStorage) {
  struct t_shape {
    int rows, columns;
  } shapes[] = {{0, 3}, {3, 0}, {-1, 2}, {0, 0}};
  for (const t_shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.rows) + " x " + std::to_string(s.columns));
    t_matrix m(s.rows, s.columns);
    EXPECT_FALSE(m.has_storage());
    EXPECT_EQ(printed(m), "");
    EXPECT_EQ(printed(m, true), "A = \n" + k_dashes + "\n");
  }
}

// The guard switches the numeric locale to decimal comma, and the output must still use a point.
// Doubles print with a sign and two decimals, and ints print plain.
TEST(Matrix, PrintsSignedTwoDecimalsWithAPointUnderACommaLocale) {
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  t_matrix m(1, 2);
  m[0][0] = 1.5;
  m[0][1] = -2;
  EXPECT_EQ(printed(m), "+1.50 -2.00 \n");
  EXPECT_EQ(printed(m, false, true), "+1.50 \n-2.00 \n");
  EXPECT_EQ(printed(m, true), "A = \n+1.50 -2.00 \n" + k_dashes + "\n");
  t_int_matrix k(2, 1);
  k[0][0] = 3;
  k[1][0] = -4;
  EXPECT_EQ(printed(k), "3 \n-4 \n");
  EXPECT_EQ(printed(k, true, true), "A = \n3 -4 \n" + k_dashes + "\n");
}

// For the same shape, assign copies into the existing rows, so the row pointer is unchanged. For a
// different shape it takes the source's shape, and assigning a matrix to itself leaves it equal.
TEST(Matrix, AssignKeepsStorageForEqualShapesAndReshapesOtherwise) {
  t_matrix a(2, 2), b(2, 2), c(3, 1);
  b[1][0] = 7;
  const double* row = a[1];
  ASSERT_TRUE(a.assign(b));
  EXPECT_EQ(a[1], row) << "same shape: the target's rows stay";
  EXPECT_EQ(a[1][0], 7);
  ASSERT_TRUE(a.assign(c));
  EXPECT_EQ(a.rows(), 3);
  EXPECT_EQ(a.columns(), 1);
  EXPECT_TRUE(a.equals(c));
  ASSERT_TRUE(a.assign(a));
  EXPECT_TRUE(a.equals(c));
}

// The 5 x 5 target is reshaped to 2 x 2. For example, entry [0][0] is 1*7 + 2*9 + 3*11 = 58.
TEST(Matrix, MultiplyGivesTheProductWhateverTheTargetsShape) {
  t_matrix a(2, 3), b(3, 2), target(5, 5);
  int v = 1;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = v++;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) b[i][j] = v++;
  ASSERT_TRUE(target.multiply(a, b));
  ASSERT_EQ(target.rows(), 2);
  ASSERT_EQ(target.columns(), 2);
  // (1 2 3; 4 5 6) x (7 8; 9 10; 11 12)
  EXPECT_EQ(target[0][0], 58);
  EXPECT_EQ(target[0][1], 64);
  EXPECT_EQ(target[1][0], 139);
  EXPECT_EQ(target[1][1], 154);
  t_int_matrix x(1, 2), y(2, 1), z;
  x[0][0] = 2;
  x[0][1] = 3;
  y[0][0] = 4;
  y[1][0] = 5;
  ASSERT_TRUE(z.multiply(x, y));
  // 2*4 + 3*5 = 23, into a default-constructed target.
  EXPECT_EQ(z[0][0], 23);
}

// A difference of 5e-7 counts as equal and one of 2e-6 does not, so the tolerance lies between the
// two. Int matrices compare exactly.
TEST(Matrix, EqualityUsesAToleranceForDoublesOnly) {
  t_matrix a(1, 1), b(1, 1), c(1, 2);
  a[0][0] = 1;
  b[0][0] = 1 + 5e-7;
  EXPECT_TRUE(a.equals(b));
  b[0][0] = 1 + 2e-6;
  EXPECT_FALSE(a.equals(b));
  EXPECT_FALSE(a.equals(c));
  t_int_matrix i(1, 1), j(1, 1);
  i[0][0] = 1;
  EXPECT_FALSE(i.equals(j));
  j.zero();
  j[0][0] = 1;
  EXPECT_TRUE(i.equals(j));
}

TEST(Matrix, EliminationStepsAndFirstRowHelpers) {
  t_matrix m(2, 2), pivot(2, 1);
  m[0][0] = 2;
  m[0][1] = 4;
  m[1][0] = 1;
  m[1][1] = 3;
  pivot[0][0] = 2;
  pivot[1][0] = 1;
  // Row 0 is divided by its pivot 2 to give (1, 2). Then row 1 loses 1 times the new row 0: (1 -
  // 1, 3 - 2) = (0, 1).
  m.eliminate(0, pivot);
  EXPECT_EQ(m[0][0], 1);
  EXPECT_EQ(m[0][1], 2);
  EXPECT_EQ(m[1][0], 0);
  EXPECT_EQ(m[1][1], 1);

  t_matrix d(2, 2), inverted;
  d[0][1] = 6;
  d[1][1] = 2;
  // From d[0][1] = 6 and d[1][1] = 2: the diagonal entry becomes 1 / 2 = 0.5, and the first-row
  // entry becomes -6 / 2 = -3.
  ASSERT_TRUE(inverted.invert_first_row_diagonal(d));
  EXPECT_EQ(inverted[0][1], -3);
  EXPECT_EQ(inverted[1][1], 0.5);

  t_matrix row(1, 5);
  // 3 and 3 + 5e-7 tie within the tolerance, and so do -2 and -2 - 5e-7.
  const double entries[] = {3, -2, 3 + 5e-7, -2 - 5e-7, 0};
  for (int j = 0; j < 5; ++j) row[0][j] = entries[j];
  EXPECT_EQ(index_of_largest_positive(row), 2) << "ties go to the later index";
  EXPECT_EQ(index_of_smallest_negative(row), 1) << "ties go to the earlier index";
  t_matrix zeros(1, 3);
  EXPECT_EQ(index_of_largest_positive(zeros), -1);
  EXPECT_EQ(index_of_smallest_negative(zeros), -1);
  t_matrix last;
  // Takes the last 2 entries of the row, entries[3] and entries[4].
  ASSERT_TRUE(copy_last_entries(last, row, 2));
  EXPECT_EQ(last.columns(), 2);
  EXPECT_EQ(last[0][0], entries[3]);
  EXPECT_EQ(last[0][1], 0);
}
