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
  for (int32_t n = limit + 1; n <= m; n++) {
    t_divisor_entry* entry = new t_divisor_entry;
    int32_t count = 0;
    for (int32_t d = 1; d <= n; d++) {
      if (n % d == 0) count++;
    }
    entry->count = count;
    entry->pairs = new t_divisor_pair[count];
    int32_t k = 0;
    for (int32_t d = 1; d <= n; d++) {
      if (n % d == 0) entry->pairs[k++] = t_divisor_pair{d, n / d};
    }
    grown[n] = entry;
  }
  delete[] entries;
  entries = grown;
  limit = m;
}
