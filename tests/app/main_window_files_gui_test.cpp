// The parts and stock file commands of the main window on a real toolkit: Save as and the
// names it writes, the CSV the program writes loading back, failed writes and reads that
// lose nothing, New and Clear, and the grid printouts rendered on memory and SVG DCs.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/dir.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "app/parts_file_io.h"
#include "app/project_selector_window.h"
#include "data/parts.h"
#include "dialogs/print_seam.h"
#include "dialogs/printout_grid.h"
#include "tests/app/program_fixture.h"
#include "tests/support/failed_save_matrix.h"
#include "tests/support/write_limit.h"

namespace {
// Joins with "/" whether or not folder already ends in one.
std::string path_in(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}
wxString wx_path(const std::string& path) { return wxString::FromUTF8(path.c_str()); }

// The parts grid's texts of the filled rows: length, quantity, material, label.
std::vector<std::vector<std::string>> parts_texts() {
  t_parts_grid* grid = the_main_window->parts_grid;
  const t_parts_columns& c = grid->columns();
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < grid->GetNumberRows(); row++) {
    // A row counts as filled by its length alone, so blank rows and rows with only other cells
    // typed are left out.
    if (grid->GetCellValue(row, c.Length).empty()) continue;
    std::vector<std::string> texts;
    for (int column : {c.Length, c.Quantity, c.Material, c.Label})
      texts.push_back(grid->GetCellValue(row, column).utf8_str().data());
    rows.push_back(texts);
  }
  return rows;
}

class MainWindowFiles : public ProgramTest {
 protected:
  // Each test starts from a running program. Dialog answers queued by startup are dropped so that
  // each test's queue holds only its own answers.
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(start());
    t_dialog_answers::get().clear();
  }

  // The queued OK and path are taken in order by the file dialog that the click opens.
  void save_as(const std::string& path) {
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wx_path(path));
    click(window().save_parts_as_button);
  }

  void load(const std::string& path) {
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wx_path(path));
    click(window().load_parts_button);
  }
};
TEST_F(MainWindowFiles, SaveAsWritesAFileTheProgramCanLoad) {
  struct t_case {
    const char* chosen;
    const char* written;
    t_parts_file_format format;
  };
  // A name with no extension, or with one other than .xml or .csv, gets ".xml" appended ("job.txt"
  // becomes "job.txt.xml"). "JOB.XML" is kept as typed, so the extension is matched without regard
  // to case.
  const t_case cases[] = {
      {"job", "job.xml", k_parts_file_xml},
      {"job.txt", "job.txt.xml", k_parts_file_xml},
      {"job.csv", "job.csv", k_parts_file_csv},
      {"JOB.XML", "JOB.XML", k_parts_file_xml},
  };
  type_parts({{"2940", "3", "Steel", "A"}, {"12 3/16", "1", "Oak", "B C"}});
  const auto typed = parts_texts();
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Marked modified each round, so the check below shows that the save itself cleared the flag.
    window().parts_grid->modified = true;
    save_as(path_in(home.path(), c.chosen));
    const std::string written = path_in(home.path(), c.written);
    EXPECT_EQ(the_file_names.parts_file_name, wx_path(written));
    EXPECT_EQ(window().parts_file_label->GetLabel(), wx_path(written));
    EXPECT_FALSE(window().parts_grid->modified);
    EXPECT_EQ(parts_file_format(wx_path(written)), c.format);
    // A successful save shows no message box.
    EXPECT_TRUE(boxes().empty());

    // New, then Load of what was written, shows the same parts.
    click(window().new_parts_button);
    EXPECT_TRUE(parts_texts().empty());
    EXPECT_TRUE(the_file_names.parts_file_name.empty());
    load(written);
    // The round trip keeps the fraction "12 3/16" and the label with a space exactly as typed.
    EXPECT_EQ(parts_texts(), typed);
    EXPECT_EQ(the_file_names.parts_file_name, wx_path(written));
    EXPECT_FALSE(window().parts_grid->modified);
  }
}

TEST_F(MainWindowFiles, LaterSavesKeepTheFormatOfTheCurrentFile) {
  type_parts({{"2940", "3", "Steel", "A"}});
  save_as(path_in(home.path(), "job.csv"));
  type_parts({{"1000", "2", "Steel", "A"}});
  window().parts_grid->modified = true;
  click(window().save_parts_button);
  // The one dialog counted is Save as's own; a Save that has a current file adds none.
  EXPECT_EQ(shown_file_dialogs().size(), 1u) << "Save with a current file asks nothing";
  const std::string written = read_file_bytes(path_in(home.path(), "job.csv"));
  // An rfind at position 0 is a prefix test. The CSV line starts with
  // length;quantity;0;material;label;, and the single newline shows the file holds one row.
  EXPECT_EQ(written.rfind("1000;2;0;Steel;A;", 0), 0u) << written;
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1);
  EXPECT_FALSE(window().parts_grid->modified);
}

