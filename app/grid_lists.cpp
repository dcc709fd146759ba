/*
 * Reads the parts and stock grids' texts into the project's lists, writes list entries back into
 * grid rows, and takes placed pieces off the parts' quantities. Each reading makes two passes over
 * the table: one counts filled rows to size a new array, and the next fills it in row order and
 * hands it to the list's set_items. Column positions the table lacks become -1 through usable, so
 * their cells read as empty text and are never written.
 */
#include "app/grid_lists.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include <wx/grid.h>

#include "app/grid_cells.h"
#include "core/list.h"
#include "data/grid_columns.h"
#include "data/parts.h"
#include "data/results_linear.h"
#include "data/stock.h"

namespace {
int usable(wxGridTableBase& table, int column) {
  return column >= 0 && column < table.GetNumberCols() ? column : -1;
}

wxString trimmed(wxGridTableBase& table, int row, int column) {
  return column >= 0 ? trim_cell_text(table.GetValue(row, column)) : wxString();
}

void set_cell(wxGridTableBase& table, int row, int column, const wxString& text) {
  if (column >= 0) table.SetValue(row, column, text);
}

// Counts with the same test the filling loop uses, so the array holds exactly one entry per filled
// row.
int count_filled_rows(wxGridTableBase& table, int length_column) {
  int filled = 0;
  const int rows = table.GetNumberRows();
  for (int row = 0; row < rows; row++) {
    if (!trimmed(table, row, length_column).empty()) filled++;
  }
  return filled;
}

t_string utf8_text(const wxString& text) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  return t_string(utf8.data());
}

// An empty count is one piece or bar, as validation at Start reads it: a save must not
// write a number the user did not type, least of all one that Start refuses.
int32_t quantity_from_text(const wxString& text) {
  // An empty text gives 1; a text such as "abc" gives 0 through count_from_text.
  return text.empty() ? 1 : count_from_text(text);
}

wxString size_text(const t_fraction& size) {
  // The wide text comes as a new[] array owned here: it is copied into the wxString, then freed.
  wchar_t* written = size.to_wide_text();
  wxString text(written);
  delete[] written;
  return text;
}
}  // namespace

void parts_list_from_table(wxGridTableBase& table, const t_parts_columns& columns, t_parts& parts) {
  // Cleared first, so a table without a length column or without filled rows leaves an empty list.
  parts.clear();
  const int length = usable(table, columns.Length);
  const int quantity = usable(table, columns.Quantity);
  const int label = usable(table, columns.Label);
  const int material = usable(table, columns.Material);
  const int use_it = usable(table, columns.use_it);
  if (length < 0) return;
  const int filled = count_filled_rows(table, length);
  if (filled == 0) return;

  t_part* items = new t_part[filled];
  int entry = 0;
  const int rows = table.GetNumberRows();
  // The loop also stops at filled entries, so it never writes past the array sized by the first
  // pass.
  for (int row = 0; row < rows && entry < filled; row++) {
    const wxString length_text = trimmed(table, row, length);
    if (length_text.empty()) continue;
    t_part& part = items[entry];
    part.length.from_text(length_text.utf8_str().data());
    part.quantity = quantity_from_text(trimmed(table, row, quantity));
    part.label = utf8_text(trimmed(table, row, label));
    part.material = utf8_text(trimmed(table, row, material));
    // Without a "Use it" column the text is empty, which reads as off.
    part.use_it = use_it_is_on(trimmed(table, row, use_it)) ? 1 : 0;
    // This is the ordinal among filled rows, not the table row: filled rows 0 and 3 give row_index
    // 0 and 1.
    part.row_index = entry;
    entry++;
  }
  parts.set_items(items, filled);
}

