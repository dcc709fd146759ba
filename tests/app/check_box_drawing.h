// What a check box cell of a grid shows, read from the pixels that the cell's own renderer
// draws: the cell as it stands is compared with the same cell drawn holding "1" (the
// toolkit's ticked text) and holding nothing.
#pragma once
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/image.h>

#include <cstring>
#include <string>

inline wxImage drawn_cell(wxGrid& grid, int row, int column) {
  const wxRect rect(0, 0, grid.GetColSize(column), grid.GetRowSize(row));
  wxBitmap bitmap(rect.GetWidth(), rect.GetHeight());
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxGridCellAttrPtr attr = grid.GetOrCreateCellAttrPtr(row, column);
    wxGridCellRendererPtr renderer(grid.GetCellRenderer(row, column));
    renderer->Draw(grid, *attr, dc, rect, row, column, false);
  }
  return bitmap.ConvertToImage();
}

inline bool same_pixels(const wxImage& a, const wxImage& b) {
  return a.GetSize() == b.GetSize() &&
         std::memcmp(a.GetData(), b.GetData(), 3 * a.GetWidth() * a.GetHeight()) == 0;
}

// "ticked", "empty", or "other" for a drawing that is neither; the cell keeps its text.
inline std::string check_box_shown(wxGrid& grid, int row, int column) {
  const wxString text = grid.GetCellValue(row, column);
  const wxImage shown = drawn_cell(grid, row, column);
  grid.SetCellValue(row, column, wxT("1"));
  const wxImage ticked = drawn_cell(grid, row, column);
  grid.SetCellValue(row, column, wxString());
  const wxImage empty = drawn_cell(grid, row, column);
  grid.SetCellValue(row, column, text);
  EXPECT_FALSE(same_pixels(ticked, empty)) << "the check box draws no tick";
  if (same_pixels(shown, ticked)) return "ticked";
  if (same_pixels(shown, empty)) return "empty";
  return "other";
}
