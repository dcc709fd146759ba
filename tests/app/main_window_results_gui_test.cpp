// The result commands of the main window on a real toolkit: the results CSV and results
// document of a small plan byte for byte with the names they are written under, saves
// that fail without a trace, Accept and Undo Accept with the stock file, the result
// buttons, Print results, and the Statistics command with its dialog's Print and Save.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/notebook.h>

#include <deque>
#include <regex>
#include <string>

#include "core/list.h"
#include "data/interface_layout.h"
#include "data/project_file.h"
#include "data/results_linear.h"
#include "data/stock.h"
#include "dialogs/print_seam.h"
#include "dialogs/print_statistics_options_window.h"
#include "dialogs/statistics_vorn_window.h"
#include "tests/app/program_fixture.h"
#include "tests/support/failed_save_matrix.h"
#include "tests/support/locale_guard.h"
#include "tests/support/memory_dc_printout.h"
#include "tests/support/spreadsheet_csv.h"
#include "tests/support/write_limit.h"
#include "texts/ui_texts.h"

namespace {
// Joins the two parts with a single '/' on every platform. Tests compare the result as a string
// against paths the toolkit lists, so the folder must not already end in '/'.
std::string path_in(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}
// Text passes through UTF-8 both ways, so names and headers such as "Länge" compare byte for byte
// with what the files hold.
wxString wx_path(const std::string& path) { return wxString::FromUTF8(path.c_str()); }
std::string utf8(const wxString& text) { return text.utf8_str().data(); }

// The filled rows of a grid, each row's cells joined by "|".
std::vector<std::string> filled_rows(wxGrid* grid) {
  // Rows that count as empty are left out, so the tests can compare grids of different sizes by
  // their content alone.
  std::vector<std::string> rows;
  for (int row = 0; row < grid->GetNumberRows(); row++) {
    std::string text;
    bool filled = false;
    for (int column = 0; column < grid->GetNumberCols(); column++) {
      const std::string cell = utf8(grid->GetCellValue(row, column));
      // A separator goes before every cell but the first, so empty cells keep their place. A
      // seven-column row always has six '|', as in "40|1|Steel||0|0|1".
      if (column > 0) text += "|";
      text += cell;
      // A cell holding only "1" does not make a row filled, so a row whose sole content is a
      // ticked "Use it" cell is dropped. A row with "40" in it is kept.
      filled = filled || (!cell.empty() && cell != "1");
    }
    if (filled) rows.push_back(text);
  }
  return rows;
}

// The results file dialog answered with a path and the filter the user picked.
struct t_file_choice {
  std::string path;
  // This is handed to SetFilterIndex. In these tests 0 stands for the CSV filter and 1 for the XML
  // one, as the name cases show.
  int filter;
};
// The seam takes a plain function pointer with no captures, so the answers live in a
// function-local static. SetUp clears it because it outlives every test.
std::deque<t_file_choice>& file_choices() {
  static std::deque<t_file_choice> choices;
  return choices;
}
// Every name the dialog proposed is kept, including dialogs that were cancelled, so a test can
// count how often the dialog appeared.
std::vector<std::string>& offered_names() {
  static std::vector<std::string> names;
  return names;
}
bool choose_path_and_filter(wxFileDialog& dialog, wxString& path) {
  // The name is recorded before the empty check, so a dialog cancelled for lack of an answer still
  // counts. The overwrite test relies on this to see two offers.
  offered_names().push_back(utf8(dialog.GetFilename()));
  // With no queued answer the seam returns false, which the caller takes as Cancel.
  if (file_choices().empty()) return false;
  // The filter is set on the dialog itself, because the caller reads the picked filter from it
  // after the seam returns.
  dialog.SetFilterIndex(file_choices().front().filter);
  path = wx_path(file_choices().front().path);
  file_choices().pop_front();
  return true;
}

// Printouts rendered on a memory DC instead of a printer.
struct t_printed {
  std::string title;
  int pages = 0;
  // True only when draw_on_memory_dc reports that every page was drawn.
  bool drawn = false;
};
std::vector<t_printed>& printed() {
  static std::vector<t_printed> jobs;
  return jobs;
}
// This stands in for the printer. Each call records one job and always reports no error, so tests
// check only what was rendered.
wxPrinterError render_on_memory_dc(wxWindow*, wxPrintout& printout) {
  const t_memory_dc_pages drawn = draw_on_memory_dc(printout);
  t_printed job;
  job.title = utf8(drawn.title);
  job.pages = drawn.pages;
  job.drawn = drawn.every_page_drawn;
  printed().push_back(job);
  return wxPRINTER_NO_ERROR;
}

// A small plan whose optimum is forced: six 2940 need three 6000 bars, 3960 takes a 4000.
const std::vector<std::vector<const char*>> kPlanParts = {{"2940", "6", "Steel", "A;1"},
                                                          {"3960", "1", "Steel", "B"}};
// A 6000 bar takes two 2940 (5880, waste 120), and 3960 fits a 4000 (waste 40). These are the
// waste values the expected CSV lines hold.
const std::vector<std::vector<const char*>> kPlanStock = {{"6000", "5", "Steel", "S"},
                                                          {"4000", "2", "Steel", "T"}};

class MainWindowResults : public ProgramTest {
 protected:
  // The seams found before SetUp are kept so TearDown can put them back.
  t_file_dialog_function seam_before = nullptr;
  t_print_function print_before = nullptr;

