// The statistics dialog on a real display: its seven pages filled from a run, the column
// widths restored and stored, the wrapping Cuts rows, a page printed on a memory DC, and
// Save with its options dialog, its file dialog and its failures.
#include "dialogs/statistics_vorn_window.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/settings.h>

#include <memory>
#include <string>
#include <vector>

#include "data/interface_layout.h"
#include "data/the_interface_file.h"
#include "dialogs/message_box.h"
#include "dialogs/print_statistics_options_window.h"
#include "dialogs/printout_grid.h"
#include "dialogs/statistics_csv_report.h"
#include "runs/project.h"
#include "tests/dialogs/statistics_fixture.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"
#include "texts/ui_texts.h"

namespace {
// One message-box call, kept so that tests can check both its text and its title.
struct t_message {
  wxString text;
  wxString title;
};
// Global because the message-box hook is a plain function pointer that carries no context; SetUp
// clears it for each test.
std::vector<t_message> g_messages;

// Stands in for the message box: records the text and title, ignores the style and answers wxOK,
// as if the user confirmed.
int record_message(const char* text_utf8, const char* title_utf8, long) {
  const wxString text = wxString::FromUTF8(text_utf8), title = wxString::FromUTF8(title_utf8);
  g_messages.push_back({text, title});
  return wxOK;
}

void no_progress() {}

// Reads a grid cell as UTF-8 so it can be compared with narrow string literals.
std::string cell(wxGrid* grid, int row, int column) {
  return grid->GetCellValue(row, column).utf8_str().data();
}

class StatisticsWindow : public testing::Test {
 protected:
  // Declared first, so the C locale is in force before the dialog exists and stays until the
  // fixture's members are destroyed; decimals therefore print with a point, as in "2.5" and
  // "8.95".
  t_numeric_locale_guard point_locale{"C"};
  t_temp_home home;
  t_interface_layout layout;
  t_project project;
  wxFrame* frame = nullptr;
  t_statistics_vorn_window* dialog = nullptr;

  void SetUp() override {
    // Answers left over from an earlier test must not answer this test's dialogs.
    t_dialog_answers::get().clear();
    g_messages.clear();
    // From here on, every message box goes to record_message instead of appearing on screen.
    set_message_box_function(record_message);
    set_language("English");
    // The dialog reads the global interface file; TearDown sets this pointer back to null because
    // the layout it points to dies with the fixture.
    the_interface_file.interface_layout = &layout;
    set_default_layout();
    set_default_columns();
    t_interface_settings& settings = the_interface_file.interface_settings;
    // The grid font uses the face of the toolkit's normal font, so that face is present on the
    // display the test runs on.
    settings.font_grid.set_name(wxNORMAL_FONT->GetFaceName().utf8_str().data());
    settings.font_grid.size = 11;
    // With grouping on and part labels off, a pattern of identical pieces reads "2 x 2940".
    settings.show_info_1d.group_identical_parts_1d = true;
    settings.show_info_1d.show_part_label_1d = false;
    // Reset to the default flags, so the Save and options tests start from known values.
    settings.print_statistics_options_1d.reset();
    frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
    // The dialog is a child of the frame; TearDown destroys only the frame.
    dialog = new t_statistics_vorn_window(frame, "Statistics", wxPoint(50, 50), wxSize(450, 340),
                                          &project);
  }
  void TearDown() override {
    // Every queued answer must have been used by a dialog, otherwise the test expected a dialog
    // that never appeared.
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u);
    t_dialog_answers::get().clear();
    set_message_box_function(nullptr);
    frame->Destroy();
    // Destroy is deferred, so events are pumped to let the deletion happen before the next test
    // builds its own frame.
    pump_events();
    the_interface_file.interface_layout = nullptr;
  }

  // What the toolkit does when the dialog appears: the show event, then idle time.
  void show() {
    // The dialog is never shown for real, so no modal loop runs; the handler receives the same
    // show event it would get on screen.
    wxShowEvent event(dialog->GetId(), true);
    event.SetEventObject(dialog);
    dialog->ProcessWindowEvent(event);
    pump_events();
  }

  // Sends the click straight to the button, then pumps events so that any work queued by the
  // handler runs before the test checks it.
  void click(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    pump_events();
  }

  // Only announces the resize: a caller must set the new width first, because the event itself
  // changes no width.
  void column_resized(wxGrid* grid, int column) {
    wxGridSizeEvent event(grid->GetId(), wxEVT_GRID_COL_SIZE, grid, column);
    grid->ProcessWindowEvent(event);
  }
};

