// The Cuts column of the results grid wraps a cutting pattern between pieces only: a
// mixed fraction such as 12 3/16 never ends one line and goes on in the next.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>

#include "app/cuts_cell_renderer.h"
#include "tests/app/program_fixture.h"

namespace {
// Every line but the last ends with a piece's '+', the lines give the text back, and a
// line wider than width holds a single piece.
void expect_whole_pieces(const wxString& text, const wxArrayString& lines, int width,
                         const std::function<int(const wxString&)>& measure) {
  wxString joined;
  for (size_t i = 0; i < lines.size(); i++) {
    joined += lines[i];
    if (i + 1 < lines.size()) {
      EXPECT_TRUE(lines[i].EndsWith(wxT("+"))) << lines[i];
    }
    if (measure(lines[i]) > width) {
      EXPECT_EQ(lines[i].Freq('+') + (i + 1 == lines.size() ? 1 : 0), 1u)
          << "a line wider than the cell holds more than one piece: " << lines[i];
    }
  }
  EXPECT_EQ(joined, text);
}

TEST(CutsColumn, LinesBreakBetweenPiecesOnlyAtEveryWidth) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  dc.SetFont(*wxNORMAL_FONT);
  auto measure = [&dc](const wxString& line) { return dc.GetTextExtent(line).x; };
  const wxString texts[] = {
      wxT("(12 3/16 D-12316)+(12 3/16 D-12316)+(1200 A)+2 x (850 1/2 B)+(3 1/32 C)"),
      wxT("12 3/16+12 3/16+500+2 x 7 1/2"),
      wxT("(12 3/16 D-12316)"),
      wxT(""),
  };
  for (const wxString& text : texts) {
    SCOPED_TRACE(text.utf8_str().data());
    for (int width = 1; width <= 700; width += 3) {
      SCOPED_TRACE(width);
      expect_whole_pieces(text, cuts_text_lines(text, width, measure), width, measure);
    }
  }
  // Enough room: one line; room for two pieces of three: two lines.
  EXPECT_EQ(cuts_text_lines(wxT("10+20+30"), 1000, measure).size(), 1u);
  const int two = measure(wxT("10+20+"));
  const wxArrayString lines = cuts_text_lines(wxT("10+20+30"), two, measure);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], wxT("10+20+"));
  EXPECT_EQ(lines[1], wxT("30"));
}

class CutsColumnInTheWindow : public ProgramTest {};

TEST_F(CutsColumnInTheWindow, TheResultsGridWrapsItsCutsColumnBetweenPieces) {
  ASSERT_TRUE(start());
  wxGrid* grid = window().results_grid;
  const int cuts = the_interface_file.cuts_columns[1].Cuts;
  ASSERT_GE(cuts, 0);
  grid->AppendRows(1);
  const wxString text = wxT("(12 3/16 D-12316)+(12 3/16 D-12316)+(12 3/16 D-12316)");
  grid->SetCellValue(0, cuts, text);
  // The cell's attribute merged with its column's, as the grid draws with it.
  wxGridCellAttr* attr = grid->GetTable()->GetAttr(0, cuts, wxGridCellAttr::Any);
  ASSERT_NE(attr, nullptr);
  wxGridCellRenderer* renderer = grid->GetCellRenderer(0, cuts);
  EXPECT_NE(dynamic_cast<t_cuts_cell_renderer*>(renderer), nullptr);

  wxBitmap bitmap(700, 400);
  wxMemoryDC dc(bitmap);
  dc.SetFont(attr->GetFont());
  const int line_height = dc.GetCharHeight();
  auto measure = [&dc](const wxString& line) { return dc.GetTextExtent(line).x; };
  int lines_before = 0;
  for (int width = 40; width <= 700; width += 20) {
    SCOPED_TRACE(width);
    grid->SetColSize(cuts, width);
    const int height = renderer->GetBestHeight(*grid, *attr, dc, 0, cuts, width);
    dc.SetFont(attr->GetFont());
    const wxArrayString lines = cuts_text_lines(text, width - 2, measure);
    expect_whole_pieces(text, lines, width - 2, measure);
    EXPECT_GE(height, static_cast<int>(lines.size()) * line_height);
    // A wider column never needs more lines.
    if (lines_before) {
      EXPECT_LE(static_cast<int>(lines.size()), lines_before);
    }
    lines_before = static_cast<int>(lines.size());
    // Drawn without a failure at that width.
    renderer->Draw(*grid, *attr, dc, wxRect(0, 0, width, height), 0, cuts, false);
  }
  renderer->DecRef();
  attr->DecRef();
}
}  // namespace
