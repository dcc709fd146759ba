/*
 * Adapts the shared data grid to the parts table. Every column position comes from the interface
 * file's first column table, so the base class's validation, colouring and clipboard work on the
 * right columns. setup builds the grid once. to_parts_list and from_parts_list move rows between
 * the table and a t_parts list through helpers. colour_rows and mark_unplaced_parts change only
 * text colour and leave the colour column alone. Column widths round-trip through the interface
 * layout's PartsColsWidth, but only while a layout is loaded.
 */
#include "app/parts_grid.h"

#include <algorithm>

#include <wx/menu.h>

#include "app/grid_cells.h"
#include "app/grid_clipboard.h"
#include "app/grid_lists.h"
#include "data/parts.h"
#include "data/the_interface_file.h"
#include "texts/ui_texts.h"

namespace {
const int kInitialRows = 50;
const int kDefaultColumnWidth = 65;
const int kFixedHeightRows = 6;
const int kMinimalRowHeight = 30;

// The column count of the layout's width table, never fewer than the column table needs.
int column_count(const t_parts_columns& columns) {
  // Each column's position plus one, with a negative position adding nothing: Length 0 up to Color
  // 5 gives 6, and a layout count of 8 gives 7, so the grid gets 7 columns.
  int needed = 0;
  for (int position : {columns.Length, columns.Quantity, columns.Material, columns.Label,
                       columns.use_it, columns.Color})
    needed = std::max(needed, position + 1);
  const t_interface_layout* layout = the_interface_file.interface_layout;
  // With no layout loaded, only the column table decides; otherwise the layout offers one fewer
  // than its stored count.
  const int from_layout = layout ? layout->PartsColsWidth.count - 1 : 0;
  return std::max(needed, from_layout);
}
}  // namespace

t_parts_grid::t_parts_grid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : t_data_grid(parent, id, pos, size, style, name, kPartsDeleteRowId, kPartsCopyId,
                  kPartsPasteId),
      modified(false) {}

t_parts_grid::~t_parts_grid() {}

// Every column getter reads through this first table, so a change to it moves all columns of the
// grid at once.
const t_parts_columns& t_parts_grid::columns() const { return the_interface_file.parts_columns[0]; }
int t_parts_grid::length_column() const { return columns().Length; }
int t_parts_grid::use_it_column() const { return columns().use_it; }
int t_parts_grid::colour_column() const { return columns().Color; }

void t_parts_grid::setup() {
  SetWindowVariant(wxWINDOW_VARIANT_LARGE);
  SetDefaultColSize(kDefaultColumnWidth, false);
  // Fifty rows to start, selecting by cells, with as many columns as column_count allows.
  CreateGrid(kInitialRows, column_count(columns()), wxGridSelectCells);

  edit_as_text({columns().Length, columns().Quantity, columns().Label});
  const int use_it = columns().use_it;
  show_use_it_as_check_box(use_it);
  // Only the first six rows keep a fixed height; the rest can still be resized.
  for (int row = 0; row < kFixedHeightRows; row++) DisableRowResize(row);
  DisableDragColMove();
  // A negative use_it means the layout has no "Use it" column, so no cell is prefilled.
  if (use_it >= 0) {
    for (int row = 0; row < kInitialRows; row++) SetCellValue(row, use_it, wxT("1"));
  }
  finish_setup(kMinimalRowHeight);
}

void t_parts_grid::set_column_labels() {
  set_column_label(columns().Length, txt_length);
  set_column_label(columns().Quantity, txt_quantity);
  set_column_label(columns().Material, txt_material);
  set_column_label(columns().Label, txt_label);
  set_column_label(columns().use_it, txt_use_it);
  // The colour column gets no header caption here.
  delete_row_item->SetItemLabel(wxString::FromUTF8(txt_delete_row));
}

bool t_parts_grid::validate_table(wxGridTableBase& table, t_invalid_cell& invalid) const {
  return validate_parts_table(table, columns(), rounding_index(), invalid);
}