TEST_F(StatisticsWindow, ShowingFillsTheSevenPagesFromTheRun) {
  fill_statistics_fixture(project);
  show();
  EXPECT_EQ(dialog->GetTitle(), "Statistics");
  const char* const captions[] = {
      "Utilized parts",  "Utilized bars",  "Cuts",
      "Reused waste",    "Disposed scrap", "Statistics for each type of material",
      "Other statistics"};
  ASSERT_EQ(dialog->notebook->GetPageCount(), 7u);
  for (int page = 0; page < 7; ++page) {
    EXPECT_EQ(dialog->notebook->GetPageText(page), captions[page]);
    // Each notebook page is the grid itself, the same window that page_grid returns for that
    // index.
    EXPECT_EQ(dialog->notebook->GetPage(page), dialog->page_grid(page));
  }
  EXPECT_EQ(dialog->save_button->GetLabel(), "Save");

  // Rows and columns per page for the fixture run, in notebook order; Misc always has 7 rows and 1
  // column.
  const int rows[] = {3, 3, 3, 2, 1, 2, 7};
  const int columns[] = {4, 6, 5, 3, 3, 7, 1};
  for (int page = 0; page < 7; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(dialog->page_grid(page)->GetNumberRows(), rows[page]);
    EXPECT_EQ(dialog->page_grid(page)->GetNumberCols(), columns[page]);
  }
  EXPECT_EQ(cell(dialog->utilized_parts_grid, 1, 0), "3960 1/2");
  EXPECT_EQ(cell(dialog->utilized_stock_grid, 0, 4), "2.5");
  EXPECT_EQ(cell(dialog->cuts_grid, 0, 4), "2 x 2940");
  EXPECT_EQ(dialog->cuts_grid->GetColLabelValue(3), "Waste");
  EXPECT_EQ(cell(dialog->garbage_waste_grid, 0, 0), "39 1/2");
  EXPECT_EQ(dialog->materials_grid->GetColLabelValue(1), "Total used area");
  EXPECT_EQ(cell(dialog->materials_grid, 1, 0), "Alu");

  // Misc: the totals of the Materials page, summed exactly, and the running time.
  const char* const misc[][2] = {{"Total used length", "24601"},
                                 {"All reused waste", "3359 1/2"},
                                 {"All discarded scrap", "39 1/2"},
                                 {"Size of used bars", "28000"},
                                 {"Price", "8.95"},
                                 {"Number of utilized parts", "9"},
                                 {"Running time", "0.25s"}};
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(dialog->misc_grid->GetRowLabelValue(r), misc[r][0]);
    EXPECT_EQ(cell(dialog->misc_grid, r, 0), misc[r][1]);
  }
  EXPECT_EQ(dialog->misc_grid->GetColLabelValue(0), "Value");
}

// A second show must rebuild every page from the current results and texts, not keep what the
// first show built.
TEST_F(StatisticsWindow, EveryShowingStartsFromTheCurrentResultsAndLanguage) {
  fill_statistics_fixture(project);
  show();
  project.clear_results();
  set_language("German");
  show();
  for (int page = 0; page < k_statistics_misc; ++page)
    EXPECT_EQ(dialog->page_grid(page)->GetNumberRows(), 0) << page;
  EXPECT_EQ(cell(dialog->misc_grid, 5, 0), "0");
  // Compared with the catalogue strings, so the test does not depend on the German wording.
  EXPECT_EQ(dialog->notebook->GetPageText(1), wxString::FromUTF8(txt_utilized_bars));
  EXPECT_EQ(dialog->misc_grid->GetRowLabelValue(6), wxString::FromUTF8(txt_running_time));
  EXPECT_EQ(dialog->GetTitle(), "Statistics");
  // Puts the global language back to English before TearDown runs.
  set_language("English");
}