TEST_F(MainWindowFiles, AFailedSaveKeepsThePartsChangedAndTheWindowOpen) {
  type_parts({{"2940", "3", "Steel", "A"}});
  window().parts_grid->modified = true;
  const std::string path = path_in(home.path(), "job.xml");
  {
    // While the limit object lives, writes beyond 8 bytes fail, so the save fails partway; leaving
    // the block lifts the limit.
    t_write_limit limit(8);
    save_as(path);
  }
  EXPECT_EQ(boxes(), std::vector<std::string>{"Error|Cannot save the file\n" + path});
  EXPECT_TRUE(window().parts_grid->modified);
  EXPECT_TRUE(the_file_names.parts_file_name.empty());
  // A failed save leaves no file at all at the chosen name.
  EXPECT_FALSE(wxFileExists(wx_path(path)));

  // Closing: Yes, a name, and the write fails again: the window stays, nothing is lost.
  t_dialog_answers::get().clear();
  // The close takes Yes for the save question and OK plus the same path for the file dialog, so
  // the write is tried again under the limit.
  t_dialog_answers::get().push_answer(wxID_YES);
  t_dialog_answers::get().push_answer(wxID_OK);
  next_file_paths().push_back(wx_path(path));
  {
    t_write_limit limit(8);
    EXPECT_FALSE(close_program());
  }
  ASSERT_NE(the_main_window, nullptr);
  EXPECT_TRUE(window().parts_grid->modified);
  // The failed parts save stops the close before any stock file is written.
  EXPECT_FALSE(wxFileExists(wx_path(path_in(root(), "stock.xml"))));
  EXPECT_EQ(parts_texts().size(), 1u);
}

// A parts document in a code page the program cannot read is refused with the box: the
// grid keeps its parts, and no later Save writes over the file.
TEST_F(MainWindowFiles, ADocumentInACodePageThatCannotBeReadIsRefused) {
  type_parts({{"2940", "3", "Steel", "A"}});
  // Starting unmodified and with no current file means the load asks no save question, and any
  // change to the name could only come from the load.
  window().parts_grid->modified = false;
  the_file_names.parts_file_name.clear();
  const auto typed = parts_texts();
  const std::string path = path_in(home.path(), "cyrillic.xml");
  const std::string bytes =
      read_file_bytes(std::string(TARNWELL_SOURCE_DIR) +
                      "/tests/data/fixtures/parts_declared_unknown_encoding.xml");
  ASSERT_TRUE(write_file_bytes(path, bytes));
  t_dialog_answers::get().clear();
  EXPECT_FALSE(window().load_parts_file(wx_path(path)));
  EXPECT_EQ(boxes(), std::vector<std::string>{"Error|Error loading file.\n" + path});
  EXPECT_EQ(parts_texts(), typed);
  EXPECT_TRUE(the_file_names.parts_file_name.empty());
  // The refused file is left byte for byte as it was.
  EXPECT_EQ(read_file_bytes(path), bytes);
}

TEST_F(MainWindowFiles, AFileThatCannotBeLoadedChangesNothing) {
  type_parts({{"2940", "3", "Steel", "A"}});
  window().parts_grid->modified = true;
  const auto typed = parts_texts();
  const std::string broken = path_in(home.path(), "broken.xml");
  // A truncated document that cannot be parsed.
  ASSERT_TRUE(write_file_bytes(broken, "<data><parts>"));

  // This answer comes first because the grid is modified; load() then queues the file dialog's OK.
  t_dialog_answers::get().push_answer(wxID_NO);  // do not save the typed parts
  load(broken);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"info|Do you want to save the parts?",
                                               "Error|Error loading file.\n" + broken}));
  EXPECT_EQ(parts_texts(), typed);
  EXPECT_TRUE(the_file_names.parts_file_name.empty());
  EXPECT_TRUE(window().parts_grid->modified);

  // Save therefore asks for a name instead of writing over the file that failed.
  shown_file_dialogs().clear();
  // No current file was adopted, so Save opens the name dialog instead of writing over broken.xml.
  click(window().save_parts_button);
  EXPECT_EQ(shown_file_dialogs(), std::vector<std::string>{"Save parts"});
  EXPECT_EQ(read_file_bytes(broken), "<data><parts>");

  // Another extension: nothing happens at all.
  t_dialog_answers::get().clear();
  const std::string text = path_in(home.path(), "parts.txt");
  // A file with another extension is neither read nor reported; only the save question appears.
  ASSERT_TRUE(write_file_bytes(text, "1000;1;0;Steel;A;90;90;;\n"));
  t_dialog_answers::get().push_answer(wxID_NO);
  load(text);
  EXPECT_EQ(boxes(), std::vector<std::string>{"info|Do you want to save the parts?"});
  EXPECT_EQ(parts_texts(), typed);
}

