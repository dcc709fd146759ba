// Column widths that fit the texts of a grid: every header and cell shown whole.
#include "dialogs/column_fit.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/settings.h>

namespace {
// The room the grid leaves between a header's text and its column's edges.
const int kHeaderMargin = 10;
// The room the grid's own measure of a column leaves beside its widest cell text.
const int kCellMargin = 10;

wxSize header_text_size(wxGrid& grid, int column) {
  wxClientDC dc(&grid);
  dc.SetFont(grid.GetLabelFont());
  return dc.GetMultiLineTextExtent(grid.GetColLabelValue(column));
}

void widen_column(wxGrid& grid, int column, int wrapped_column) {
  if (!grid.IsColShown(column)) return;
  const int before = grid.GetColSize(column);
  int need = header_text_size(grid, column).x + kHeaderMargin;
  if (column != wrapped_column) {
    // The grid's own measure of the header and every cell, with the margins it draws.
    grid.AutoSizeColumn(column, false);
    need = std::max(need, grid.GetColSize(column));
  }
  grid.SetColSize(column, std::max(before, need));
}
}  // namespace

void fit_columns_to_texts(wxGrid& grid, int wrapped_column) {
  grid.BeginBatch();
  int header_height = grid.GetColLabelSize();
  for (int column = 0; column < grid.GetNumberCols(); column++) {
    widen_column(grid, column, wrapped_column);
    header_height = std::max(header_height, header_text_size(grid, column).y + kHeaderMargin);
  }
  if (header_height != grid.GetColLabelSize()) grid.SetColLabelSize(header_height);
  grid.EndBatch();
}

void widen_column_to_cell(wxGrid& grid, int row, int column) {
  if (row < 0 || row >= grid.GetNumberRows() || column < 0 || column >= grid.GetNumberCols())
    return;
  if (!grid.IsColShown(column)) return;
  const wxString text = grid.GetCellValue(row, column);
  if (text.empty()) return;
  wxClientDC dc(grid.GetGridWindow());
  dc.SetFont(grid.GetCellFont(row, column));
  const int need = dc.GetMultiLineTextExtent(text).x + grid.FromDIP(kCellMargin);
  if (need > grid.GetColSize(column)) grid.SetColSize(column, need);
}

int width_showing_every_column(const wxGrid& grid) {
  int width = grid.GetRowLabelSize();
  for (int column = 0; column < grid.GetNumberCols(); column++) width += grid.GetColSize(column);
  const int border = std::max(0, grid.GetSize().x - grid.GetClientSize().x);
  return width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &grid) + border + 2;
}
