/*
 * Draws cutting patterns in grid cells, broken into lines only after a '+', so each piece stays
 * whole on one line. cuts_text_lines does the splitting with any width measure, and lines_in_cell
 * feeds it the cell's font through the device context. Draw, GetBestHeight and GetBestSize all
 * split the same way, so the row height asked for matches the lines drawn. GetBestWidth, by
 * contrast, measures the pattern as one unbroken line.
 */
#include "app/cuts_cell_renderer.h"

#include <wx/dc.h>

namespace {
// Room left between the text and the cell's border on each side.
const int kMargin = 1;

// Sets the cell font on the dc first so widths match what Draw writes; the width passed is the
// whole cell, and both margins are taken off here.
wxArrayString lines_in_cell(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col,
                            int width) {
  dc.SetFont(attr.GetFont());
  return cuts_text_lines(grid.GetCellValue(row, col), width - 2 * kMargin,
                         [&dc](const wxString& line) { return dc.GetTextExtent(line).x; });
}
}  // namespace

wxArrayString cuts_text_lines(const wxString& text, int width,
                              const std::function<int(const wxString&)>& text_width) {
  wxArrayString lines;
  wxString line;
  size_t start = 0;
  while (start < text.length()) {
    // For "12 3/16+8+5 1/2" the pieces are "12 3/16+", "8+" and "5 1/2": each keeps its '+', and
    // the last runs to the end of the text.
    size_t end = text.find('+', start);
    end = end == wxString::npos ? text.length() : end + 1;
    const wxString piece = text.substr(start, end - start);
    start = end;
    // A piece starts a new line only when the line already holds one, so a first piece wider than
    // the width stays alone rather than looping.
    if (!line.empty() && text_width(line + piece) > width) {
      lines.Add(line);
      line.clear();
    }
    line += piece;
  }
  // An empty text still gives one empty line, so a cell never asks for zero lines.
  if (!line.empty() || lines.empty()) lines.Add(line);
  return lines;
}

void t_cuts_cell_renderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                                int row, int col, bool isSelected) {
  // The background and the selection as the grid draws them.
  wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
  SetTextColoursAndFont(grid, attr, dc, isSelected);
  wxRect inside = rect;
  inside.Deflate(kMargin);
  int horizontal = wxALIGN_LEFT, vertical = wxALIGN_TOP;
  attr.GetAlignment(&horizontal, &vertical);
  grid.DrawTextRectangle(dc, lines_in_cell(grid, attr, dc, row, col, rect.width), inside,
                         horizontal, vertical);
}

int t_cuts_cell_renderer::GetBestHeight(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row,
                                        int col, int width) {
  const wxArrayString lines = lines_in_cell(grid, attr, dc, row, col, width);
  // One character height per line plus both margins: three lines at 15 pixels give 47.
  return static_cast<int>(lines.size()) * dc.GetCharHeight() + 2 * kMargin;
}

int t_cuts_cell_renderer::GetBestWidth(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row,
                                       int col, int) {
  dc.SetFont(attr.GetFont());
  return dc.GetTextExtent(grid.GetCellValue(row, col)).x + 2 * kMargin;
}

wxSize t_cuts_cell_renderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row,
                                         int col) {
  // The height is for the column's present width, so a narrower column asks for a taller row.
  return wxSize(GetBestWidth(grid, attr, dc, row, col, 0),
                GetBestHeight(grid, attr, dc, row, col, grid.GetColSize(col)));
}
