// Test helper: part and stock types written by their values, for tests that drive the
// pattern search steps directly.
#pragma once
#include "engines/linear/pattern.h"

inline t_part_type part(int length, int count) {
  t_part_type p;
  p.length = length;
  p.count = count;
  return p;
}

inline t_stock_type stock(int length, int count, double cost) {
  t_stock_type s;
  s.length = length;
  s.count = count;
  s.cost = cost;
  return s;
}
