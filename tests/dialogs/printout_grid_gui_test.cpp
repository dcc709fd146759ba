// The grid printout rendered without a printer: page information on a memory DC, and the
// drawn texts read back from an SVG DC, which keeps every text as written.
#include "dialogs/printout_grid.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/log.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "data/interface_file.h"
#include "data/parts.h"
#include "dialogs/labels_printout.h"
#include "tests/support/temp_home.h"

namespace {
const int kPageWidth = 800;
const int kPageHeight = 1000;  // margin 10, rows end above 980
const int kRowHeight = 20;
const int kColLabelHeight = 30;

class PrintoutGrid : public testing::Test {
 protected:
  wxFrame* frame = nullptr;
  wxGrid* grid = nullptr;

  void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "printout"); }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }

  // rows x cols, every cell "r<row>c<col>" unless filled is false.
  void make_grid(int rows, int cols, bool filled = true) {
    grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(rows, cols);
    grid->SetDefaultRowSize(kRowHeight, true);
    grid->SetColLabelSize(kColLabelHeight);
    grid->SetRowLabelSize(40);
    for (int c = 0; c < cols; c++) grid->SetColSize(c, 60);
    if (!filled) return;
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < cols; c++) grid->SetCellValue(r, c, wxString::Format("r%dc%d", r, c));
  }
};

// One device pixel per screen pixel, so the expected layout is plain arithmetic.
void attach(t_printout_grid& printout, wxDC& dc) {
  printout.SetDC(&dc);
  printout.SetPPIScreen(dc.GetPPI());
}

struct t_page_info {
  int min = -7, max = -7, from = -7, to = -7;
};

t_page_info page_info(t_printout_grid& printout) {
  t_page_info info;
  printout.OnPreparePrinting();
  printout.GetPageInfo(&info.min, &info.max, &info.from, &info.to);
  return info;
}

struct t_text {
  std::string text;
  int x;
  int y;
};

// The texts of an SVG file in document order, with the position they were drawn at.
std::vector<t_text> svg_texts(const std::string& path) {
  const std::string svg = read_file_bytes(path);
  std::vector<t_text> texts;
  const std::regex element(
      "<text[^>]*\\bx=\"(-?[0-9.]+)\"[^>]*\\by=\"(-?[0-9.]+)\"[^>]*>([^<]*)</text>");
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it)
    texts.push_back({(*it)[3].str(), static_cast<int>(std::stod((*it)[1].str())),
                     static_cast<int>(std::stod((*it)[2].str()))});
  return texts;
}

const t_text* find_text(const std::vector<t_text>& texts, const std::string& wanted) {
  for (const t_text& t : texts)
    if (t.text == wanted) return &t;
  return nullptr;
}

// Renders one page into an SVG file and returns its texts.
std::vector<t_text> render_page(t_printout_grid& printout, int page, const t_temp_dir& dir,
                                int width = kPageWidth, int height = kPageHeight) {
  const std::string path = dir.file(wxString::Format("page%d.svg", page).ToStdString());
  {
    wxSVGFileDC dc(path, width, height, 96);
    attach(printout, dc);
    page_info(printout);
    EXPECT_TRUE(printout.OnPrintPage(page)) << "page " << page;
    printout.SetDC(nullptr);
  }
  return svg_texts(path);
}

// Bounds of the pixels that are not white (small text is antialiased to light grey).
struct t_ink {
  int count = 0, min_x = 1 << 30, max_x = -1, min_y = 1 << 30, max_y = -1;
};

t_ink ink_of(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  t_ink ink;
  for (int y = 0; y < image.GetHeight(); y++)
    for (int x = 0; x < image.GetWidth(); x++)
      if (image.GetRed(x, y) < 250 || image.GetGreen(x, y) < 250 || image.GetBlue(x, y) < 250) {
        ink.count++;
        ink.min_x = std::min(ink.min_x, x);
        ink.max_x = std::max(ink.max_x, x);
        ink.min_y = std::min(ink.min_y, y);
        ink.max_y = std::max(ink.max_y, y);
      }
  return ink;
}

wxBitmap white_page(int width = kPageWidth, int height = kPageHeight) {
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
}  // namespace