// Here show() itself builds the pages from the run; this test does not call
// collect_linear_results.
TEST_F(StatisticsWindow, MiscTotalsAgreeWithTheLinearSampleRun) {
  project.load_sample_linear_project();
  ASSERT_EQ(project.optimize(no_progress).code, 0);
  show();
  int pieces = 0;
  int bar_rows = 0;
  for (t_list_node* node = project.bars->head; node; node = node->next, ++bar_rows) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    pieces += bar.quantity * bar.num_pieces;
    // Cuts column 1 holds how many bars use the pattern of that row, one row per node.
    EXPECT_EQ(cell(dialog->cuts_grid, bar_rows, 1), std::to_string(bar.quantity));
  }
  EXPECT_EQ(dialog->cuts_grid->GetNumberRows(), bar_rows);
  EXPECT_EQ(cell(dialog->misc_grid, 5, 0), std::to_string(pieces));
  int part_units = 0;
  for (int r = 0; r < dialog->utilized_parts_grid->GetNumberRows(); ++r)
    part_units += std::stoi(cell(dialog->utilized_parts_grid, r, 1));
  // Every piece cut from the bars appears in the quantities of the parts page.
  EXPECT_EQ(part_units, pieces);
}

TEST_F(StatisticsWindow, ColumnWidthsAreRestoredFromAndStoredIntoTheLayout) {
  // Widths[0] sets the row-label size and widths[i + 1] sets column i: so Cuts widths[5] is grid
  // column 4, and Misc widths[1] is its only column 0.
  layout.CutsColsWidth1D.widths[0] = 44;
  layout.CutsColsWidth1D.widths[5] = 321;
  layout.MiscelColsWidth1D.widths[1] = 150;
  dialog->restore_column_sizes(layout);
  EXPECT_EQ(dialog->cuts_grid->GetRowLabelSize(), 44);
  EXPECT_EQ(dialog->cuts_grid->GetColSize(4), 321);
  EXPECT_EQ(dialog->misc_grid->GetColSize(0), 150);

  // Storing goes the other way: column 2 of the reused waste grid lands in widths[3].
  dialog->reused_waste_grid->SetColSize(2, 99);
  // A width of 0 is stored as 0, not replaced by a default.
  dialog->utilized_stock_grid->SetColSize(0, 0);  // dragged shut
  dialog->store_column_sizes(layout);
  EXPECT_EQ(layout.ReusedWasteColsWidth1D.widths[3], 99);
  EXPECT_EQ(layout.InventoryUtilizationColsWidth1D.widths[1], 0);
  EXPECT_EQ(layout.CutsColsWidth1D.widths[5], 321);
  // Cuts keeps 6 entries, one row-label width and five columns; storing never resizes the array.
  EXPECT_EQ(layout.CutsColsWidth1D.count, 6);  // lengths never change
}

TEST_F(StatisticsWindow, OnlyWideningThePatternColumnRefitsTheCutsRows) {
  // One bar with nine labelled pieces; with labels shown its pattern text is long enough to wrap
  // in a narrow column.
  add_fixture_bar(project, "Steel", "", "12000", 1, "5", false, 1, 0,
                  {{"1000", "A"},
                   {"1100", "B"},
                   {"1200", "C"},
                   {"1300", "D"},
                   {"1400", "E"},
                   {"1500", "F"},
                   {"1600", "G"},
                   {"1700", "H"},
                   {"1800", "I"}});
  the_interface_file.interface_settings.show_info_1d.show_part_label_1d = true;
  project.collect_linear_results();
  // Width 60 for the pattern column, which is grid column 4, so the row must wrap onto more than
  // two default row heights.
  layout.CutsColsWidth1D.widths[5] = 60;
  show();
  // The pattern column's grid index comes from the column table, so the test follows the table
  // rather than a fixed position.
  const int pattern = the_interface_file.cuts_columns[1].Cuts;
  const int wrapped = dialog->cuts_grid->GetRowSize(0);
  EXPECT_GT(wrapped, 2 * dialog->cuts_grid->GetDefaultRowSize());

  // The pattern column is widened, but a resize event for column 0 leaves the row height as it
  // was; only the event for the pattern column refits the rows.
  dialog->cuts_grid->SetColSize(pattern, 3000);
  column_resized(dialog->cuts_grid, 0);
  EXPECT_EQ(dialog->cuts_grid->GetRowSize(0), wrapped);
  column_resized(dialog->cuts_grid, pattern);
  EXPECT_LT(dialog->cuts_grid->GetRowSize(0), wrapped);
}

