// The first k! rows are k blocks, for the places p = k - 1 down to 0: block p holds
// every one of the first (k - 1)! rows, in order, with entry k - 1 inserted at place p.
#include "engines/linear/permutation_table.h"

namespace {

struct t_permutation_table {
  int rows[k_permutation_rows][k_permutation_width];

  t_permutation_table() {
    for (int j = 0; j < k_permutation_width; ++j) rows[0][j] = j;
    int count = 1;  // (k - 1)!
    for (int k = 2; k <= k_permutation_width; ++k) {
      const int previous = count;
      // Block p = k - 1 repeats the rows already there.
      for (int p = k - 2; p >= 0; --p)
        for (int r = 0; r < previous; ++r) {
          int* row = rows[count++];
          int from = 0;
          for (int place = 0; place < k; ++place) row[place] = place == p ? k - 1 : rows[r][from++];
          for (int place = k; place < k_permutation_width; ++place) row[place] = place;
        }
    }
  }
};

const t_permutation_table k_table;

}  // namespace

const int* permutation_row(int r) {
  if (r < 0 || r >= k_permutation_rows) return k_table.rows[0];
  return k_table.rows[r];
}
