/*
 * Shows the stock list in a grid and reads it back. Every column position comes from the first
 * entry of the_interface_file.stock_columns, so labels, editors, validation, sorting and
 * conversion all follow one layout. setup builds the grid once. from_stock_list writes a t_stock
 * into rows and colours each row by its use_it flag, and to_stock_list reads the filled rows back
 * through the shared table helpers. Sorting goes round through a t_stock: the grid is read, the
 * list is sorted, and the grid is cleared and refilled. Column widths live in the interface
 * layout; when none is loaded, restoring and saving them do nothing.
 */
#include "app/stock_grid.h"

#include <algorithm>

#include <wx/menu.h>

#include "app/grid_cells.h"
#include "app/grid_clipboard.h"
#include "app/grid_lists.h"
#include "data/stock.h"
#include "data/the_interface_file.h"
#include "texts/ui_texts.h"

namespace {
// Rows made by setup; from_stock_list appends more when a list is longer.
const int kInitialRows = 50;
const int kDefaultColumnWidth = 65;
const int kMinimalRowHeight = 20;

// The count is the highest configured position plus one, or the layout's saved width count minus
// one when that is larger. A position of -1 adds nothing, since -1 + 1 is 0. Example: positions up
// to 7 give 8; a layout with 10 widths gives 9, so 9 columns are made.
int column_count(const t_stock_columns& columns) {
  int needed = 0;
  for (int position : {columns.Length, columns.Quantity, columns.Material, columns.Label,
                       columns.Price, columns.Priority, columns.use_it, columns.Width})
    needed = std::max(needed, position + 1);
  const t_interface_layout* layout = the_interface_file.interface_layout;
  const int from_layout = layout ? layout->StockColsWidth.count - 1 : 0;
  return std::max(needed, from_layout);
}
}  // namespace

t_stock_grid::t_stock_grid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : t_data_grid(parent, id, pos, size, style, name, kStockDeleteRowId, kStockCopyId,
                  kStockPasteId) {}

t_stock_grid::~t_stock_grid() {}

// Each accessor reads the first stock column set at the time of the call, so all of them agree on
// one layout.
const t_stock_columns& t_stock_grid::columns() const { return the_interface_file.stock_columns[0]; }
int t_stock_grid::length_column() const { return columns().Length; }
int t_stock_grid::use_it_column() const { return columns().use_it; }

void t_stock_grid::setup() {
  // The default width is set before CreateGrid so that the columns made there take it.
  SetDefaultColSize(kDefaultColumnWidth, false);
  CreateGrid(kInitialRows, column_count(columns()), wxGridSelectCells);

  edit_as_text(
      {columns().Length, columns().Quantity, columns().Label, columns().Price, columns().Priority});
  // use_it is negative when the layout has no such column; the loop then only locks the row
  // heights.
  const int use_it = columns().use_it;
  show_use_it_as_check_box(use_it);
  DisableDragColMove();
  for (int row = 0; row < kInitialRows; row++) {
    if (use_it >= 0) SetCellValue(row, use_it, wxT("1"));
    DisableRowResize(row);
  }
  finish_setup(kMinimalRowHeight);
}

void t_stock_grid::set_column_labels() {
  set_column_label(columns().Length, txt_length);
  set_column_label(columns().Quantity, txt_quantity);
  set_column_label(columns().Material, txt_material);
  set_column_label(columns().Label, txt_label);
  set_column_label(columns().Price, txt_price);
  set_column_label(columns().Priority, txt_priority);
  set_column_label(columns().use_it, txt_use_it);
  delete_row_item->SetItemLabel(wxString::FromUTF8(txt_delete_row));
}

bool t_stock_grid::validate_table(wxGridTableBase& table, t_invalid_cell& invalid) const {
  return validate_stock_table(table, columns(), rounding_index(), invalid);
}

bool t_stock_grid::validate_texts(t_invalid_cell& invalid) {
  return validate_table(*GetTable(), invalid);
}

int t_stock_grid::is_valid_cell(const char* text, int column) const {
  return is_valid_stock_cell(text, column, columns(), minimum_length());
}

void t_stock_grid::to_stock_list(t_stock& stock) {
  stock_list_from_table(*GetTable(), columns(), stock);
}

void t_stock_grid::from_stock_list(const t_stock& stock) {
  // The locker holds back repainting until the function returns, so the whole list appears at
  // once.
  wxGridUpdateLocker batch(this);
  // Rows are only added, never removed: a shorter list leaves the rows below it as they were.
  if (GetNumberRows() < stock.count) AppendRows(stock.count - GetNumberRows());
  for (int i = 0; i < stock.count; i++) {
    const t_stock_item& item = stock.items[i];
    write_stock_row(*GetTable(), columns(), i, item);
    colour_grid_row(this, i, item.use_it ? row_colour_in_use() : row_colour_not_in_use());
  }
  apply_grid_font();
  AutoSizeRows(false);
}

void t_stock_grid::sort_by_column(int column, int direction) {
  t_stock stock;
  to_stock_list(stock);
  // An empty grid is left as it was, including its sorting mark.
  if (stock.count == 0) return;
  const bool ascending = direction == kSortAscending;
  const t_stock_columns& c = columns();
  bool sorted = true;
  // A negative column, or one without a sort of its own such as Material or use_it, refills the
  // grid unsorted and sets no sorting mark.
  if (column < 0) {
    sorted = false;
  } else if (column == c.Length) {
    ascending ? stock.sort_by_length_asc() : stock.sort_by_length_desc();
  } else if (column == c.Width) {
    ascending ? stock.sort_by_width_asc() : stock.sort_by_width_desc();
  } else if (column == c.Quantity) {
    ascending ? stock.sort_by_quantity_asc() : stock.sort_by_quantity_desc();
  } else if (column == c.Label) {
    ascending ? stock.sort_by_label_asc() : stock.sort_by_label_desc();
  } else if (column == c.Price) {
    ascending ? stock.sort_by_price_asc() : stock.sort_by_price_desc();
  } else if (column == c.Priority) {
    ascending ? stock.sort_by_priority_asc() : stock.sort_by_priority_desc();
  } else {
    sorted = false;
  }
  if (sorted) SetSortingColumn(column, ascending);
  // from_stock_list only writes rows 0 to count - 1, so clearing first keeps texts of rows further
  // down from staying behind the sorted list.
  clear();
  from_stock_list(stock);
}

void t_stock_grid::restore_column_widths() {
  const t_interface_layout* layout = the_interface_file.interface_layout;
  // Without a loaded interface layout the widths stay at their defaults.
  if (layout) restore_widths(layout->StockColsWidth.widths, layout->StockColsWidth.count);
}

void t_stock_grid::save_column_widths() {
  t_interface_layout* layout = the_interface_file.interface_layout;
  // Nothing is stored when no interface layout is loaded.
  if (layout) save_widths(layout->StockColsWidth.widths, layout->StockColsWidth.count);
}
