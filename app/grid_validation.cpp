/*
 * Checks and normalises the parts and stock tables' texts in place, one row at a time from the
 * top, and returns at the first cell that fails. Each filled row goes through trim_row, then
 * normalise_length, then check_count or check_price for each numeric column present. A failing
 * step fills the caller's t_invalid_cell through report. Because each step rewrites its cell
 * before the next reads it, later checks see trimmed text.
 */
#include "app/grid_validation.h"

#include <cstdint>

#include <wx/grid.h>

#include "app/grid_cells.h"
#include "data/grid_columns.h"
#include "dialogs/size_input.h"
#include "texts/ui_texts.h"

namespace {
// A column position the table really has; -1 for a field without a column.
int usable(wxGridTableBase& table, int column) {
  return column >= 0 && column < table.GetNumberCols() ? column : -1;
}

// A missing column reads as empty text.
wxString cell(wxGridTableBase& table, int row, int column) {
  return column >= 0 ? table.GetValue(row, column) : wxString();
}

void set_cell(wxGridTableBase& table, int row, int column, const wxString& text) {
  // A cell whose text already matches is not written again.
  if (column >= 0 && table.GetValue(row, column) != text) table.SetValue(row, column, text);
}

// Trims every cell of the row but "Use it", which holds "1" or nothing by its rule; true
// when the row has a length.
bool trim_row(wxGridTableBase& table, int row, int length_column, int use_it_column) {
  const int columns = table.GetNumberCols();
  for (int column = 0; column < columns; column++) {
    const wxString text = cell(table, row, column);
    set_cell(table, row, column,
             column == use_it_column ? use_it_cell_text(text) : trim_cell_text(text));
  }
  if (!cell(table, row, length_column).empty()) return true;
  // Example: a row with a label but no length loses the label, while its "Use it" text, already
  // normalised above, stays.
  for (int column = 0; column < columns; column++) {
    if (column != use_it_column) set_cell(table, row, column, wxString());
  }
  return false;
}

void report(int row, int column, const char* section, const char* column_name, const wxString& text,
            t_invalid_cell& invalid) {
  invalid.row = row;
  invalid.column = column;
  // The text shown is the cell as it stands at the failure, that is, after trimming.
  invalid.message = wxString::FromUTF8(txt_invalid_number) + wxT(": ") +
                    wxString::FromUTF8(section) + wxT("| ") + wxString::FromUTF8(column_name) +
                    wxT(": ") + text;
}

bool normalise_length(wxGridTableBase& table, int row, int column, int rounding_index,
                      const char* section, t_invalid_cell& invalid) {
  const wxString text = cell(table, row, column);
  t_fraction value;
  wxString shown;
  // parse_length_input both judges the text and gives the normalised form that replaces it.
  if (parse_length_input(text, rounding_index, value, shown) != k_size_input_accepted) {
    report(row, column, section, txt_length, text, invalid);
    return false;
  }
  set_cell(table, row, column, shown);
  return true;
}

// An empty count takes empty_value; any other text must be a count of at least minimum.
bool check_count(wxGridTableBase& table, int row, int column, long minimum,
                 const wxString& empty_value, const char* section, const char* column_name,
                 t_invalid_cell& invalid) {
  if (column < 0) return true;
  const wxString text = cell(table, row, column);
  if (text.empty()) {
    // The default is written into the table in place of the empty text, so the cell then holds the
    // number that lists read for it.
    set_cell(table, row, column, empty_value);
    return true;
  }
  int32_t value = 0;
  // Only the test matters here; the value read is not kept.
  if (read_count_text(text, minimum, value)) return true;
  report(row, column, section, column_name, text, invalid);
  return false;
}

bool check_price(wxGridTableBase& table, int row, int column, const char* section,
                 t_invalid_cell& invalid) {
  if (column < 0) return true;
  const wxString text = cell(table, row, column);
  if (text.empty()) {
    set_cell(table, row, column, wxT("0"));
    return true;
  }
  double value = 0;
  if (read_price_text(text, value)) return true;
  report(row, column, section, txt_price, text, invalid);
  return false;
}
}  // namespace

bool validate_parts_table(wxGridTableBase& table, const t_parts_columns& columns,
                          int rounding_index, t_invalid_cell& invalid) {
  const int length = usable(table, columns.Length);
  const int quantity = usable(table, columns.Quantity);
  const int use_it = usable(table, columns.use_it);
  // Without a length column no row counts as filled, so there is nothing to check.
  if (length < 0) return true;
  const int rows = table.GetNumberRows();
  for (int row = 0; row < rows; row++) {
    if (!trim_row(table, row, length, use_it)) continue;
    // Length comes before quantity: a row with both a bad length and a bad quantity is reported at
    // its length.
    if (!normalise_length(table, row, length, rounding_index, txt_pieces_2, invalid)) return false;
    if (!check_count(table, row, quantity, 1, wxT("1"), txt_pieces_2, txt_quantity, invalid))
      return false;
  }
  return true;
}

bool validate_stock_table(wxGridTableBase& table, const t_stock_columns& columns,
                          int rounding_index, t_invalid_cell& invalid) {
  const int length = usable(table, columns.Length);
  const int quantity = usable(table, columns.Quantity);
  const int price = usable(table, columns.Price);
  const int priority = usable(table, columns.Priority);
  const int use_it = usable(table, columns.use_it);
  if (length < 0) return true;
  const int rows = table.GetNumberRows();
  for (int row = 0; row < rows; row++) {
    if (!trim_row(table, row, length, use_it)) continue;
    if (!normalise_length(table, row, length, rounding_index, txt_stock, invalid)) return false;
    if (!check_count(table, row, quantity, 1, wxT("1"), txt_stock, txt_quantity, invalid))
      return false;
    if (!check_price(table, row, price, txt_stock, invalid)) return false;
    // Quantity needs at least 1 and Priority at least 0, so "0" fails as a quantity but passes as
    // a priority.
    if (!check_count(table, row, priority, 0, wxT("0"), txt_stock, txt_priority, invalid))
      return false;
  }
  return true;
}
