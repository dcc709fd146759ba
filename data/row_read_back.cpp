/*
 * Round-trips a part or stock item through a row element built in memory: the linear writer fills
 * it under the C numeric locale, and a default-constructed record reads it back.
 */
#include "data/row_read_back.h"

#include <pugixml.hpp>

#include "core/c_numeric_locale.h"
#include "data/parts.h"
#include "data/stock.h"

namespace {
template <class t_row>
t_row read_back(const t_row& written) {
  // Documents hold a decimal point whatever the desktop writes.
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node row = document.append_child("row");
  written.save_linear_xml(row);
  t_row read;
  read.load_xml(row);
  return read;
}
}  // namespace

t_part linear_row_read_back(const t_part& part) { return read_back(part); }

t_stock_item linear_row_read_back(const t_stock_item& item) { return read_back(item); }