// Parts lists exported from spreadsheets: a byte-order mark and Windows line ends, or the
// Windows code page 1252 (Ø the single byte D8). The grid shows every text whole, and Save
// writes the parts in UTF-8. The files hold a mitred end and customers, which the grid
// does not keep: Save asks for a name and the export stays as it was.
TEST_F(MainWindowFiles, SpreadsheetExportsLoadWholeAndSaveAsUtf8) {
  // Both fixtures must decode to these texts, whatever their encoding or line ends.
  const std::vector<std::vector<std::string>> shown = {{"2500 3/16", "2", "Stahl Ø40", "Türrahmen"},
                                                       {"1200", "1", "Alu", "“B” – € 5"}};
  for (const char* name : {"parts_byte_order_mark_crlf.csv", "parts_windows_1252_crlf.csv"}) {
    SCOPED_TRACE(name);
    const std::string path = path_in(home.path(), name);
    ASSERT_TRUE(write_file_bytes(
        path, read_file_bytes(std::string(TARNWELL_SOURCE_DIR) + "/tests/data/fixtures/" + name)));
    window().parts_grid->modified = false;
    t_dialog_answers::get().clear();
    const std::string original = read_file_bytes(path);
    load(path);
    // The code page leaves the byte after "Kunde" undefined: the box names it too.
    const std::string undefined =
        std::string(name) == "parts_windows_1252_crlf.csv"
            ? "\nThis file holds texts that this window shows otherwise than the file spells "
              "them: bytes that are not characters in the file's encoding (shown as "
              "\xEF\xBF\xBD).\nThey are in the grids as shown."
            : "";
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Info|This file holds values that this window does not show: end "
                           "angles other than 90 on 1 part, customers on 2 parts.\nThey are not "
                           "in the grids and Start does not plan them; saving from this window "
                           "will not keep them." +
                           undefined + "\nThe file stays as it was: Save asks for a name."});
    EXPECT_EQ(parts_texts(), shown);
    // The file is not adopted, because saving over it would drop the mitred end and the customers.
    EXPECT_TRUE(the_file_names.parts_file_name.empty());

    const std::string saved = path_in(home.path(), "saved.csv");
    shown_file_dialogs().clear();
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wx_path(saved));
    click(window().save_parts_button);
    EXPECT_EQ(shown_file_dialogs(), std::vector<std::string>{"Save parts"})
        << "Save asks for a name";
    EXPECT_EQ(read_file_bytes(path), original);
    // The program writes angles with six decimals and leaves the customer fields empty, in UTF-8
    // and with Unix line ends.
    EXPECT_EQ(read_file_bytes(saved),
              "2500 3/16;2;0;Stahl Ø40;Türrahmen;90.000000;90.000000;;\n"
              "1200;1;0;Alu;“B” – € 5;90.000000;90.000000;;\n");
    EXPECT_EQ(the_file_names.parts_file_name, wx_path(saved));
  }
}

// A project document chosen with Load shows its parts; its stock and parameters are not
// a parts file's, so the document does not become the parts file that Save writes over.
TEST_F(MainWindowFiles, AProjectLoadedAsPartsIsNotWrittenOverByTheirSave) {
  const std::string path = path_in(home.path(), "job.xml");
  ASSERT_TRUE(write_file_bytes(
      path, read_file_bytes(TARNWELL_TEST_DIR "/fixtures/project_two_pieces_per_bar.xml")));
  const std::string original = read_file_bytes(path);
  window().parts_grid->modified = false;
  load(path);
  // A project document loads its parts but not its stock or parameters, so the box says what Save
  // would not keep.
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "Info|This file holds values that this window does not show: a "
                         "project's stock and technical parameters, which loading a parts file "
                         "does not read.\nThey are not in the grids and Start does not plan "
                         "them; saving from this window will not keep them.\nThe file stays as "
                         "it was: Save asks for a name."});
  EXPECT_EQ(parts_texts(), (std::vector<std::vector<std::string>>{{"500", "10", "Steel", "A"}}));
  EXPECT_TRUE(the_file_names.parts_file_name.empty());

  const std::string saved = path_in(home.path(), "parts.xml");
  shown_file_dialogs().clear();
  t_dialog_answers::get().push_answer(wxID_OK);
  next_file_paths().push_back(wx_path(saved));
  click(window().save_parts_button);
  EXPECT_EQ(shown_file_dialogs(), std::vector<std::string>{"Save parts"});
  EXPECT_EQ(read_file_bytes(path), original);
  t_parts parts;
  // The saved file reads back as one part through the data layer itself, not only through the
  // grid.
  ASSERT_TRUE(parts.load_file(saved.c_str()));
  EXPECT_EQ(parts.count, 1);
}

TEST_F(MainWindowFiles, NewAsksFirstAndKeepsThePartsWhenTheNameIsCancelled) {
  type_parts({{"2940", "3", "Steel", "A"}});
  window().parts_grid->modified = true;
  // Yes to the save question, then Cancel in the name dialog, abandons New: the parts stay and so
  // does the modified flag.
  t_dialog_answers::get().push_answer(wxID_YES);
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  click(window().new_parts_button);
  EXPECT_EQ(parts_texts().size(), 1u);
  EXPECT_TRUE(window().parts_grid->modified);

  // No discards the parts without saving, and New empties the grid.
  t_dialog_answers::get().push_answer(wxID_NO);
  click(window().new_parts_button);
  EXPECT_TRUE(parts_texts().empty());
  EXPECT_FALSE(window().parts_grid->modified);
}

