// Runs of equal consecutive parts or stocks grouped into types with a quantity, and
// their text printers. Offered for callers that want the input condensed; the run itself
// works on single units.
#pragma once
#include <cstdint>
#include <cstdio>

#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rect_trim.h"

class t_rect_part_type {
 public:
  int32_t length;
  int32_t width;
  int32_t quantity;
  int32_t first_position;  // of the run's first part
  uint8_t allow_rotation;
  uint8_t grain;

  t_rect_part_type();
  void print(FILE* file) const;
};

class t_rect_part_type_list {
 public:
  t_rect_part_type* items;
  int32_t count;

  t_rect_part_type_list() : items(nullptr), count(0) {}
  t_rect_part_type_list(const t_rect_part_type_list&) = delete;
  t_rect_part_type_list& operator=(const t_rect_part_type_list&) = delete;
  ~t_rect_part_type_list() { clear(); }
  void clear();
};

class t_rect_stock_type {
 public:
  int32_t length;
  int32_t width;
  uint8_t grain;
  t_rect_trim trim;
  int32_t quantity;
  double price;
  int32_t first_position;

  t_rect_stock_type();
  void print(FILE* file) const;
};

class t_rect_stock_type_list {
 public:
  t_rect_stock_type* items;
  int32_t count;

  t_rect_stock_type_list() : items(nullptr), count(0) {}
  t_rect_stock_type_list(const t_rect_stock_type_list&) = delete;
  t_rect_stock_type_list& operator=(const t_rect_stock_type_list&) = delete;
  ~t_rect_stock_type_list() { clear(); }
  void clear();
};

// types becomes the runs of consecutive equal parts (t_rect_part::operator==). map
// becomes a new array of map_size = largest part index + 1 entries (none without parts)
// holding each part's type number by the part's index, -1 where no part has that index;
// the caller frees it with delete[]. False, with everything empty, when memory runs out.
bool group_rect_parts(const t_rect_part_list& parts, t_rect_part_type_list& types, int32_t*& map,
                      int32_t& map_size);
// The same for stocks (t_rect_stock::operator==), the map indexed by the stock's index.
bool group_rect_stocks(const t_rect_stock_list& stocks, t_rect_stock_type_list& types,
                       int32_t*& map, int32_t& map_size);

void print_rect_part_types(const t_rect_part_type_list& types, FILE* file);
void print_rect_stock_types(const t_rect_stock_type_list& types, FILE* file);
