// The stock grid: the table in which the user keeps the inventory of bars, one stock
// item per row (Length, Quantity, Material, Label, Price, Priority, "Use it" with the
// default columns). Like the parts grid it is the master copy between runs. Stock
// changes are not tracked: the stock is saved at every close.
#pragma once
#include "app/data_grid.h"

class t_stock;
class t_stock_columns;

// Identifiers of the stock grid's popup menu items.
enum {
  kStockDeleteRowId = 1012,
  kStockCopyId = 1015,
  kStockPasteId = 1016,
};

// The direction sort_by_column takes for ascending; any other value sorts descending.
constexpr int kSortAscending = -4;

class t_stock_grid : public t_data_grid {
 public:
  t_stock_grid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
               const wxString& name = wxGridNameStr);
  ~t_stock_grid() override;

  // Once after construction: 50 rows with "1" in "Use it", the column editors, the grid
  // font; binds the grid's own event handlers.
  void setup();
  void set_column_labels();

  // The stock list from the filled rows, row_index the ordinal of each filled row. Call
  // validate first; this never fails.
  void to_stock_list(t_stock& stock);
  // Shows the list from row 0, adding rows as needed; rows below it keep their texts.
  void from_stock_list(const t_stock& stock);
  // Sorts the stock by the field of the column and shows it sorted; a column without a
  // sort of its own sorts nothing, but the grid is still refilled.
  void sort_by_column(int column, int direction);

  void restore_column_widths();
  void save_column_widths();

  const t_stock_columns& columns() const;
  int length_column() const override;
  int use_it_column() const override;

 protected:
  bool validate_texts(t_invalid_cell& invalid) override;
  bool validate_table(wxGridTableBase& table, t_invalid_cell& invalid) const override;
  int is_valid_cell(const char* text, int column) const override;
};
