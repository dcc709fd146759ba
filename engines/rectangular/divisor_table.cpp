#include "engines/rectangular/divisor_table.h"

void t_divisor_entry::release() {
  delete[] pairs;
  pairs = nullptr;
  count = 0;
}

t_divisor_table::~t_divisor_table() {
  for (int32_t n = 0; entries && n <= limit; n++) delete entries[n];
  delete[] entries;
  entries = nullptr;
  limit = 0;
}

void t_divisor_table::extend(int32_t m) {
  if (m <= limit) return;
  t_divisor_entry** grown = new t_divisor_entry*[static_cast<int64_t>(m) + 1];
  grown[0] = nullptr;
  for (int32_t n = 1; n <= limit; n++) grown[n] = entries[n];
  // Each divisor walks its multiples, smallest divisor first, so that every entry gets
  // its pairs in increasing order; trying every d for every n took seconds for the part
  // counts of a big sheet job, with no progress call to answer a stop.
  const int32_t first = limit + 1;
  for (int32_t n = first; n <= m; n++) grown[n] = new t_divisor_entry;
  for (int32_t d = 1; d <= m; d++) {
    for (int64_t n = (static_cast<int64_t>(first) + d - 1) / d * d; n <= m; n += d)
      grown[n]->count++;
  }
  for (int32_t n = first; n <= m; n++) {
    grown[n]->pairs = new t_divisor_pair[grown[n]->count];
    grown[n]->count = 0;
  }
  for (int32_t d = 1; d <= m; d++) {
    for (int64_t n = (static_cast<int64_t>(first) + d - 1) / d * d; n <= m; n += d) {
      t_divisor_entry& entry = *grown[n];
      entry.pairs[entry.count++] = t_divisor_pair{d, static_cast<int32_t>(n / d)};
    }
  }
  delete[] entries;
  entries = grown;
  limit = m;
}
