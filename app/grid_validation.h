// Validation of the parts and stock grids' texts, as run at Start and after a paste:
// every cell is trimmed, rows without a length are emptied, lengths are rewritten as
// exact sizes rounded up onto the user's fractional grid, empty counts and prices get
// their defaults, and the first cell that cannot be used is named. The functions work
// on the grid's table of texts, so they run without a window.
#pragma once
#include <wx/string.h>

class wxGridTableBase;
class t_parts_columns;
class t_stock_columns;

// The first cell that failed, and the text that tells the user about it.
struct t_invalid_cell {
  int row = -1;
  int column = -1;
  wxString message;  // "Invalid number: PIECES| Quantity: 03"
};

// Rows from the first to the last until a cell fails; rows before the failing one keep
// their normalised texts, rows after it are left alone. rounding_index n rounds a
// fraction up to a multiple of 1/2^(n+1). True when every filled row is valid (a table
// without rows is). A "Use it" cell is not trimmed or emptied but written as "1" or empty
// by the "Use it" rule, which keeps what it means.
bool validate_parts_table(wxGridTableBase& table, const t_parts_columns& columns,
                          int rounding_index, t_invalid_cell& invalid);
// The same for stock, which also checks Price (kept as typed) and Priority.
bool validate_stock_table(wxGridTableBase& table, const t_stock_columns& columns,
                          int rounding_index, t_invalid_cell& invalid);
