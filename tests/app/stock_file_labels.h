// Stock files whose owner a test tells by the label of their rows: a list of one labelled
// row to write, and the labels a file or a backup copy holds.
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

// One row of quantity bars of length, labelled label.
inline t_stock stock_labelled(const char* label, int length = 6000, int quantity = 1,
                              const char* material = "") {
  t_stock stock;
  t_stock_item row;
  row.length = t_fraction(length);
  row.quantity = quantity;
  row.material = material;
  row.label = label;
  stock.add(row, quantity);
  return stock;
}