TEST_F(MainWindowFiles, ClearOfTheStockEmptiesTheGridAndDropsTheResults) {
  // Start fills the results grid, so the later checks can tell whether Clear dropped them.
  click(window().start_button);
  ASSERT_GT(window().results_grid->GetNumberRows(), 0);
  t_dialog_answers::get().clear();
  click(window().clear_stock_button);  // unanswered: No
  EXPECT_GT(window().results_grid->GetNumberRows(), 0);

  t_dialog_answers::get().push_answer(wxID_YES);
  click(window().clear_stock_button);
  // The same question is shown as before; only the Yes answer empties the grid.
  EXPECT_EQ(boxes().back(), "info|Do you want to delete the data?");
  t_stock stock;
  window().stock_grid->to_stock_list(stock);
  EXPECT_EQ(stock.count, 0);
  EXPECT_EQ(window().results_grid->GetNumberRows(), 0);
  // With no results left, Save results is disabled.
  EXPECT_FALSE(window().save_results_button->IsEnabled());
}

TEST_F(MainWindowFiles, AFailedStockSaveIsReportedAndKeepsTheOldFile) {
  // A first save that succeeds makes the file exist, so the failed save can be checked against its
  // bytes.
  ASSERT_TRUE(window().save_stock());
  const std::string stock_path = path_in(root(), "stock.xml");
  const std::string saved = read_file_bytes(stock_path);
  ASSERT_FALSE(saved.empty());

  type_stock({{"1000", "1", "Steel", "S"}});
  bool result = true;
  {
    t_write_limit limit(16);
    result = window().save_stock();
  }
  EXPECT_FALSE(result);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Error|Cannot save the file\n" + stock_path});
  // The failed save leaves the earlier file whole rather than truncated.
  EXPECT_EQ(read_file_bytes(stock_path), saved);
}

TEST_F(MainWindowFiles, TheStockSaveOfTheWindowPassesTheFailedSaveMatrix) {
  type_stock({{"1000", "1", "Steel", "S"}});
  const t_file_names names = the_file_names;
  // The names are changed only for the matrix runs and restored afterwards from the copy.
  the_file_names.backup_folder.clear();
  // Each matrix check passes a path. The writer points the stock file name at it and reports
  // whether save_stock succeeded.
  const t_matrix_writer writer{"stock at close", [](const char* p) {
                                 the_file_names.stock_file_name = wxString::FromUTF8(p);
                                 return window().save_stock();
                               }};
  failed_save_matrix::file_size_limit_keeps_the_old_file(writer);
  // The result says whether folder rights were honoured. The skip comes only after every check has
  // run and the names are restored.
  const bool rights_hold = failed_save_matrix::read_only_folder_keeps_the_old_file(writer);
  failed_save_matrix::a_folder_in_the_place_of_the_file_is_left_alone(writer);
  failed_save_matrix::a_link_stays_a_link_and_its_file_is_written(writer);
  failed_save_matrix::a_replaced_file_keeps_mode_0600(writer);
  the_file_names = names;
  if (!rights_hold) GTEST_SKIP() << "root ignores folder rights here";
}

// ---- printouts

struct t_printed {
  wxString title;
  // The highest page number that GetPageInfo reports after OnPreparePrinting.
  int pages = 0;
  std::vector<std::string> first_page_texts;  // in drawing order
};

// One shared record, reset on each render, so it holds only the latest print job.
t_printed& printed() {
  static t_printed job;
  return job;
}

// The fake page's size in device pixels, on both the memory DC and the SVG DC.
const int kPageWidth = 800;
const int kPageHeight = 1000;

// The print seam for tests: the page count on a memory DC, then page 1 on an SVG DC,
// which keeps every text as drawn.
wxPrinterError render_instead_of_printing(wxWindow*, wxPrintout& printout) {
  // The first pass only lays out the pages and counts them; the second draws page 1 into an SVG.
  // Setting the printer PPI equal to the screen PPI gives one device pixel per screen pixel, which
  // expected_pages assumes.
  t_printed& job = printed();
  job = t_printed();
  job.title = printout.GetTitle();
  int min = 0, max = 0, from = 0, to = 0;
  {
    wxBitmap page(kPageWidth, kPageHeight);
    wxMemoryDC dc(page);
    printout.SetDC(&dc);
    printout.SetPPIScreen(dc.GetPPI());
    printout.SetPPIPrinter(dc.GetPPI());
    printout.OnPreparePrinting();
    printout.GetPageInfo(&min, &max, &from, &to);
    // Detached before the DC's scope ends, so the printout is never left pointing at a destroyed
    // DC.
    printout.SetDC(nullptr);
  }
  job.pages = max;
  t_temp_dir dir;
  const std::string svg = dir.file("page1.svg");
  {
    wxSVGFileDC dc(svg, kPageWidth, kPageHeight, 96);
    printout.SetDC(&dc);
    printout.SetPPIScreen(dc.GetPPI());
    printout.SetPPIPrinter(dc.GetPPI());
    printout.GetPageInfo(&min, &max, &from, &to);
    EXPECT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
  }
  const std::string text = read_file_bytes(svg);
  // Captures the content of each text element. Any XML escapes in it stay as written in the file.
  const std::regex element("<text[^>]*>([^<]*)</text>");
  for (std::sregex_iterator it(text.begin(), text.end(), element), end; it != end; ++it)
    job.first_page_texts.push_back((*it)[1].str());
  // The print command is told the job succeeded, as if it had been printed.
  return wxPRINTER_NO_ERROR;
}