  void SetUp() override {
    ProgramTest::SetUp();
    // The window must be up before the seams are swapped and the shared queues cleared.
    ASSERT_TRUE(start());
    seam_before = set_file_dialog_function(choose_path_and_filter);
    print_before = set_print_function(render_on_memory_dc);
    // These statics survive from one test to the next, so each is emptied here.
    file_choices().clear();
    offered_names().clear();
    printed().clear();
    t_dialog_answers::get().clear();
  }
  void TearDown() override {
    // The seams are restored in the reverse order of SetUp.
    set_print_function(print_before);
    set_file_dialog_function(seam_before);
    // This undoes catalogue texts a test overwrote, such as the translated header.
    fill_ui_texts_english();
    ProgramTest::TearDown();
  }

  // The display flags are set before the run because the cuts text in the grid and CSV is
  // formatted from them.
  void run_plan(bool group, bool labels) {
    t_display_options_1d& flags = the_interface_file.interface_settings.show_info_1d;
    flags.group_identical_parts_1d = group;
    flags.show_part_label_1d = labels;
    type_parts(kPlanParts);
    type_stock(kPlanStock);
    click(window().start_button);
    // The forced optimum gives two distinct layouts, one 4000 bar and three identical 6000 bars,
    // so there are two result bars.
    ASSERT_EQ(the_project->bars->count, 2);
  }

  // The answer is queued before the click, and the seam consumes it when the save dialog opens.
  void save_results_as(const std::string& path, int filter) {
    file_choices().push_back({path, filter});
    click(window().save_results_button);
  }

  // Accept is checked apart from the others because after Undo Accept it is disabled while the
  // other three stay enabled.
  static void expect_result_buttons(bool accept, bool others) {
    EXPECT_EQ(window().accept_button->IsEnabled(), accept);
    EXPECT_EQ(window().save_results_button->IsEnabled(), others);
    EXPECT_EQ(window().print_results_button->IsEnabled(), others);
    EXPECT_EQ(window().statistics_button->IsEnabled(), others);
  }
};

TEST_F(MainWindowResults, ResultsCsvOfASmallPlanByteForByte) {
  struct t_case {
    bool group;
    bool labels;
    const char* csv;
  };
  // The bars in the order of the project's list (the engine's); a Cuts text holding the
  // ';' of a label is quoted, every other line is written as it is.
  const t_case cases[] = {
      {true, false,
       "Length;Material;Quantity;Waste;Cuts\n"
       "4000;Steel;1;40;3960\n"
       "6000;Steel;3;120;2 x 2940\n"},
      {false, false,
       "Length;Material;Quantity;Waste;Cuts\n"
       "4000;Steel;1;40;3960\n"
       "6000;Steel;3;120;2940+2940\n"},
      {true, true,
       "Length;Material;Quantity;Waste;Cuts\n"
       "4000;Steel;1;40;(3960 B)\n"
       "6000;Steel;3;120;\"2 x (2940 A;1)\"\n"},
  };
  // Each case re-runs the plan with its own flags, so every CSV comes from a fresh result.
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.csv);
    run_plan(c.group, c.labels);
    const std::string path = path_in(home.path(), "plan.csv");
    // Filter 0 together with the ".csv" name writes the CSV.
    save_results_as(path, 0);
    EXPECT_EQ(read_file_bytes(path), c.csv);
    // A successful save shows no message box.
    EXPECT_TRUE(boxes().empty());
  }
  ASSERT_FALSE(offered_names().empty());
  // The default name proposed by the dialog is checked by its digit pattern only, not by its
  // values.
  EXPECT_TRUE(std::regex_match(offered_names().back(),
                               std::regex("Results_\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}")))
      << offered_names().back();
}