TEST_F(PrintoutGrid, TwoHundredRowsMakeFivePagesOnAMemoryDC) {
  make_grid(200, 3);
  t_printout_grid printout(grid, "Parts");
  EXPECT_EQ(printout.last_row, 199);
  EXPECT_EQ(printout.page_count, 0);

  wxBitmap bitmap = white_page();
  wxMemoryDC dc(bitmap);
  attach(printout, dc);
  // 47 rows of 20 fit between the labels (30) and 980: 200 rows take 5 pages.
  const t_page_info info = page_info(printout);
  EXPECT_EQ(printout.page_count, 5);
  EXPECT_EQ(info.min, 1);
  EXPECT_EQ(info.max, 5);
  EXPECT_EQ(info.from, 1);
  EXPECT_EQ(info.to, 5);
  EXPECT_FALSE(printout.HasPage(0));
  EXPECT_TRUE(printout.HasPage(5));
  EXPECT_FALSE(printout.HasPage(6));

  EXPECT_TRUE(printout.OnBeginDocument(1, 5));
  EXPECT_TRUE(printout.OnPrintPage(1));
  EXPECT_FALSE(printout.OnPrintPage(6));
  dc.SelectObject(wxNullBitmap);
  const t_ink ink = ink_of(bitmap);
  EXPECT_GT(ink.count, 0);
  // Everything lies inside the margins of 10 pixels.
  EXPECT_GE(ink.min_x, 10);
  EXPECT_GE(ink.min_y, 10);
  EXPECT_LT(ink.max_y, kPageHeight - 10);
}

TEST_F(PrintoutGrid, PageCountFollowsTheDeviceResolution) {
  make_grid(200, 3);
  t_temp_dir dir;
  // Rows and labels grow by device dpi / screen dpi; the page (1000 units) does not.
  struct ResolutionCase {
    int device_dpi;
    int pages;
  };
  const ResolutionCase cases[] = {{96, 5}, {192, 9}, {48, 3}};
  for (const ResolutionCase& c : cases) {
    SCOPED_TRACE(c.device_dpi);
    t_printout_grid printout(grid, "Parts");
    wxSVGFileDC dc(dir.file("dpi.svg"), kPageWidth, kPageHeight, c.device_dpi);
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    EXPECT_EQ(page_info(printout).max, c.pages);
    EXPECT_TRUE(printout.OnPrintPage(c.pages));
  }
}

TEST_F(PrintoutGrid, EachPageStartsWithTheRowAfterThePreviousPage) {
  make_grid(200, 3);
  t_printout_grid printout(grid, "Parts");
  t_temp_dir dir;
  struct PageCase {
    int page;
    const char* first_cell;
    const char* last_cell;
  };
  const PageCase pages[] = {{1, "r0c0", "r46c2"}, {2, "r47c0", "r93c2"}, {5, "r188c0", "r199c2"}};
  for (const PageCase& c : pages) {
    SCOPED_TRACE(c.page);
    const std::vector<t_text> texts = render_page(printout, c.page, dir);
    ASSERT_FALSE(texts.empty());
    // Column labels first, then the page's first row: its label and its cells.
    EXPECT_EQ(texts[0].text, "A");
    const t_text* first = find_text(texts, c.first_cell);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(find_text(texts, c.last_cell), nullptr);
    const int first_row = std::stoi(std::string(c.first_cell).substr(1));
    EXPECT_EQ(find_text(texts, wxString::Format("r%dc0", first_row - 1).ToStdString()), nullptr);
    EXPECT_EQ(find_text(texts, wxString::Format("r%dc0", first_row + 47).ToStdString()), nullptr);
    const t_text* label = find_text(texts, std::to_string(first_row + 1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, 10);  // the margin
  }
}

TEST_F(PrintoutGrid, PrintsUpToTheLastRowHoldingText) {
  make_grid(10, 3, false);
  grid->SetCellValue(0, 0, "first");
  grid->SetCellValue(2, 1, "third");
  grid->SetCellValue(3, 0, " \t ");  // white space only
  // A ticked check box does not make a row worth printing.
  grid->SetCellRenderer(4, 2, new wxGridCellBoolRenderer);
  grid->SetCellValue(4, 2, "1");
  t_printout_grid printout(grid, "Parts");
  EXPECT_EQ(printout.last_row, 2);

  t_temp_dir dir;
  const std::vector<t_text> texts = render_page(printout, 1, dir);
  EXPECT_EQ(printout.page_count, 1);
  // The empty row between the filled ones is printed (its label), the rows after are not.
  EXPECT_NE(find_text(texts, "2"), nullptr);
  EXPECT_NE(find_text(texts, "third"), nullptr);
  EXPECT_EQ(find_text(texts, "4"), nullptr);
}

TEST(PrintoutGridRows, EmptinessIgnoresTrailingBlanksAndCheckBoxes) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "rows");
  auto* grid = new wxGrid(frame, wxID_ANY);
  grid->CreateGrid(4, 2);
  grid->SetCellValue(0, 0, "  x");
  grid->SetCellValue(1, 1, "\n ");
  grid->SetColFormatBool(1);
  grid->SetCellValue(2, 1, "1");
  grid->SetCellValue(3, 1, "1");
  grid->SetCellValue(3, 0, "0");
  EXPECT_FALSE(is_grid_row_empty(grid, 0));
  EXPECT_TRUE(is_grid_row_empty(grid, 1));
  EXPECT_TRUE(is_grid_row_empty(grid, 2));
  EXPECT_FALSE(is_grid_row_empty(grid, 3));

  auto* tableless = new wxGrid(frame, wxID_ANY);
  EXPECT_TRUE(is_grid_row_empty(tableless, 0));
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
}