// Pages as the printout breaks them at one device pixel per screen pixel.
int expected_pages(wxGrid* grid, int last_row) {
  // The margin is 1% of the height: 1000 / 100 = 10, so the usable limit is 1000 - 2 * 10 = 980.
  const double margin = kPageHeight / 100.0;
  const double limit = kPageHeight - 2 * margin;
  const int start = grid->GetColLabelSize();
  int pages = 1;
  int y = start;
  for (int row = 0; row <= last_row; row++) {
    const int height = grid->GetRowSize(row);
    // A row that would cross the limit starts a new page, which again begins below the column
    // labels. The first row on a page is always placed. For example, with 30-pixel labels and
    // 25-pixel rows, rows fit while 30 + 25n + 25 <= 980, giving 38 rows a page, so 200 rows take
    // 6 pages.
    if (y != start && y + height > limit) {
      pages++;
      y = start;
    }
    y += height;
  }
  return pages;
}

class GridPrintouts : public MainWindowFiles {
 protected:
  t_print_function before = nullptr;
  // The rendering seam replaces the printer for this fixture only, and the one it replaced comes
  // back in TearDown.
  void SetUp() override {
    MainWindowFiles::SetUp();
    before = set_print_function(render_instead_of_printing);
  }
  void TearDown() override {
    set_print_function(before);
    MainWindowFiles::TearDown();
  }
};

TEST_F(GridPrintouts, TwoHundredPartsPrintOnTheirPagesUnderTheGridsTitle) {
  std::vector<std::vector<std::string>> texts;
  // Lengths 1001 to 1200, quantities cycling 1 to 7, and labels P0 to P199.
  for (int i = 0; i < 200; i++)
    texts.push_back(
        {std::to_string(1001 + i), std::to_string(1 + i % 7), "Steel", "P" + std::to_string(i)});
  // These pointers point into texts, which must outlive type_parts.
  std::vector<std::vector<const char*>> rows;
  for (const auto& row : texts)
    rows.push_back({row[0].c_str(), row[1].c_str(), row[2].c_str(), row[3].c_str()});
  type_parts(rows);

  click(window().print_parts_button);
  EXPECT_EQ(printed().title, "PIECES");
  EXPECT_GT(printed().pages, 1);
  // The count is compared with the grid's real row and label sizes, not with a fixed number.
  EXPECT_EQ(printed().pages, expected_pages(window().parts_grid, 199));

  // Page 1: the column labels, then row 1 with its texts.
  const std::vector<std::string>& page = printed().first_page_texts;
  const auto first_row = std::find(page.begin(), page.end(), "1001");
  ASSERT_NE(first_row, page.end());
  ASSERT_GE(std::distance(page.begin(), first_row), 1);
  // The row label "1" comes just before "1001". The "1" after it is the quantity, 1 + 0 % 7.
  EXPECT_EQ(*(first_row - 1), "1") << "the row label comes before the row's cells";
  ASSERT_GE(std::distance(first_row, page.end()), 4);
  EXPECT_EQ(*(first_row + 1), "1");
  EXPECT_EQ(*(first_row + 2), "Steel");
  EXPECT_EQ(*(first_row + 3), "P0");
  // The "Length" column label must appear before the first row's cells.
  EXPECT_NE(std::find(page.begin(), page.begin() + (first_row - page.begin()), "Length"),
            page.end());
  EXPECT_EQ(std::find(page.begin(), page.end(), "P199"), page.end())
      << "the last row is on a later page";
}

TEST_F(GridPrintouts, TheStockPrintsUnderItsTitle) {
  type_stock({{"6000", "2", "Steel", "S"}});
  click(window().print_stock_button);
  EXPECT_EQ(printed().title, "STOCK");
  EXPECT_EQ(printed().pages, 1);
  EXPECT_NE(std::find(printed().first_page_texts.begin(), printed().first_page_texts.end(), "6000"),
            printed().first_page_texts.end());
}
}  // namespace

namespace {
TEST_F(MainWindowFiles, APartsCsvWithAValueTheGridRefusesIsRefusedWhole) {
  struct t_case {
    const char* what;
    std::string bytes;
    std::string where;  // the last line of the box
  };
  // A sound line, so most cases fail on row 2 and show that rows already read do not reach the
  // grid.
  const std::string good = "1000;2;0;Steel;A;90.000000;90.000000;;\n";
  const t_case cases[] = {
      {"decimal comma", good + "12,5;1;0;Steel;B;90;90;;\n", "row 2, Length: 12,5"},
      {"exponent", good + "1e30;1;0;Steel;B;90;90;;\n", "row 2, Length: 1e30"},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\x01\x02;\xff\xfe;\n"), "row 1, Length: \x89PNG"},
      {"empty length", good + ";3;0;Steel;B;90;90;;\n", "row 2, Length: "},
      {"empty quantity", good + "1200;;0;Steel;B;90;90;;\n", "row 2, Quantity: "},
      {"quantity not whole", good + "1200;2.5;0;Steel;B;90;90;;\n", "row 2, Quantity: 2.5"},
      {"too few fields", good + "1200;\n", "row 2, Quantity: "},
      {"angle not a number", good + "1200;1;0;Steel;B;ninety;90;;\n", "row 2, Angle: ninety"},
      {"a 50 MB line", good + std::string(50 * 1024 * 1024, '7') + ";1;\n",
       "row 2: " + std::string(40, '7') + "..."},
      {"a character at the cut", good + std::string(39, '7') + "Ø;1;0;Steel;B;90;90;;\n",
       "row 2, Length: " + std::string(39, '7') + "Ø"},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.what);
    type_parts({{"2940", "3", "Steel", "A"}});
    window().parts_grid->modified = false;
    the_file_names.parts_file_name.clear();
    const auto typed = parts_texts();
    const std::string path = path_in(home.path(), "damaged.csv");
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    t_dialog_answers::get().clear();
    EXPECT_FALSE(window().load_parts_file(wx_path(path)));
    ASSERT_EQ(boxes().size(), 1u);
    const std::string expected = "Error|Error loading file.\n" + path + "\n" + c.where;
    // Only the prefix is compared, because how the undecodable bytes show after "Length: " is left
    // open.
    if (std::string(c.what) == "garbage")
      EXPECT_EQ(boxes()[0].rfind("Error|Error loading file.\n" + path + "\nrow 1, Length: ", 0), 0u)
          << boxes()[0];
    else
      EXPECT_EQ(boxes()[0], expected);
    EXPECT_EQ(parts_texts(), typed);
    EXPECT_TRUE(the_file_names.parts_file_name.empty());
  }

