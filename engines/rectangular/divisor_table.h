// The divisor pairs of every count up to a limit: the searches read from it the ways of
// arranging n identical pieces in rows and columns. One table serves a whole run and
// grows as the searches ask for larger counts.
#pragma once
#include <cstdint>

struct t_divisor_pair {
  int32_t divisor;
  int32_t quotient;  // n / divisor
};

// Every divisor d of n with n / d, in increasing order of d.
struct t_divisor_entry {
  int32_t count = 0;
  t_divisor_pair* pairs = nullptr;

  ~t_divisor_entry() { release(); }
  void release();
};

class t_divisor_table {
 public:
  int32_t limit;              // the largest n covered; 0 when empty
  t_divisor_entry** entries;  // limit + 1 pointers; entry 0 is none

  t_divisor_table() : limit(0), entries(nullptr) {}
  ~t_divisor_table();
  t_divisor_table(const t_divisor_table&) = delete;
  t_divisor_table& operator=(const t_divisor_table&) = delete;

  // Covers every n up to m; the entries already made stay where they are.
  void extend(int32_t m);
  // Null for n outside 1 .. limit.
  const t_divisor_entry* entry(int32_t n) const {
    return n >= 1 && n <= limit ? entries[n] : nullptr;
  }
};