TEST_F(MainWindowResults, TheHeaderLineTakesTheCatalogueTextsAndSizesTheLocale) {
  run_plan(true, false);
  // A translated catalogue, as a language filler would leave it.
  std::snprintf(txt_length, sizeof txt_length, "%s", "Länge");
  // The catalogue entries are character arrays written in place. snprintf is bounded by each
  // array's size.
  std::snprintf(txt_cuts, sizeof txt_cuts, "%s", "Schnitte");
  const std::string path = path_in(home.path(), "plan.csv");
  save_results_as(path, 0);
  EXPECT_EQ(read_file_bytes(path),
            "Länge;Material;Quantity;Waste;Schnitte\n"
            "4000;Steel;1;40;3960\n"
            "6000;Steel;3;120;2 x 2940\n");
  // English is restored before the next save, so the second file's header is back to "Length" and
  // "Cuts".
  fill_ui_texts_english();

  // Decimal sizes follow the numeric locale in force when the file is written.
  type_parts({{"2940.25", "2", "Steel", "A"}});
  type_stock({{"6000", "1", "Steel", "S"}});
  click(window().start_button);
  // One bar takes two 2940.25 (5880.5) from 6000, leaving 119.5. Under the comma locale this is
  // written "119,5".
  ASSERT_EQ(the_project->bars->count, 1);
  {
    // The guard restores the previous locale at the end of the block, and the save inside the
    // block uses the comma.
    t_numeric_locale_guard comma(kDecimalCommaLocale);
    // If the comma locale is not available, the test stops here rather than comparing against the
    // wrong separator.
    ASSERT_TRUE(comma.ok());
    save_results_as(path, 0);
  }
  EXPECT_EQ(read_file_bytes(path),
            "Length;Material;Quantity;Waste;Cuts\n"
            "6000;Steel;1;119,5;2 x 2940,25\n");
}

// Materials and labels as shops type them: a ";", double quotes, a line break. A
// spreadsheet reads every line as exactly the header's five columns, with the texts as
// the grid shows them.
TEST_F(MainWindowResults, TextsWithSeparatorsQuotesAndLineBreaksKeepTheirColumns) {
  // The flags are set here directly because run_plan would type its own parts.
  t_display_options_1d& flags = the_interface_file.interface_settings.show_info_1d;
  flags.group_identical_parts_1d = false;
  flags.show_part_label_1d = true;
  type_parts({{"1000", "1", "Rohr; 20", "links; oben"},
              {"1200", "1", "Rohr; 20", "Zoll \"x\""},
              {"1500", "2", "Alu \"6060\"", "a\nb"},
              {"900", "1", "Steel", "plain"}});
  type_stock({{"3000", "2", "Rohr; 20", "S"},
              {"3500", "1", "Alu \"6060\"", "T"},
              {"1000", "1", "Steel", "U"}});
  click(window().start_button);
  // Each material fits on one stock bar: 1000+1200 in 3000, 2×1500 in 3500, and 900 in 1000 (waste
  // 100). That makes three bars.
  ASSERT_EQ(the_project->bars->count, 3);
  const std::string path = path_in(home.path(), "plan.csv");
  save_results_as(path, 0);

  // The expected rows come from the project's bars, formatted ungrouped with labels to match the
  // flags above.
  t_csv_rows expected = {{"Length", "Material", "Quantity", "Waste", "Cuts"}};
  for (const t_list_node* node = the_project->bars->head; node; node = node->next) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    expected.push_back({bar.length.to_string().c_str(), bar.material.c_str(),
                        std::to_string(bar.quantity), bar.waste.to_string().c_str(),
                        bar.cutting_pattern_text(false, true).c_str()});
  }
  t_csv_rows read;
  // The file is parsed with spreadsheet quoting rules. On failure the raw bytes are printed.
  ASSERT_TRUE(read_as_spreadsheet(path, read)) << read_file_bytes(path);
  EXPECT_EQ(read, expected) << read_file_bytes(path);
  // The plain material's line is written as before, without quotes.
  const std::string bytes = read_file_bytes(path);
  // A text without separators, quotes or breaks is written bare.
  EXPECT_NE(bytes.find("\n1000;Steel;1;100;(900 plain)\n"), std::string::npos) << bytes;
}

