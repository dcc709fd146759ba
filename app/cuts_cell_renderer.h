// The Cuts column of the results grid: a cutting pattern wrapped over several lines, but
// only between two pieces. The toolkit's wrapping breaks at any blank, which splits a
// mixed fraction such as 12 3/16 so that a saw operator can read 12.
#pragma once
#include <wx/arrstr.h>
#include <wx/grid.h>

#include <functional>

// The lines a cutting pattern (pieces each ended by '+', the last one not) takes at the
// given width, text_width measuring a line: as many whole pieces on each line as fit; a
// piece wider than the width stands alone on its line.
wxArrayString cuts_text_lines(const wxString& text, int width,
                              const std::function<int(const wxString&)>& text_width);

class t_cuts_cell_renderer : public wxGridCellStringRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
  int GetBestHeight(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col,
                    int width) override;
  int GetBestWidth(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col,
                   int height) override;
  wxGridCellRenderer* Clone() const override { return new t_cuts_cell_renderer; }
};
