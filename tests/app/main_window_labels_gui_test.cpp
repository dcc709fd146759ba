// The Labels command of the main window on a real toolkit: the empty-data box, the label
// count, settings kept only after Print or Preview, the preview's pages rendered on a
// memory DC from printouts that keep their own parts, printing through the print seam,
// the failures that go to the toolkit's log, and the toolkit's preview frame itself.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <memory>

#include "dialogs/labels_printout.h"
#include "dialogs/labels_window.h"
#include "dialogs/print_seam.h"
#include "tests/app/program_fixture.h"
#include "tests/support/memory_dc_printout.h"

namespace {
std::string utf8(const wxString& text) { return text.utf8_str().data(); }

struct t_rendered {
  std::string title;
  int pages = 0;
  bool drawn = false;
};

// Renders every page of the printout on a memory DC.
t_rendered render(wxPrintout& printout) {
  const t_memory_dc_pages drawn = draw_on_memory_dc(printout);
  t_rendered job;
  job.title = utf8(drawn.title);
  job.pages = drawn.pages;
  job.drawn = drawn.pages > 0 && drawn.every_page_drawn && !drawn.page_after_last;
  return job;
}

std::vector<t_rendered>& printed() {
  static std::vector<t_rendered> jobs;
  return jobs;
}
wxPrinterError g_print_outcome = wxPRINTER_NO_ERROR;
wxPrinterError print_on_memory_dc(wxWindow*, wxPrintout& printout) {
  printed().push_back(render(printout));
  return g_print_outcome;
}

// The preview seam for tests: it keeps the printouts it is given, as a preview frame would.
struct t_preview {
  std::unique_ptr<wxPrintout> shown;
  std::unique_ptr<wxPrintout> printed;
};
std::vector<t_preview>& previews() {
  static std::vector<t_preview> open;
  return open;
}
bool g_preview_works = true;
bool keep_preview(wxWindow*, wxPrintout* shown, wxPrintout* printed) {
  previews().push_back({std::unique_ptr<wxPrintout>(shown), std::unique_ptr<wxPrintout>(printed)});
  return g_preview_works;
}

class t_log_recorder : public wxLog {
 public:
  std::vector<std::string> messages;

 protected:
  // Errors only, as logged, without the time stamp a target adds.
  void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
    if (level == wxLOG_Error) messages.push_back(utf8(message));
  }
};

// Answers the labels dialog: checks the count it shows, sets rows and columns, ends.
t_dialog_answers::t_answer label_sheet(const char* count, int rows, int columns, int result) {
  return [=](wxDialog* shown) {
    auto* dialog = dynamic_cast<t_adhesive_labels_window*>(shown);
    EXPECT_NE(dialog, nullptr) << "expected the labels dialog";
    if (!dialog) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(utf8(dialog->count_display->GetLabel()), count);
    dialog->rows->SetValue(rows);
    dialog->columns->SetValue(columns);
    return result;
  };
}

class MainWindowLabels : public ProgramTest {
 protected:
  t_print_function print_before = nullptr;
  t_preview_function preview_before = nullptr;
  t_log_recorder log;
  wxLog* log_before = nullptr;

  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(start());
    print_before = set_print_function(print_on_memory_dc);
    preview_before = set_preview_function(keep_preview);
    log_before = wxLog::SetActiveTarget(&log);
    printed().clear();
    previews().clear();
    g_print_outcome = wxPRINTER_NO_ERROR;
    g_preview_works = true;
    the_interface_file.demand_labels = t_label_print_settings();
    t_dialog_answers::get().clear();
  }
  void TearDown() override {
    wxLog::SetActiveTarget(log_before);
    set_preview_function(preview_before);
    set_print_function(print_before);
    previews().clear();
    ProgramTest::TearDown();
  }

  // Three parts of quantities 2, 5 and 1, two of them not in use: 8 labels.
  static void type_three_parts() {
    type_parts(
        {{"2940", "2", "Steel", "A"}, {"1500", "5", "Steel", "B"}, {"12 3/16", "1", "Oak", "C"}});
    t_parts_grid* grid = window().parts_grid;
    grid->SetCellValue(0, grid->use_it_column(), wxString());
    grid->SetCellValue(2, grid->use_it_column(), wxString());
  }
};