TEST_F(PrintoutGrid, AnEmptyGridReportsOnePageAndPrintsNone) {
  for (int rows : {0, 5}) {
    SCOPED_TRACE(rows);
    make_grid(rows, 2, false);
    t_printout_grid printout(grid, "Stock");
    EXPECT_EQ(printout.last_row, -1);
    wxBitmap bitmap = white_page();
    wxMemoryDC dc(bitmap);
    attach(printout, dc);
    const t_page_info info = page_info(printout);
    EXPECT_EQ(info.min, 1);
    EXPECT_EQ(info.max, 1);
    EXPECT_EQ(info.from, 1);
    EXPECT_EQ(info.to, 1);
    EXPECT_EQ(printout.page_count, 0);
    EXPECT_FALSE(printout.HasPage(1));
    EXPECT_FALSE(printout.OnPrintPage(1));
  }
}

// The print framework asks for the page range before its dialog opens, with no device
// context yet; whatever is not set reaches the dialog as the caller's leftover values.
// Every printout sets all four numbers then: 1 to its page count, all of it selected.
TEST_F(PrintoutGrid, EveryPrintoutSetsAWholeRangeWithoutADeviceContext) {
  t_parts labels;
  t_part part;
  part.length = t_fraction(1200);
  part.quantity = 25;
  labels.append_item(part);
  t_interface_file file;
  file.demand_labels.num_rows = 8;
  file.demand_labels.num_cols = 3;
  struct t_case {
    const char* name;
    int rows;        // of the grid; -1 for the labels printout of `labels`
    int rows_kept;   // the grid's rows when it is asked, as an open edit can leave it
    int pages;       // the range's end
    bool printable;  // HasPage(1)
  };
  // On the stand-in A4 page at 96 pixels per inch (1122 high, rows end above 1100), 53
  // rows of 20 fit below the labels (30).
  const t_case cases[] = {
      {"200 filled rows", 200, 200, 4, true},
      {"53 filled rows", 53, 53, 1, true},
      {"54 filled rows", 54, 54, 2, true},
      {"no text", 0, 0, 1, false},
      {"rows gone after the printout was made", 120, 0, 1, false},
      {"rows fewer than when made", 120, 60, 2, true},
      {"25 labels, 24 a page", -1, -1, 2, true},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<wxPrintout> printout;
    if (c.rows >= 0) {
      make_grid(c.rows, 3, c.rows > 0);
      printout.reset(new t_printout_grid(grid, "Parts"));
      if (c.rows_kept < c.rows) grid->DeleteRows(c.rows_kept, c.rows - c.rows_kept);
    } else {
      printout.reset(new t_printout_adhesive_labels(labels, &file, "Labels", 96));
    }
    printout->SetPPIScreen(96, 96);
    // Garbage, as the caller's variables hold before the call.
    int min = -31991, max = 32767, from = 24, to = -48;
    printout->GetPageInfo(&min, &max, &from, &to);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, c.pages);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, c.pages);
    EXPECT_EQ(printout->HasPage(1), c.printable);
    EXPECT_EQ(printout->HasPage(c.pages), c.printable);
    EXPECT_FALSE(printout->HasPage(c.pages + 1));
    // Still nothing is drawn without a context.
    EXPECT_FALSE(printout->OnPrintPage(1));
  }
}

TEST_F(PrintoutGrid, ThePrintedCountIsTheOneWithTheContext) {
  make_grid(200, 3);
  t_printout_grid printout(grid, "Stock");
  printout.SetPPIScreen(96, 96);
  t_page_info before;
  printout.GetPageInfo(&before.min, &before.max, &before.from, &before.to);
  EXPECT_EQ(before.max, 4);

  // A page 1000 high holds 47 rows: 5 pages, each printed.
  wxBitmap bitmap = white_page();
  wxMemoryDC dc(bitmap);
  attach(printout, dc);
  const t_page_info info = page_info(printout);
  EXPECT_EQ(info.max, 5);
  EXPECT_EQ(info.to, 5);
  EXPECT_EQ(printout.page_count, 5);
  for (int page = 1; page <= 5; page++) EXPECT_TRUE(printout.OnPrintPage(page)) << page;

  // Printed after the context is gone: nothing.
  printout.SetDC(nullptr);
  EXPECT_FALSE(printout.OnPrintPage(1));
}