void stock_list_from_table(wxGridTableBase& table, const t_stock_columns& columns, t_stock& stock) {
  stock.clear();
  const int length = usable(table, columns.Length);
  const int quantity = usable(table, columns.Quantity);
  const int label = usable(table, columns.Label);
  const int material = usable(table, columns.Material);
  const int price = usable(table, columns.Price);
  const int priority = usable(table, columns.Priority);
  const int use_it = usable(table, columns.use_it);
  if (length < 0) return;
  const int filled = count_filled_rows(table, length);
  if (filled == 0) return;

  t_stock_item* items = new t_stock_item[filled];
  int entry = 0;
  const int rows = table.GetNumberRows();
  for (int row = 0; row < rows && entry < filled; row++) {
    const wxString length_text = trimmed(table, row, length);
    if (length_text.empty()) continue;
    t_stock_item& item = items[entry];
    // kind starts as the fraction kind and goes to parse_and_classify by reference; whatever it
    // holds after the call is stored as length_form.
    int kind = k_size_kind_fraction;
    item.length.parse_and_classify(length_text.wc_str(), kind);
    item.length_form = static_cast<uint8_t>(kind);
    item.quantity = quantity_from_text(trimmed(table, row, quantity));
    item.label = utf8_text(trimmed(table, row, label));
    item.material = utf8_text(trimmed(table, row, material));
    const wxString price_text = trimmed(table, row, price);
    // An empty price is 0; otherwise std::atof reads the leading number, giving 0 when the text
    // has none.
    item.price = price_text.empty() ? 0 : std::atof(price_text.utf8_str().data());
    const wxString priority_text = trimmed(table, row, priority);
    item.priority = priority_text.empty() ? 0 : count_from_text(priority_text);
    item.use_it = use_it_is_on(trimmed(table, row, use_it)) ? 1 : 0;
    item.row_index = entry;
    entry++;
  }
  stock.set_items(items, filled);
}

void write_part_row(wxGridTableBase& table, const t_parts_columns& columns, int row,
                    const t_part& part) {
  set_cell(table, row, usable(table, columns.Length), size_text(part.length));
  set_cell(table, row, usable(table, columns.Quantity), wxString::Format("%d", part.quantity));
  set_cell(table, row, usable(table, columns.Label), wxString::FromUTF8(part.label.c_str()));
  set_cell(table, row, usable(table, columns.Material), wxString::FromUTF8(part.material.c_str()));
  set_cell(table, row, usable(table, columns.use_it), part.use_it ? wxT("1") : wxT(""));
}

void write_stock_row(wxGridTableBase& table, const t_stock_columns& columns, int row,
                     const t_stock_item& item) {
  set_cell(table, row, usable(table, columns.Length), size_text(item.length));
  set_cell(table, row, usable(table, columns.Quantity), wxString::Format("%d", item.quantity));
  set_cell(table, row, usable(table, columns.Priority), wxString::Format("%d", item.priority));
  set_cell(table, row, usable(table, columns.Label), wxString::FromUTF8(item.label.c_str()));
  set_cell(table, row, usable(table, columns.Material), wxString::FromUTF8(item.material.c_str()));
  // %g drops trailing zeros: a price of 12.50 is written as "12.5".
  set_cell(table, row, usable(table, columns.Price), wxString::Format("%g", item.price));
  set_cell(table, row, usable(table, columns.use_it), item.use_it ? wxT("1") : wxT(""));
}

void subtract_placed_pieces(const t_list& bars, t_parts& parts) {
  for (const t_list_node* node = bars.head; node; node = node->next) {
    const t_bar* bar = static_cast<const t_bar*>(node->item);
    // Null bars, bars without a pieces array and bars with a quantity of 0 or less take nothing
    // off.
    if (!bar || !bar->pieces || bar->quantity <= 0) continue;
    // Each piece stands for one unit of demand on every copy of the bar.
    for (int i = 0; i < bar->num_pieces; i++) {
      const int index = bar->pieces[i].part_index;
      if (index < 0 || index >= parts.count) continue;
      // The subtraction is worked in 64 bits and held at INT32_MIN: a part of quantity 3 on a bar
      // of quantity 5 ends at -2, so an entry can drop below 0 when more was placed than asked.
      int64_t left = static_cast<int64_t>(parts.items[index].quantity) - bar->quantity;
      parts.items[index].quantity = left < INT32_MIN ? INT32_MIN : static_cast<int32_t>(left);
    }
  }
}