TEST_F(MainWindowLabels, NoLabelsToPrintSayTheDataAreEmpty) {
  for (bool zero_quantity : {false, true}) {
    SCOPED_TRACE(zero_quantity);
    t_dialog_answers::get().clear();
    type_parts(zero_quantity ? std::vector<std::vector<const char*>>{{"2940", "0", "Steel", "A"}}
                             : std::vector<std::vector<const char*>>{});
    click(window().labels_button);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Info|The data are empty!"});
    EXPECT_EQ(dialog_titles().size(), 1u) << "the labels dialog is not shown";
  }
  EXPECT_EQ(window().labels_window, nullptr);
  EXPECT_TRUE(printed().empty());
  EXPECT_TRUE(previews().empty());
}

TEST_F(MainWindowLabels, CancelCountsEveryPartAndKeepsTheSettings) {
  type_three_parts();
  t_dialog_answers::get().push_answer(label_sheet("8", 2, 2, wxID_CANCEL));
  click(window().labels_button);
  EXPECT_EQ(dialog_titles(), std::vector<std::string>{"Adhesive labels"});
  EXPECT_EQ(the_interface_file.demand_labels.num_rows, 8);
  EXPECT_EQ(the_interface_file.demand_labels.num_cols, 3);
  EXPECT_TRUE(printed().empty());
  EXPECT_TRUE(previews().empty());
  // The project's parts are the grid's, "Use it" or not.
  EXPECT_EQ(the_project->parts->count, 3);
}

TEST_F(MainWindowLabels, PreviewRendersPagesOfItsOwnParts) {
  type_three_parts();
  t_dialog_answers::get().push_answer(label_sheet("8", 2, 2, kLabelsPreview));
  click(window().labels_button);
  EXPECT_EQ(the_interface_file.demand_labels.num_rows, 2);
  EXPECT_EQ(the_interface_file.demand_labels.num_cols, 2);
  ASSERT_EQ(previews().size(), 1u);
  t_preview& preview = previews()[0];
  ASSERT_TRUE(preview.shown && preview.printed);
  EXPECT_NE(preview.shown.get(), preview.printed.get());
  EXPECT_TRUE(log.messages.empty());

  // Other parts in the grid, and another Labels command that rebuilds the project's list:
  // the open preview still shows its 8 labels on two pages of 2 x 2.
  type_parts({{"100", "30", "Steel", "X"}});
  t_dialog_answers::get().push_answer(label_sheet("30", 8, 3, wxID_CANCEL));
  click(window().labels_button);
  for (wxPrintout* printout : {preview.shown.get(), preview.printed.get()}) {
    const t_rendered job = render(*printout);
    EXPECT_EQ(job.title, "Adhesive labels");
    EXPECT_EQ(job.pages, 2);
    EXPECT_TRUE(job.drawn);
    EXPECT_EQ(static_cast<t_printout_adhesive_labels*>(printout)->label_count, 8);
  }
  EXPECT_TRUE(printed().empty());
}

TEST_F(MainWindowLabels, PrintGoesThroughThePrintSeam) {
  type_three_parts();
  t_dialog_answers::get().push_answer(label_sheet("8", 8, 3, kLabelsPrint));
  click(window().labels_button);
  ASSERT_EQ(printed().size(), 1u);
  EXPECT_EQ(printed()[0].title, "Adhesive labels");
  EXPECT_EQ(printed()[0].pages, 1);
  EXPECT_TRUE(printed()[0].drawn);
  EXPECT_TRUE(previews().empty());
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(MainWindowLabels, FailuresGoToTheToolkitsLog) {
  type_three_parts();
  g_preview_works = false;
  t_dialog_answers::get().push_answer(label_sheet("8", 8, 3, kLabelsPreview));
  click(window().labels_button);
  EXPECT_EQ(log.messages, std::vector<std::string>{"Error!"});

  log.messages.clear();
  g_print_outcome = wxPRINTER_ERROR;
  t_dialog_answers::get().push_answer(label_sheet("8", 8, 3, kLabelsPrint));
  click(window().labels_button);
  EXPECT_EQ(log.messages, std::vector<std::string>{
                              "There was a problem printing. Perhaps your current printer is not "
                              "set correctly?"});

  log.messages.clear();
  g_print_outcome = wxPRINTER_CANCELLED;
  t_dialog_answers::get().push_answer(label_sheet("8", 8, 3, kLabelsPrint));
  click(window().labels_button);
  EXPECT_TRUE(log.messages.empty()) << "a cancelled print says nothing";
}

}  // namespace
