/*
 * Implements copying, comparison and XML output for t_rect_stock, and gives t_rect_stock_list
 * ownership of an array made by new[]. The list's copy constructor starts empty and hands off to
 * assignment. Assignment reallocates through resize and then copies element by element.
 * write_rect_stocks_xml writes one row child per stock.
 */
#include "engines/rectangular/rect_stock.h"

#include <new>

#include <pugixml.hpp>

#include "core/tolerance.h"
#include "core/xml_values.h"

t_rect_stock::t_rect_stock()
    : length(0), width(0), user_id(0), priority(0), index(0), grain(kRectNoGrain), price(0) {}

void t_rect_stock::assign(const t_rect_stock& other) {
  if (this == &other) return;
  *this = other;
}

bool t_rect_stock::operator==(const t_rect_stock& other) const {
  return length == other.length && width == other.width && trim == other.trim &&
         priority == other.priority && equal_with_tolerance(price, other.price, 1e-6) &&
         grain == other.grain;
}

bool t_rect_stock::write_xml(pugi::xml_node row) const {
  append_int_value(row, "length", length);
  append_int_value(row, "width", width);
  append_int_value(row, "grain", static_cast<int8_t>(grain));
  trim.write_xml(row.append_child("trim"));
  append_double_value(row, "price", price);
  append_int_value(row, "priority", priority);
  // Only the low 32 bits of user_id are written, reinterpreted as signed: an id of 4294967295 is
  // written as -1.
  append_int_value(row, "id", static_cast<int32_t>(static_cast<uint32_t>(user_id)));
  return true;
}

bool t_rect_stock::read_xml(pugi::xml_node) { return true; }

t_rect_stock_list::t_rect_stock_list(const t_rect_stock_list& other) : items(nullptr), count(0) {
  *this = other;
}

t_rect_stock_list& t_rect_stock_list::operator=(const t_rect_stock_list& other) {
  if (this == &other) return *this;
  // A source with no array, whether its count was 0 or its allocation failed, leaves this list
  // empty too.
  if (!other.items) {
    clear();
    return *this;
  }
  // When resize fails, the list stays empty and nothing is copied.
  if (resize(other.count)) {
    for (int32_t i = 0; i < count; i++) items[i] = other.items[i];
  }
  return *this;
}

bool t_rect_stock_list::resize(int32_t n) {
  // The old stocks are freed first, so a failed allocation leaves the list empty rather than
  // holding its old contents.
  clear();
  if (n <= 0) return true;
  // nothrow new gives null instead of throwing, and every element gets the default constructor.
  items = new (std::nothrow) t_rect_stock[n];
  if (!items) return false;
  count = n;
  return true;
}

void t_rect_stock_list::clear() {
  delete[] items;
  items = nullptr;
  count = 0;
}

bool write_rect_stocks_xml(const t_rect_stock_list& stocks, pugi::xml_node element) {
  // An empty list writes no rows and still reports success.
  if (!stocks.items) return true;
  for (int32_t i = 0; i < stocks.count; i++) {
    stocks.items[i].write_xml(element.append_child("row"));
  }
  return true;
}