TEST_F(MainWindowResults, TheNameAndFilterDecideTheFormat) {
  struct t_case {
    const char* chosen;
    int filter;
    const char* written;
    bool csv;
  };
  // A name ending in ".csv" is written as CSV whatever the filter. A bare name gets the filter's
  // extension. Any other ending is kept and written as the XML document.
  const t_case cases[] = {
      {"plan", 0, "plan.csv", true},      {"plan", 1, "plan.xml", false},
      {"plan.csv", 1, "plan.csv", true},  {"plan.CSV", 0, "plan.CSV", false},
      {"plan.txt", 0, "plan.txt", false}, {"plan.xml", 0, "plan.xml", false},
  };
  run_plan(true, false);
  // The XML is compared byte for byte with this fixture, so any change to the writer's output
  // shows up here.
  const std::string document =
      read_file_bytes(std::string(TARNWELL_TEST_DIR) + "/fixtures/results_small_plan.xml");
  ASSERT_FALSE(document.empty());
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // A new folder per case means the listing below sees only this save.
    t_temp_dir dir;
    save_results_as(path_in(dir.path(), c.chosen), c.filter);
    wxArrayString files;
    wxDir::GetAllFiles(wx_path(dir.path()), &files);
    // Exactly one file means no temporary file or second name was left behind.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(utf8(files[0]), path_in(dir.path(), c.written));
    const std::string bytes = read_file_bytes(path_in(dir.path(), c.written));
    if (c.csv)
      EXPECT_EQ(bytes.rfind("Length;Material;Quantity;Waste;Cuts\n", 0), 0u) << bytes;
    else
      EXPECT_EQ(bytes, document);
  }
  // Cancel writes nothing.
  click(window().save_results_button);
  // The queue is empty now, so the dialog acts as cancelled and nothing is reported.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(MainWindowResults, ANameTypedWithoutItsExtensionAsksBeforeAFileIsReplaced) {
  struct t_case {
    const char* what;
    int filter;
    const char* added;
    int answer;  // to the question; Escape and the close button give wxID_CANCEL
    bool replaced;
  };
  const t_case cases[] = {
      {"CSV, No", 0, ".csv", wxID_NO, false},
      {"CSV, Escape", 0, ".csv", wxID_CANCEL, false},
      {"CSV, Yes", 0, ".csv", wxID_YES, true},
      {"XML, No", 1, ".xml", wxID_NO, false},
      {"XML, Escape", 1, ".xml", wxID_CANCEL, false},
      {"XML, Yes", 1, ".xml", wxID_YES, true},
  };
  run_plan(true, false);
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.what);
    t_temp_dir dir;
    const std::string typed = path_in(dir.path(), "plan");
    // The file that exists carries the extension the filter will add, so the question comes only
    // after the typed name is completed.
    const std::string existing = typed + c.added;
    ASSERT_TRUE(write_file_bytes(existing, "old"));
    t_dialog_answers::get().clear();
    offered_names().clear();
    // Only one answer is queued. After No or Escape the dialog opens again, finds no choice, and
    // cancels.
    t_dialog_answers::get().push_answer(c.answer);
    // Asked again after anything but Yes, and cancelled then.
    save_results_as(typed, c.filter);
    // Exactly one question appears in every case, because the second dialog is cancelled before
    // any question.
    EXPECT_EQ(boxes(), std::vector<std::string>{"Confirm|File '" + existing +
                                                "' already exists, do you really want to "
                                                "overwrite it?"});
    // Yes saves after one dialog. Any other answer leads to a second dialog.
    EXPECT_EQ(offered_names().size(), c.replaced ? 1u : 2u);
    if (c.replaced) {
      EXPECT_NE(read_file_bytes(existing), "old");
    } else {
      EXPECT_EQ(read_file_bytes(existing), "old");
    }
    // The name as typed, without its extension, is never written.
    EXPECT_FALSE(wxFileExists(wx_path(typed)));
  }
}