TEST_F(StatisticsWindow, TheCurrentPageIsPrintedOnAMemoryDC) {
  fill_statistics_fixture(project);
  show();
  dialog->notebook->SetSelection(k_statistics_cuts);
  // The printout is made for the page selected in the notebook, here Cuts, and carries that page's
  // caption as its title.
  std::unique_ptr<t_printout_grid> printout(dialog->create_page_printout());
  ASSERT_TRUE(printout);
  EXPECT_EQ(printout->grid, dialog->cuts_grid);
  EXPECT_EQ(printout->GetTitle(), "Cuts");

  wxBitmap page(800, 1000);
  wxMemoryDC dc(page);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  printout->SetDC(&dc);
  printout->SetPPIScreen(dc.GetPPI());
  printout->OnPreparePrinting();
  int min_page = 0, max_page = 0, from = 0, to = 0;
  printout->GetPageInfo(&min_page, &max_page, &from, &to);
  // The fixture's three Cuts rows fit on a single page.
  EXPECT_EQ(max_page, 1);
  ASSERT_TRUE(printout->OnPrintPage(1));
  // The bitmap is released from the DC before it is read back as an image.
  dc.SelectObject(wxNullBitmap);

  const wxImage image = page.ConvertToImage();
  // A pixel with red below 128 counts as ink; more than 100 of them on a white page show that the
  // grid was drawn.
  int inked = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 128) ++inked;
  EXPECT_GT(inked, 100);
}

TEST_F(StatisticsWindow, PrintingAPageWithoutRowsDoesNothing) {
  show();  // no results
  dialog->notebook->SetSelection(k_statistics_cuts);
  // A page with no rows gives no printout, and the Print button then opens no dialog.
  EXPECT_EQ(dialog->create_page_printout(), nullptr);
  click(dialog->print_button);
  EXPECT_TRUE(t_dialog_answers::get().shown().empty());
}

TEST_F(StatisticsWindow, SavedReportHoldsTheGridsAsDisplayed) {
  fill_statistics_fixture(project);
  show();
  // With the title flag set, the whole report must match the stored fixture file byte for byte.
  the_interface_file.interface_settings.print_statistics_options_1d.title = true;
  const std::string path = home.path() + "/statistics.csv";
  ASSERT_TRUE(dialog->save_report(wxString::FromUTF8(path.c_str())));
  EXPECT_TRUE(g_messages.empty());
  EXPECT_EQ(read_file_bytes(path), read_file_bytes(std::string(TARNWELL_TEST_DIR) +
                                                   "/fixtures/statistics_report_all_titled.csv"));

  // A column the user dragged shut leaves the report too.
  dialog->misc_grid->SetColSize(0, 0);
  t_statistics_print_options& options =
      the_interface_file.interface_settings.print_statistics_options_1d;
  options.clear();
  options.misc = true;
  // Called directly with ';' as the separator, so it does not go through the dialog's own Save
  // path.
  ASSERT_TRUE(save_statistics_csv(*dialog, wxString::FromUTF8(path.c_str()), ';'));
  EXPECT_EQ(read_file_bytes(path),
            "\xEF\xBB\xBF#;\nTotal used length;\nAll reused waste;\nAll discarded scrap;\n"
            "Size of used bars;\nPrice;\nNumber of utilized parts;\nRunning time;\n\n");
}

TEST_F(StatisticsWindow, AReportThatCannotBeWrittenIsReportedAndLeavesNoFile) {
  fill_statistics_fixture(project);
  show();
  const std::string missing = home.path() + "/no such folder/statistics.csv";
  // A folder that does not exist: the save fails and one "Info" message says so.
  EXPECT_FALSE(dialog->save_report(wxString::FromUTF8(missing.c_str())));
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0].text, "Cannot save the file");
  EXPECT_EQ(g_messages[0].title, "Info");

  const std::string old_file = home.path() + "/old.csv";
  ASSERT_TRUE(write_file_bytes(old_file, "old report"));
  {
    // Lets only 100 bytes be written inside this block, so writing the report fails partway
    // through.
    t_write_limit limit(100);
    EXPECT_FALSE(dialog->save_report(wxString::FromUTF8(old_file.c_str())));
  }
  EXPECT_EQ(g_messages.size(), 2u);
  // After the failed save, the existing file still holds its old contents.
  EXPECT_EQ(read_file_bytes(old_file), "old report");
}