// The grid lost its rows between the making of the printout and the printing (an open
// edit dropped the results it showed): no row past the grid's end is measured or drawn.
TEST_F(PrintoutGrid, AGridThatLostItsRowsPrintsNoneOfThem) {
  make_grid(30, 3);
  t_printout_grid printout(grid, "Results");
  ASSERT_EQ(printout.last_row, 29);
  grid->DeleteRows(0, 30);
  wxBitmap bitmap = white_page();
  wxMemoryDC dc(bitmap);
  attach(printout, dc);
  const t_page_info info = page_info(printout);
  EXPECT_EQ(info.min, 1);
  EXPECT_EQ(info.max, 1);
  EXPECT_EQ(printout.page_count, 0);
  EXPECT_FALSE(printout.OnPrintPage(1));
}

TEST_F(PrintoutGrid, ATableWiderThanThePageIsShrunkToFit) {
  make_grid(3, 3);
  for (int c = 0; c < 3; c++) grid->SetColSize(c, 500);
  t_printout_grid printout(grid, "Results");
  wxBitmap bitmap = white_page();
  wxMemoryDC dc(bitmap);
  attach(printout, dc);
  page_info(printout);
  ASSERT_TRUE(printout.OnPrintPage(1));
  dc.SelectObject(wxNullBitmap);
  const t_ink ink = ink_of(bitmap);
  ASSERT_GT(ink.count, 0);
  EXPECT_LE(ink.max_x, kPageWidth - 10);

  // The last column starts at (40 + 2 * 500) / 1540 of the usable width.
  t_temp_dir dir;
  const std::vector<t_text> texts = render_page(printout, 1, dir);
  const t_text* last_label = find_text(texts, "C");
  ASSERT_NE(last_label, nullptr);
  const double t = (kPageWidth - 20) / 1540.0;
  EXPECT_NEAR(last_label->x, 10 + 1040 * t, 2);
}

TEST_F(PrintoutGrid, ARowTallerThanThePageGetsAPageOfItsOwn) {
  make_grid(3, 2);
  grid->SetRowSize(1, 3000);
  t_printout_grid printout(grid, "Parts");
  wxBitmap bitmap = white_page();
  wxMemoryDC dc(bitmap);
  attach(printout, dc);
  page_info(printout);
  EXPECT_EQ(printout.page_count, 3);
  dc.SelectObject(wxNullBitmap);

  t_temp_dir dir;
  const std::vector<t_text> texts = render_page(printout, 2, dir);
  ASSERT_NE(find_text(texts, "r1c0"), nullptr);
  EXPECT_EQ(find_text(texts, "r0c0"), nullptr);
  EXPECT_EQ(find_text(texts, "r2c0"), nullptr);
  // Shrunk to fit: the whole row lies above the bottom margin.
  for (const t_text& t : texts) EXPECT_LT(t.y, kPageHeight - 10) << t.text;
}

TEST_F(PrintoutGrid, HiddenColumnsLeaveNoGap) {
  make_grid(2, 3);
  t_temp_dir dir;
  t_printout_grid shown(grid, "Parts");
  const std::vector<t_text> all = render_page(shown, 1, dir);
  const t_text* middle = find_text(all, "r0c1");
  ASSERT_NE(middle, nullptr);

  grid->SetColSize(1, 0);
  t_printout_grid hidden(grid, "Parts");
  const std::vector<t_text> two = render_page(hidden, 1, dir);
  EXPECT_EQ(find_text(two, "r0c1"), nullptr);
  EXPECT_EQ(find_text(two, "B"), nullptr);
  const t_text* last = find_text(two, "r0c2");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->x, middle->x);
  EXPECT_EQ(find_text(two, "C")->x, find_text(all, "B")->x);
}

TEST_F(PrintoutGrid, PrintingLeavesTheGridAsItWas) {
  make_grid(2, 2);
  const wxFont before = grid->GetCellFont(0, 0);
  t_temp_dir dir;
  t_printout_grid printout(grid, "Parts");
  render_page(printout, 1, dir);
  EXPECT_EQ(grid->GetCellFont(0, 0), before);
  EXPECT_EQ(grid->GetDefaultCellFont(), before);
}

namespace {
class t_log_recorder : public wxLog {
 public:
  std::vector<wxString> errors;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
    if (level == wxLOG_Error) errors.push_back(message);
  }
};
}  // namespace

TEST(PrintFailure, OnlyAPrinterErrorIsLogged) {
  t_log_recorder recorder;
  wxLog* previous = wxLog::SetActiveTarget(&recorder);
  log_print_failure(wxPRINTER_CANCELLED);
  log_print_failure(wxPRINTER_NO_ERROR);
  log_print_failure(wxPRINTER_ERROR);
  wxLog::SetActiveTarget(previous);
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0],
            "There was a problem printing. Perhaps your current printer is not set correctly?");
}