TEST_F(MainWindowResults, AFailedSaveIsReportedAndLeavesTheOldFile) {
  run_plan(true, false);
  // The same filter is used for both names, so the format follows the extension.
  for (const char* name : {"plan.csv", "plan.xml"}) {
    SCOPED_TRACE(name);
    t_dialog_answers::get().clear();
    const std::string path = path_in(home.path(), name);
    ASSERT_TRUE(write_file_bytes(path, "old"));
    {
      // The limit is in force only inside this block, so the cleanup below writes normally.
      t_write_limit limit(16);
      save_results_as(path, 0);
    }
    EXPECT_EQ(boxes(), std::vector<std::string>{"Info|Cannot save the file"});
    EXPECT_EQ(read_file_bytes(path), "old");
    wxArrayString files;
    // The "plan*" pattern catches the target and any sibling a failed save might leave.
    wxDir::GetAllFiles(wx_path(home.path()), &files, wxT("plan*"), wxDIR_FILES);
    EXPECT_EQ(files.size(), 1u) << "no temporary file is left beside it";
    // The file is removed so the next name starts from an empty folder and the count stays one.
    ASSERT_TRUE(wxRemoveFile(wx_path(path)));
  }
  // A folder that does not exist.
  t_dialog_answers::get().clear();
  // The missing folder gives the same report as a refused write.
  save_results_as(path_in(home.path(), "missing/plan.csv"), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Info|Cannot save the file"});
}

TEST_F(MainWindowResults, BothResultWritersPassTheFailedSaveMatrix) {
  run_plan(true, false);
  const t_matrix_writer writers[] = {
      {"results CSV",
       [](const char* p) { return write_results_csv(p, *the_project->bars, true, false); }},
      {"results document",
       [](const char* p) {
         // Only the bars are passed and every other section is null, which makes this the results
         // document.
         return write_project_xml(p, nullptr, nullptr, nullptr, nullptr, the_project->bars, nullptr,
                                  nullptr, nullptr, nullptr);
       }},
  };
  // When every_case returns false, the test is skipped with that reason instead of failing.
  if (!failed_save_matrix::every_case(writers)) GTEST_SKIP() << "root ignores folder rights here";
}

TEST_F(MainWindowResults, AcceptThenUndoAcceptOnAPlan) {
  run_plan(true, false);
  expect_result_buttons(true, true);
  // Grids and lists are copied before Accept so that Undo Accept can be compared against them.
  const std::vector<std::string> parts_before = filled_rows(window().parts_grid);
  const std::vector<std::string> stock_before = filled_rows(window().stock_grid);
  t_parts parts_list_before;
  parts_list_before.assign(*the_project->parts);
  t_stock stock_list_before;
  stock_list_before.assign(*the_project->stock);
  // The flag is cleared so the checks below show that Accept leaves it alone and Undo Accept sets
  // it.
  window().parts_grid->modified = false;

  click(window().accept_button);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(the_drawing_view.result_state, kResultsAccepted);
  EXPECT_EQ(window().accept_button->GetLabel(), wxT("Undo Accept\n"));
  expect_result_buttons(true, true);
  EXPECT_FALSE(window().parts_grid->modified) << "Accept leaves the modified flag";
  // Every part was cut; three 6000 and one 4000 were used; the wastes came back as stock.
  EXPECT_TRUE(filled_rows(window().parts_grid).empty());
  // 6000×5 less three used leaves 2 and 4000×2 less one leaves 1. The wastes come back as stock:
  // 40 once and 120 three times.
  EXPECT_EQ(filled_rows(window().stock_grid),
            (std::vector<std::string>{"6000|2|Steel|S|0|0|1", "4000|1|Steel|T|0|0|1",
                                      "40|1|Steel||0|0|1", "120|3|Steel||0|0|1"}));
  EXPECT_EQ(window().results_grid->GetNumberRows(), 2);

  // stock.xml and a backup copy hold the stock after Accept.
  const std::string stock_file = path_in(root(), "stock.xml");
  const std::string accepted = read_file_bytes(stock_file);
  t_stock written;
  ASSERT_TRUE(written.load_file(stock_file.c_str()));
  ASSERT_EQ(written.count, 4);
  // Item 3 is the last row, the 120 waste.
  EXPECT_EQ(std::string(written.items[3].length.to_string().c_str()), "120");
  EXPECT_EQ(written.items[3].quantity, 3);
  wxArrayString backups;
  // Any backup is accepted if its bytes equal the stock file written at Accept.
  wxDir::GetAllFiles(wx_path(path_in(root(), "backup")), &backups, wxT("stock_*.xml"));
  bool backup_found = false;
  for (const wxString& backup : backups)
    backup_found = backup_found || read_file_bytes(utf8(backup)) == accepted;
  EXPECT_TRUE(backup_found);

  click(window().accept_button);
  EXPECT_EQ(the_drawing_view.result_state, kResultsNone);
  EXPECT_EQ(window().accept_button->GetLabel(), wxT("Accept\n"));
  // After Undo Accept, Accept is disabled while save, print and statistics stay enabled.
  expect_result_buttons(false, true);
  EXPECT_TRUE(window().parts_grid->modified) << "the parts are offered for saving again";
  EXPECT_EQ(filled_rows(window().parts_grid), parts_before);
  EXPECT_EQ(filled_rows(window().stock_grid), stock_before);
  ASSERT_EQ(the_project->parts->count, parts_list_before.count);
  for (int i = 0; i < parts_list_before.count; i++)
    EXPECT_TRUE(the_project->parts->items[i].equals(parts_list_before.items[i]));
  ASSERT_EQ(the_project->stock->count, stock_list_before.count);
  for (int i = 0; i < stock_list_before.count; i++) {
    EXPECT_TRUE(the_project->stock->items[i].equals(stock_list_before.items[i]));
    // Quantity is compared on its own in addition to equals.
    EXPECT_EQ(the_project->stock->items[i].quantity, stock_list_before.items[i].quantity);
  }
  EXPECT_EQ(read_file_bytes(stock_file), accepted) << "Undo Accept writes no stock file";

  // Disabled in state 0: a click does nothing.
  click(window().accept_button);
  // The click on the disabled button changes neither the state nor the stock grid.
  EXPECT_EQ(the_drawing_view.result_state, kResultsNone);
  EXPECT_EQ(filled_rows(window().stock_grid), stock_before);
}

TEST_F(MainWindowResults, AnAcceptedStockThatCannotBeWrittenIsReported) {
  run_plan(true, false);
  const std::string stock_file = path_in(root(), "stock.xml");
  // Written by another program since the window started: Accept asks first; Yes.
  ASSERT_TRUE(write_file_bytes(stock_file, "<data><stock/></data>"));
  t_dialog_answers::get().push_answer(wxID_YES);
  {
    t_write_limit limit(16);
    click(window().accept_button);
  }
  // Two boxes appear in order: the question, then the error for the failed write.
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].rfind("Confirmation|The stock file was changed by another window", 0), 0u);
  EXPECT_EQ(boxes()[1], "Error|Cannot save the file\n" + stock_file);
  EXPECT_EQ(read_file_bytes(stock_file), "<data><stock/></data>");
  // The accepted state stands even though the stock file could not be written.
  EXPECT_EQ(the_drawing_view.result_state, kResultsAccepted);
}