TEST_F(StatisticsWindow, OptionsDialogStoresItsEightFlagsOnlyAfterOk) {
  t_statistics_print_options& options =
      the_interface_file.interface_settings.print_statistics_options_1d;
  options.reset();
  options.edge_bands = false;

  // Cancel after unticking everything: nothing changes.
  t_dialog_answers::get().push_answer([](wxDialog* shown) {
    auto* window = dynamic_cast<t_print_statistics_options_vorn_window*>(shown);
    EXPECT_TRUE(window);
    if (window) window->utilized_parts_check->SetValue(false);
    return wxID_CANCEL;
  });
  // Cancel returns false and leaves every flag as it was, even after a box was unticked.
  EXPECT_FALSE(dialog->ask_report_options());
  EXPECT_TRUE(options.utilized_parts);

  t_dialog_answers::get().push_answer([](wxDialog* shown) {
    auto* window = static_cast<t_print_statistics_options_vorn_window*>(shown);
    // The boxes are loaded from the current flags each time the dialog opens.
    EXPECT_TRUE(window->cuts_check->GetValue());  // loaded from the flags
    EXPECT_FALSE(window->title_check->GetValue());
    window->cuts_check->SetValue(false);
    window->title_check->SetValue(true);
    return wxID_OK;
  });
  // OK copies the boxes back into the flags and returns true.
  EXPECT_TRUE(dialog->ask_report_options());
  EXPECT_FALSE(options.cuts);
  EXPECT_TRUE(options.title);
  EXPECT_TRUE(options.misc);
  // The three flags this dialog has no box for stay as they were.
  EXPECT_FALSE(options.edge_bands);
  EXPECT_TRUE(options.extra_components);
  EXPECT_TRUE(options.summary);

  // One options dialog, reused.
  ASSERT_TRUE(dialog->options_window);
  EXPECT_EQ(dialog->options_window->GetParent(), dialog);
  // A plain return code answers the dialog without touching its boxes.
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  t_print_statistics_options_vorn_window* first = dialog->options_window;
  dialog->ask_report_options();
  EXPECT_EQ(dialog->options_window, first);
}

TEST_F(StatisticsWindow, OptionsDialogShowsTheCatalogueTexts) {
  t_print_statistics_options_vorn_window window(dialog, "Print Statistics Options", wxPoint(50, 50),
                                                wxSize(450, 340));
  // set_texts replaces the construction caption with the catalogue title "Statistics" and relabels
  // the boxes from the catalogue.
  window.set_texts();
  EXPECT_EQ(window.GetTitle(), "Statistics");
  EXPECT_EQ(window.utilized_stock_check->GetLabel(), "Utilized sheets");
  EXPECT_EQ(window.garbage_waste_check->GetLabel(), "Disposed scrap");
  EXPECT_EQ(window.materials_check->GetLabel(), "Material");
  EXPECT_EQ(window.misc_check->GetLabel(), "Other statistics");
  EXPECT_EQ(window.title_check->GetLabel(), "Title");
}

TEST_F(StatisticsWindow, SaveAsksForOptionsThenForTheFileAndStopsOnCancel) {
  fill_statistics_fixture(project);
  show();
  wxString proposed;
  wxString wildcard;
  wxString message;
  // Two answers are queued in the order the dialogs appear: OK for the options, then a callback
  // that reads the file dialog and cancels it.
  t_dialog_answers::get().push_answer(wxID_OK);  // options
  t_dialog_answers::get().push_answer([&](wxDialog* shown) {
    auto* files = dynamic_cast<wxFileDialog*>(shown);
    EXPECT_TRUE(files);
    if (files) {
      proposed = files->GetFilename();
      wildcard = files->GetWildcard();
      message = files->GetMessage();
    }
    return wxID_CANCEL;
  });
  click(dialog->save_button);
  const auto& shown = t_dialog_answers::get().shown();
  // Exactly two dialogs were shown; cancelling the file dialog writes nothing and shows no
  // message.
  ASSERT_EQ(shown.size(), 2u);
  // The hook answers before the options dialog appears, so its title is still the
  // construction caption.
  EXPECT_EQ(shown[0].title, "Print Statistics Options");
  EXPECT_EQ(shown[1].class_name, "wxFileDialog");
  EXPECT_EQ(message, "Save files");
  EXPECT_TRUE(proposed.StartsWith("Statistics_")) << proposed;
  // The proposed name is "Statistics_" followed by a stamp; only its length is checked, against a
  // sample name of the same shape.
  EXPECT_EQ(proposed.length(), wxString("Statistics_2021_09_13_10_22_05").length());
  EXPECT_EQ(wildcard, "CSV files (.csv)|*.csv");
  EXPECT_TRUE(g_messages.empty());

  // Options cancelled: no file dialog at all.
  t_dialog_answers::get().clear();
  // Cancelling the options stops Save before any file dialog is shown.
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  click(dialog->save_button);
  EXPECT_EQ(t_dialog_answers::get().shown().size(), 1u);
}
}  // namespace
