// A stock sheet as the rectangular engine receives it, and the counted array that holds
// the caller's stocks (and the engine's sorted and per-pass copies of them).
#pragma once
#include <cstdint>

#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_trim.h"

namespace pugi {
class xml_node;
}

class t_rect_stock {
 public:
  int32_t length;  // along x
  int32_t width;   // along y
  int64_t user_id;
  t_rect_trim trim;
  int32_t priority;  // lower values are used first
  int32_t index;     // position in the caller's stock array
  uint8_t grain;     // kRectNoGrain: none
  double price;      // of one sheet

  t_rect_stock();

  void assign(const t_rect_stock& other);
  // Same size, trims, priority, grain and price (within 1e-6); index and user id are not
  // compared.
  bool operator==(const t_rect_stock& other) const;
  bool operator!=(const t_rect_stock& other) const { return !(*this == other); }

  bool write_xml(pugi::xml_node row) const;
  // Reads nothing.
  bool read_xml(pugi::xml_node row);
};

// Owns its array; copies are deep.
class t_rect_stock_list {
 public:
  t_rect_stock* items;
  int32_t count;

  t_rect_stock_list() : items(nullptr), count(0) {}
  t_rect_stock_list(const t_rect_stock_list& other);
  t_rect_stock_list& operator=(const t_rect_stock_list& other);
  ~t_rect_stock_list() { clear(); }

  // Frees the array and makes n default stocks; n of 0 or less leaves the list empty.
  // False, with the list empty, when the array cannot be made.
  bool resize(int32_t n);
  void clear();
};

bool write_rect_stocks_xml(const t_rect_stock_list& stocks, pugi::xml_node element);