TEST_F(MainWindowResults, ResultButtonsAreEnabledExactlyWhenResultBarsExist) {
  run_plan(true, false);
  expect_result_buttons(true, true);
  // A run without any usable row.
  type_parts({});
  // With no parts the run produces no bars, and all four buttons go off.
  click(window().start_button);
  EXPECT_EQ(the_project->bars->count, 0);
  expect_result_buttons(false, false);
  // The handlers do nothing then, even when reached.
  wxCommandEvent event;
  // The handlers are called directly, bypassing the disabled buttons, to show that they themselves
  // do nothing.
  window().on_save_results_clicked(event);
  window().OnPrintImageClicked(event);
  window().on_statistics_clicked(event);
  EXPECT_TRUE(offered_names().empty());
  EXPECT_TRUE(printed().empty());
  EXPECT_EQ(window().statistics_window, nullptr);
}

TEST_F(MainWindowResults, PrintResultsPrintsTheResultsGrid) {
  run_plan(true, false);
  click(window().print_results_button);
  ASSERT_EQ(printed().size(), 1u);
  EXPECT_EQ(printed()[0].title, "Results");
  EXPECT_EQ(printed()[0].pages, 1);
  EXPECT_TRUE(printed()[0].drawn);
}

TEST_F(MainWindowResults, StatisticsStoresColumnWidthsOnlyAfterOk) {
  run_plan(true, false);
  t_interface_layout& layout = *the_interface_file.interface_layout;
  // widths[1] is the stored width the dialog gives to its grid's column 0, as the check inside the
  // callback shows.
  layout.DemandUtilizationColsWidth1D.widths[1] = 123;
  // Cancel runs first, so the OK round still opens with 123.
  for (int answer : {static_cast<int>(wxID_CANCEL), static_cast<int>(wxID_OK)}) {
    SCOPED_TRACE(answer);
    // The callback answers the modal statistics dialog while it is shown.
    t_dialog_answers::get().push_answer([answer](wxDialog* shown) {
      auto* dialog = dynamic_cast<t_statistics_vorn_window*>(shown);
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return static_cast<int>(wxID_CANCEL);
      EXPECT_EQ(dialog->utilized_parts_grid->GetColSize(0), 123);
      dialog->utilized_parts_grid->SetColSize(0, 150);
      return answer;
    });
    click(window().statistics_button);
    // A width changed in the dialog is stored only when the answer is OK.
    EXPECT_EQ(layout.DemandUtilizationColsWidth1D.widths[1], answer == wxID_OK ? 150 : 123);
    if (answer == wxID_CANCEL) {
      EXPECT_EQ(dialog_titles(), std::vector<std::string>{"Statistics"});
    }
  }
}

