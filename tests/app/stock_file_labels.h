// The labels of the stock rows a stock file holds, for tests that tell whose stock a file
// or a backup copy holds.
#pragma once
#include <string>
#include <vector>

#include "data/stock.h"

// In order; "(unreadable)" alone when the file does not read.
inline std::vector<std::string> labels_in(const std::string& path) {
  t_stock stock;
  std::vector<std::string> labels;
  if (!stock.load_file(path.c_str())) return {"(unreadable)"};
  for (int i = 0; i < stock.count; i++) labels.push_back(stock.items[i].label.c_str());
  return labels;
}