  // The same file without the damaged line loads.
  const std::string path = path_in(home.path(), "sound.csv");
  // With the bad line removed, the same good line loads, so the refusals above came from the bad
  // lines alone.
  ASSERT_TRUE(write_file_bytes(path, good + "1200;1;0;Oak;B;90;90;;\n"));
  t_dialog_answers::get().clear();
  EXPECT_TRUE(window().load_parts_file(wx_path(path)));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(parts_texts(), (std::vector<std::vector<std::string>>{{"1000", "2", "Steel", "A"},
                                                                  {"1200", "1", "Oak", "B"}}));
}
}  // namespace

namespace {
// Cell texts that do not read as the number they look like: written, they would become
// 1, 0, 5 and 12.
struct t_unreadable_cell {
  const char* text;
  // Chooses which column receives the text.
  bool quantity;  // else the length
};
const t_unreadable_cell kUnreadableCells[] = {
    {"1x0", false}, {"abc", false}, {"5x", true}, {"12x5", false}};

// Lists files recursively and sorted. A missing folder gives an empty list.
std::vector<std::string> all_files_in(const std::string& folder) {
  wxArrayString found;
  if (wxDirExists(wx_path(folder))) wxDir::GetAllFiles(wx_path(folder), &found);
  std::vector<std::string> names;
  for (const wxString& name : found) names.push_back(name.utf8_str().data());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(MainWindowFiles, NoPartsSaveWritesACellThatDoesNotRead) {
  struct t_command {
    const char* what;
    std::vector<int> answers;  // the save question's, the file dialog's
    std::function<void()> run;
  };
  const std::string current = path_in(home.path(), "current.xml");
  const std::string chosen = path_in(home.path(), "chosen.xml");
  // The OK answers for the file dialog stay unused when the unreadable cell stops the save before
  // any name is asked.
  const t_command commands[] = {
      {"Save",
       {},
       [&] {
         the_file_names.parts_file_name = wx_path(current);
         click(window().save_parts_button);
       }},
      {"Save as", {wxID_OK}, [&] { click(window().save_parts_as_button); }},
      {"New, Yes to the question", {wxID_YES, wxID_OK}, [&] { click(window().new_parts_button); }},
      {"Load, Yes to the question",
       {wxID_YES, wxID_OK},
       [&] { click(window().load_parts_button); }},
      {"closing, Yes to the question", {wxID_YES, wxID_OK}, [&] { EXPECT_FALSE(close_program()); }},
  };
  // Any write to the current file would replace "kept".
  ASSERT_TRUE(write_file_bytes(current, "kept"));
  for (const t_unreadable_cell& cell : kUnreadableCells) {
    for (const t_command& command : commands) {
      SCOPED_TRACE(std::string(cell.text) + ", " + command.what);
      type_parts({{"2940", "3", "Steel", "A"}, {"1000", "2", "Oak", "B"}});
      t_parts_grid* grid = window().parts_grid;
      const int column = cell.quantity ? grid->columns().Quantity : grid->columns().Length;
      grid->SetCellValue(1, column, wxString::FromUTF8(cell.text));
      // Cleared so that the selection checks below can only pass if the program selected the bad
      // cell itself.
      grid->ClearSelection();
      grid->modified = true;
      the_file_names.parts_file_name.clear();
      const auto typed = parts_texts();
      t_dialog_answers::get().clear();
      shown_file_dialogs().clear();
      for (int answer : command.answers) t_dialog_answers::get().push_answer(answer);
      next_file_paths().clear();
      next_file_paths().push_back(wx_path(chosen));
      command.run();

      ASSERT_NE(the_main_window, nullptr);
      // The box names the grid's title, the column and the text exactly as typed.
      const std::string box = std::string("Message|Invalid number: PIECES| ") +
                              (cell.quantity ? "Quantity: " : "Length: ") + cell.text;
      ASSERT_FALSE(boxes().empty());
      EXPECT_EQ(boxes().back(), box);
      EXPECT_TRUE(shown_file_dialogs().empty()) << "a name was asked for a save that cannot be";
      EXPECT_EQ(read_file_bytes(current), "kept");
      EXPECT_FALSE(wxFileExists(wx_path(chosen)));
      EXPECT_EQ(parts_texts(), typed);
      EXPECT_TRUE(grid->modified);
      EXPECT_TRUE(grid->IsInSelection(1, column));
      // Only the unreadable cell is selected, not the same column in the good row.
      EXPECT_FALSE(grid->IsInSelection(0, column));
    }
  }
}

TEST_F(MainWindowFiles, AStockCellThatDoesNotReadKeepsTheWindowOpenAndTheStockFile) {
  const std::string stock_path = path_in(root(), "stock.xml");
  const std::string backups = path_in(root(), "backup");
  for (const t_unreadable_cell& cell : kUnreadableCells) {
    SCOPED_TRACE(cell.text);
    type_stock({{"6000", "5", "Steel", "S"}, {"4000", "2", "Steel", "T"}});
    ASSERT_TRUE(window().save_stock());
    const std::string saved = read_file_bytes(stock_path);
    // Emptied each round, so the check below sees only backups made by this close.
    for (const std::string& backup : all_files_in(backups)) wxRemoveFile(wx_path(backup));
    t_stock_grid* grid = window().stock_grid;
    const int column = cell.quantity ? grid->columns().Quantity : grid->columns().Length;
    grid->SetCellValue(1, column, wxString::FromUTF8(cell.text));
    grid->ClearSelection();
    // The parts question comes first; No lets the close go on to the stock.
    window().parts_grid->modified = true;
    t_dialog_answers::get().clear();
    t_dialog_answers::get().push_answer(wxID_NO);
    // No answer remains for the stock part of the close, so the close has to stop at the
    // unreadable cell.
    EXPECT_FALSE(close_program());
    ASSERT_NE(the_main_window, nullptr);
    EXPECT_TRUE(window().IsShown());
    EXPECT_EQ(boxes(), (std::vector<std::string>{"info|Do you want to save the parts?",
                                                 std::string("Message|Invalid number: STOCK| ") +
                                                     (cell.quantity ? "Quantity: " : "Length: ") +
                                                     cell.text}));
    EXPECT_TRUE(grid->IsInSelection(1, column));
    EXPECT_EQ(grid->GetCellValue(1, column), wxString::FromUTF8(cell.text));
    EXPECT_EQ(read_file_bytes(stock_path), saved);
    EXPECT_TRUE(all_files_in(backups).empty()) << "a backup copy was written";
    // Nor at Accept or any other save of the stock.
    EXPECT_FALSE(window().save_stock());
    EXPECT_EQ(read_file_bytes(stock_path), saved);
  }
  // Mended, the window closes and the stock file holds what the grid shows.
  window().stock_grid->SetCellValue(1, window().stock_grid->columns().Length, wxT("4500"));
  window().stock_grid->SetCellValue(1, window().stock_grid->columns().Quantity, wxT("2"));
  t_dialog_answers::get().clear();
  ASSERT_TRUE(close_program());
  // Restarting reads the stock file back, so the checks below show what was actually written.
  ASSERT_TRUE(restart());
  t_stock stock;
  window().stock_grid->to_stock_list(stock);
  ASSERT_EQ(stock.count, 2);
  EXPECT_EQ(stock.items[1].length.to_string(), "4500");
  EXPECT_EQ(stock.items[1].quantity, 2);
}
}  // namespace

namespace {
// Closes the next message box as Escape or its close button does, and keeps its buttons.
t_dialog_answers::t_answer close_without_answer(long* style) {
  // Stands in for Escape or the close button by returning wxID_CANCEL, and records the box's style
  // so the test can check which buttons it had.
  return [style](wxDialog* dialog) {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    EXPECT_NE(box, nullptr) << "expected a message box";
    if (box) *style = box->GetMessageDialogStyle();
    return static_cast<int>(wxID_CANCEL);
  };
}

TEST_F(MainWindowFiles, AQuestionAboutUnsavedWorkClosedWithoutAnAnswerKeepsEverything) {
  struct t_command {
    const char* what;
    std::string question;
    long buttons;
    std::function<void()> run;
  };
  const std::string project = path_in(home.path(), "project.xml");
  ASSERT_TRUE(write_file_bytes(project, "<data/>"));
  const std::string save_question = "info|Do you want to save the parts?";
  const t_command commands[] = {
      {"closing", save_question, wxYES_NO, [&] { EXPECT_FALSE(close_program()); }},
      {"New", save_question, wxYES_NO, [&] { click(window().new_parts_button); }},
      {"Load", save_question, wxYES_NO, [&] { click(window().load_parts_button); }},
      {"Clear stock", "info|Do you want to delete the data?", wxYES_NO,
       [&] { click(window().clear_stock_button); }},
      {"project Load", "Confirmation|The parts have been changed. Do you want to save them?",
       wxYES_NO | wxCANCEL,
       [&] {
         // The selector's Load and the file come before the question.
         t_dialog_answers::get().clear();
         // The selector's Load and the file dialog come before the question. The clear above drops
         // the answer queued by the loop, so the answers stay in the order they are taken.
         t_dialog_answers::get().push_answer(kProjectLoad);
         t_dialog_answers::get().push_answer(wxID_OK);
         next_file_paths().push_back(wx_path(project));
         long style = 0;
         t_dialog_answers::get().push_answer(close_without_answer(&style));
         click(window().project_button);
         // The project question has three buttons, and closing it counts as Cancel.
         EXPECT_EQ(style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
       }},
  };
  for (const t_command& command : commands) {
    SCOPED_TRACE(command.what);
    type_parts({{"2940", "3", "Steel", "A"}});
    type_stock({{"6000", "5", "Steel", "S"}});
    window().parts_grid->modified = true;
    const auto typed = parts_texts();
    t_dialog_answers::get().clear();
    shown_file_dialogs().clear();
    next_file_paths().clear();
    long style = 0;
    t_dialog_answers::get().push_answer(close_without_answer(&style));
    command.run();
    ASSERT_NE(the_main_window, nullptr) << "the window went";
    ASSERT_FALSE(boxes().empty());
    // The question must be the last box: closing it must lead to no save, error or other message.
    EXPECT_EQ(boxes().back(), command.question) << "nothing may follow the question";
    if (command.buttons == wxYES_NO) {
      // Two-button questions are checked to have no Cancel, so closing them must still give the
      // cancel result that keeps everything.
      EXPECT_EQ(style & (wxYES_NO | wxCANCEL), static_cast<long>(wxYES_NO)) << "Yes and No";
    }
    // Only the project Load shows a file dialog, the one for choosing the project before the
    // question.
    EXPECT_EQ(shown_file_dialogs().size(), command.buttons == wxYES_NO ? 0u : 1u);
    EXPECT_EQ(parts_texts(), typed);
    EXPECT_TRUE(window().parts_grid->modified);
    EXPECT_EQ(window().stock_grid->GetCellValue(0, window().stock_grid->columns().Length),
              wxT("6000"));
  }
}
}  // namespace

namespace {
TEST_F(MainWindowFiles, ANameTypedWithoutItsExtensionAsksBeforeAFileIsReplaced) {
  struct t_command {
    const char* what;
    std::vector<int> before;  // answers before the file dialog's
    // A pointer to the button member, so each command clicks a different button on the same
    // window.
    wxButton* t_main_vorn_window::*button;
  };
  const t_command commands[] = {
      {"Save as", {}, &t_main_vorn_window::save_parts_as_button},
      {"the save question at New", {wxID_YES}, &t_main_vorn_window::new_parts_button},
  };
  struct t_answer {
    const char* what;
    int id;
    bool replaced;
  };
  // Escape and the close button answer the question as wxID_CANCEL.
  const t_answer answers[] = {
      {"No", wxID_NO, false}, {"Escape", wxID_CANCEL, false}, {"Yes", wxID_YES, true}};
  // The dialog returns "job". The program adds ".xml" and finds a file that the file dialog could
  // not have warned about.
  const std::string typed = path_in(home.path(), "job");
  const std::string existing = typed + ".xml";
  const std::string question =
      "Confirm|File '" + existing + "' already exists, do you really want to overwrite it?";
  for (const t_command& command : commands) {
    for (const t_answer& answer : answers) {
      SCOPED_TRACE(std::string(command.what) + ", " + answer.what);
      ASSERT_TRUE(write_file_bytes(existing, "old"));
      type_parts({{"2940", "3", "Steel", "A"}});
      window().parts_grid->modified = true;
      the_file_names.parts_file_name.clear();
      t_dialog_answers::get().clear();
      shown_file_dialogs().clear();
      next_file_paths().clear();
      for (int id : command.before) t_dialog_answers::get().push_answer(id);
      t_dialog_answers::get().push_answer(wxID_OK);
      next_file_paths().push_back(wx_path(typed));
      // The answer to the overwrite question.
      t_dialog_answers::get().push_answer(answer.id);
      // Asked again after anything but Yes, and cancelled then.
      click(window().*command.button);
      EXPECT_NE(std::find(boxes().begin(), boxes().end(), question), boxes().end())
          << testing::PrintToString(boxes());
      if (answer.replaced) {
        // With Yes, the first name is used and no second dialog opens.
        EXPECT_EQ(shown_file_dialogs().size(), 1u);
        EXPECT_NE(read_file_bytes(existing), "old");
        EXPECT_FALSE(window().parts_grid->modified);
      } else {
        EXPECT_EQ(shown_file_dialogs().size(), 2u) << "the name is asked for again";
        EXPECT_EQ(read_file_bytes(existing), "old");
        EXPECT_TRUE(window().parts_grid->modified);
        EXPECT_TRUE(the_file_names.parts_file_name.empty());
        EXPECT_EQ(parts_texts().size(), 1u);
      }
    }
  }
  // The whole name typed: the file dialog has asked already.
  ASSERT_TRUE(write_file_bytes(existing, "old"));
  t_dialog_answers::get().clear();
  // A name typed in full gets no second overwrite question from the program.
  save_as(existing);
  EXPECT_TRUE(boxes().empty()) << testing::PrintToString(boxes());
  EXPECT_NE(read_file_bytes(existing), "old");
}
}  // namespace