TEST_F(MainWindowResults, TheStatisticsDialogPrintsAndSavesThroughTheSeams) {
  run_plan(true, false);
  const std::string report = path_in(home.path(), "statistics.csv");
  // The statistics dialog shows for real; inside it Print, then Save with its options
  // dialog answered OK and the file chosen, then OK.
  t_dialog_answers::get().push_answer([](wxDialog*) { return static_cast<int>(wxID_NONE); });
  // CallAfter runs once the modal loop is running, which means inside the shown dialog.
  window().CallAfter([report] {
    t_statistics_vorn_window* dialog = window().statistics_window;
    ASSERT_NE(dialog, nullptr);
    // The cuts page is selected, so the printout is titled "Cuts".
    dialog->notebook->SetSelection(k_statistics_cuts);
    wxCommandEvent print(wxEVT_BUTTON, dialog->print_button->GetId());
    dialog->print_button->ProcessWindowEvent(print);
    // This answers the print options dialog that Save opens first, and the file choice that
    // follows answers the save dialog.
    t_dialog_answers::get().push_answer(wxID_OK);
    file_choices().push_back({report, 0});
    wxCommandEvent save(wxEVT_BUTTON, dialog->save_button->GetId());
    dialog->save_button->ProcessWindowEvent(save);
    // Ending the dialog returns control to the click below.
    dialog->EndModal(wxID_OK);
  });
  click(window().statistics_button);

  ASSERT_EQ(printed().size(), 1u);
  EXPECT_EQ(printed()[0].title, "Cuts");
  EXPECT_EQ(printed()[0].pages, 1);
  EXPECT_TRUE(printed()[0].drawn);
  ASSERT_EQ(offered_names().size(), 1u);
  EXPECT_EQ(offered_names()[0].rfind("Statistics_", 0), 0u) << offered_names()[0];
  const std::string bytes = read_file_bytes(report);
  // The report starts with the three-byte UTF-8 mark.
  EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "a UTF-8 report";
  EXPECT_NE(bytes.find("2 x 2940"), std::string::npos) << bytes;
  // Print shows no titled dialog, so only the statistics and options dialogs appear.
  EXPECT_EQ(dialog_titles(), (std::vector<std::string>{"Statistics", "Print Statistics Options"}));
}
}  // namespace