bool t_parts_grid::validate_texts(t_invalid_cell& invalid) {
  const bool valid = validate_table(*GetTable(), invalid);
  const int colour = colour_column();
  const int length = length_column();
  if (colour >= 0 && colour < GetNumberCols() && length >= 0 && length < GetNumberCols()) {
    // Emptied rows lose their colour, up to the row that failed.
    const int last = valid ? GetNumberRows() : invalid.row;
    for (int row = 0; row < last; row++) {
      // A row with an empty Length gets a white background in the colour column.
      if (GetCellValue(row, length).empty()) SetCellBackgroundColour(row, colour, *wxWHITE);
    }
  }
  return valid;
}

int t_parts_grid::is_valid_cell(const char* text, int column) const {
  return is_valid_parts_cell(text, column, columns(), minimum_length());
}

void t_parts_grid::to_parts_list(t_parts& parts) {
  parts_list_from_table(*GetTable(), columns(), parts);
}

void t_parts_grid::from_parts_list(const t_parts& parts) {
  // Repaints are held until the locker leaves scope, so filling many rows draws once.
  wxGridUpdateLocker batch(this);
  // Rows only grow: with 50 rows and 70 parts, 20 are appended; a shorter list never removes rows.
  if (GetNumberRows() < parts.count) AppendRows(parts.count - GetNumberRows());
  for (int i = 0; i < parts.count; i++) fill_row(parts.items[i], i);
  apply_grid_font();
  AutoSizeRows(false);
}

void t_parts_grid::fill_row(const t_part& part, int row) {
  // A row outside the grid is ignored without a sign.
  if (row < 0 || row >= GetNumberRows()) return;
  write_part_row(*GetTable(), columns(), row, part);
  colour_grid_row(this, row, part.use_it ? row_colour_in_use() : row_colour_not_in_use());
}

void t_parts_grid::colour_rows() {
  const int rows = GetNumberRows();
  const int columns_count = GetNumberCols();
  const int use_it = use_it_column();
  const int colour = colour_column();
  for (int row = 0; row < rows; row++) {
    // A missing or out-of-range "Use it" column makes every row count as not in use.
    const bool on =
        use_it >= 0 && use_it < columns_count && use_it_is_on(GetCellValue(row, use_it));
    const wxColour text_colour = on ? row_colour_in_use() : row_colour_not_in_use();
    for (int column = 0; column < columns_count; column++) {
      // The colour column keeps its own text colour.
      if (column != colour) SetCellTextColour(row, column, text_colour);
    }
  }
  ForceRefresh();
}

void t_parts_grid::mark_unplaced_parts(const t_list& bars) {
  t_parts demand;
  to_parts_list(demand);
  // Demand now holds the quantity still unplaced for each filled row, in row order.
  subtract_placed_pieces(bars, demand);
  const int length = length_column();
  const int colour = colour_column();
  const int columns_count = GetNumberCols();
  if (length < 0 || length >= columns_count) return;
  int entry = 0;
  const int rows = GetNumberRows();
  // Entries advance only on rows with a Length, in step with to_parts_list: filled rows 0 and 2
  // pair with entries 0 and 1.
  for (int row = 0; row < rows && entry < demand.count; row++) {
    // Whitespace-only Length counts as empty, so such a row uses no entry.
    if (trim_cell_text(GetCellValue(row, length)).empty()) continue;
    // Covered rows are not recoloured and keep whatever colour they had.
    if (demand.items[entry].quantity > 0) {
      for (int column = 0; column < columns_count; column++) {
        if (column != colour) SetCellTextColour(row, column, row_colour_unplaced());
      }
    }
    entry++;
  }
  ForceRefresh();
}

void t_parts_grid::restore_column_widths() {
  const t_interface_layout* layout = the_interface_file.interface_layout;
  // No layout loaded: widths stay as they are.
  if (layout) restore_widths(layout->PartsColsWidth.widths, layout->PartsColsWidth.count);
}

void t_parts_grid::save_column_widths() {
  t_interface_layout* layout = the_interface_file.interface_layout;
  // No layout loaded: widths are not kept anywhere.
  if (layout) save_widths(layout->PartsColsWidth.widths, layout->PartsColsWidth.count);
}
