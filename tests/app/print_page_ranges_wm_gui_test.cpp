// The pages asked for in the toolkit's print dialog are the pages printed. Each printout
// of several pages is printed once with All Pages, the reference, and then with ranges
// typed into the dialog's Pages field; the PDF written must hold exactly the reference
// pages of the range, in order. A range with no page of the printout prints nothing and
// says so in a box; Cancel and Escape print nothing and say nothing.
#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/print.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/labels_window.h"
#include "dialogs/statistics_vorn_window.h"
#include "tests/app/print_dialog_driver.h"

namespace {
const char* const kNoPagesBox =
    "None of the pages asked for is in the printout. Nothing was printed.";

struct t_range_case {
  std::string pages;         // as typed into the dialog
  std::vector<int> printed;  // the reference pages expected, in order; none: the box
};

// The first line under the column labels of a printed page, to tell pages apart.
std::string first_row(const std::string& page) {
  const size_t start = page.find('\n');
  if (start == std::string::npos) return "\"" + page + "\"";
  return "\"" + page.substr(start + 1, page.find('\n', start + 1) - start - 1) + "\"";
}

std::vector<int> pages_from(int first, int last) {
  std::vector<int> pages;
  for (int page = first; page <= last; page++) pages.push_back(page);
  return pages;
}

class PrintPageRanges : public PrintThroughTheDialogTest {
 protected:
  // The boxes shown since the last clear that carry the text.
  static int boxes_saying(const char* text) {
    int count = 0;
    for (const t_shown_dialog& shown : t_dialog_answers::get().shown())
      if (utf8(shown.message) == text) count++;
    return count;
  }

  // Every page of the printout that command prints, by All Pages.
  std::vector<std::string> reference_pages(const std::function<void()>& command,
                                           size_t least_pages) {
    const std::string pdf = print_through_the_dialog(command);
    EXPECT_FALSE(pdf.empty()) << "All Pages wrote no PDF";
    if (pdf.empty()) return {};
    const std::vector<std::string> pages = pdf_pages(pdf);
    EXPECT_GE(pages.size(), least_pages) << "the printout has too few pages for the cases";
    return pages;
  }

  void expect_pages_asked_for(const std::function<void()>& command,
                              const std::vector<std::string>& reference,
                              const std::vector<t_range_case>& cases) {
    for (const t_range_case& c : cases) {
      SCOPED_TRACE("Pages \"" + c.pages + "\" of " + std::to_string(reference.size()));
      t_dialog_answers::get().clear();
      // Where nothing may be printed, a while without a file shows that none comes.
      const std::string pdf =
          print_through_the_dialog(command, {c.pages}, c.printed.empty() ? 3000 : 20000);
      if (c.printed.empty()) {
        EXPECT_TRUE(pdf.empty()) << "a PDF was written";
        EXPECT_EQ(boxes_saying(kNoPagesBox), 1) << "no box said that nothing was printed";
        continue;
      }
      EXPECT_EQ(boxes_saying(kNoPagesBox), 0);
      ASSERT_FALSE(pdf.empty()) << "no PDF was written";
      const std::vector<std::string> pages = pdf_pages(pdf);
      ASSERT_EQ(pages.size(), c.printed.size())
          << "begins " << (pages.empty() ? "" : first_row(pages[0]));
      for (size_t i = 0; i < pages.size(); i++)
        EXPECT_TRUE(pages[i] == reference[c.printed[i] - 1])
            << "printed page " << i + 1 << " is not page " << c.printed[i] << ": it begins "
            << first_row(pages[i]) << ", page " << c.printed[i] << " begins "
            << first_row(reference[c.printed[i] - 1]);
    }
  }

  // Cancel and Escape in the dialog: no file and no box.
  void expect_cancel_prints_nothing(const std::function<void()>& command) {
    for (t_print_dialog_answer::t_end end :
         {t_print_dialog_answer::cancel_button, t_print_dialog_answer::escape}) {
      SCOPED_TRACE(end == t_print_dialog_answer::escape ? "Escape" : "Cancel");
      t_dialog_answers::get().clear();
      const std::string pdf = print_through_the_dialog(command, {"2", end}, 3000);
      EXPECT_TRUE(pdf.empty()) << "a PDF was written";
      for (const t_shown_dialog& shown : t_dialog_answers::get().shown())
        EXPECT_TRUE(shown.message.empty()) << "a box said: " << utf8(shown.message);
    }
  }

  // A job of 300 bars, each with a part of its own length: 300 results rows.
  static void run_a_job_of_300_bars() {
    std::vector<std::string> lengths;
    for (int i = 1; i <= 300; i++) lengths.push_back(std::to_string(1000 + i));
    std::vector<std::vector<const char*>> parts;
    for (const std::string& length : lengths) parts.push_back({length.c_str(), "1", "Steel", "P"});
    type_parts(parts);
    // Rows added below the grid's own are not in use until ticked.
    t_parts_grid& grid = *window().parts_grid;
    for (int row = 0; row < grid.GetNumberRows(); row++)
      grid.SetCellValue(row, grid.use_it_column(), wxT("1"));
    type_stock({{"1500", "300", "Steel", "S"}});
    click(window().start_button);
  }
};

TEST_F(PrintPageRanges, PartsGrid) {
  // Parts of labels of their own, over at least five pages on any paper.
  type_numbered_parts(200);
  const auto print = [] { click(window().print_parts_button); };

  const std::vector<std::string> reference = reference_pages(print, 5);
  ASSERT_GE(reference.size(), 5u);
  const int n = static_cast<int>(reference.size());
  const std::string past = std::to_string(n + 1), far = std::to_string(n + 3);
  expect_pages_asked_for(print, reference,
                         {{"2-3", {2, 3}},
                          {"3-5", {3, 4, 5}},
                          {"4", {4}},
                          {"2,4", {2, 4}},
                          {"4,2", {4, 2}},
                          {std::to_string(n - 1) + "-", pages_from(n - 1, n)},
                          {"1,3-4", {1, 3, 4}},
                          {std::to_string(n - 1) + "-" + far, pages_from(n - 1, n)},
                          {past + "-" + far, {}},
                          {far, {}}});
  expect_cancel_prints_nothing(print);
}

TEST_F(PrintPageRanges, ResultsAndStatisticsOfA300BarJob) {
  run_a_job_of_300_bars();
  ASSERT_EQ(window().results_grid->GetNumberRows(), 300);
  const auto print_results = [] { click(window().print_results_button); };
  const std::vector<std::string> results = reference_pages(print_results, 2);
  ASSERT_GE(results.size(), 2u);
  const int n = static_cast<int>(results.size());
  expect_pages_asked_for(print_results, results, {{"2", {2}}, {std::to_string(n + 1), {}}});

  // The statistics dialog shown for real; its Print on the utilised parts page, a page
  // of 300 rows, then OK.
  t_dialog_answers::get().clear();
  t_dialog_answers::get().push_answer(show_for_real());
  window().CallAfter([this] {
    t_statistics_vorn_window* dialog = window().statistics_window;
    ASSERT_NE(dialog, nullptr);
    dialog->notebook->SetSelection(k_statistics_utilized_parts);
    const auto print = [dialog] {
      wxCommandEvent click_print(wxEVT_BUTTON, dialog->print_button->GetId());
      dialog->print_button->ProcessWindowEvent(click_print);
    };
    const std::vector<std::string> reference = reference_pages(print, 2);
    if (reference.size() >= 2) {
      const int pages = static_cast<int>(reference.size());
      expect_pages_asked_for(
          print, reference,
          {{"2-" + std::to_string(pages), pages_from(2, pages)}, {std::to_string(pages + 2), {}}});
    }
    dialog->EndModal(wxID_OK);
  });
  click(window().statistics_button);
}

// Three sheets of 8 x 3 labels: 24 of 1111, 24 of 2222 and one of 3333.
class PrintLabelRanges : public PrintPageRanges {
 protected:
  void SetUp() override {
    PrintPageRanges::SetUp();
    type_parts(
        {{"1111", "24", "Steel", "A"}, {"2222", "24", "Steel", "B"}, {"3333", "1", "Steel", "C"}});
    window().parts_grid->modified = false;
  }

  // Answers the labels dialog with choice, on sheets of 8 rows and 3 columns.
  static t_dialog_answers::t_answer label_sheets(int choice) {
    return [choice](wxDialog* shown) {
      auto* dialog = dynamic_cast<t_adhesive_labels_window*>(shown);
      EXPECT_NE(dialog, nullptr) << "expected the labels dialog";
      if (!dialog) return static_cast<int>(wxID_CANCEL);
      dialog->rows->SetValue(8);
      dialog->columns->SetValue(3);
      return choice;
    };
  }

  void TearDown() override {
    for (wxPreviewFrame* preview : open_previews()) preview->Destroy();
    pump_events();
    PrintPageRanges::TearDown();
  }
};

TEST_F(PrintLabelRanges, PrintedFromTheLabelsDialog) {
  // The labels dialog comes first, answered by the hook; the print dialog after it.
  const auto print = [] {
    t_dialog_answers& answers = t_dialog_answers::get();
    answers.clear();
    answers.push_answer(label_sheets(kLabelsPrint));
    answers.push_answer(show_for_real());
    click(window().labels_button);
  };
  const std::vector<std::string> reference = reference_pages(print, 3);
  ASSERT_EQ(reference.size(), 3u);
  EXPECT_TRUE(holds(reference[0], "1111"));
  EXPECT_TRUE(holds(reference[1], "2222"));
  EXPECT_TRUE(holds(reference[2], "3333"));
  expect_pages_asked_for(print, reference,
                         {{"2-3", {2, 3}}, {"3", {3}}, {"1,3", {1, 3}}, {"4", {}}});
}

TEST_F(PrintLabelRanges, PrintedFromThePreview) {
  t_dialog_answers::get().push_answer(label_sheets(kLabelsPreview));
  click(window().labels_button);
  run_events_for(800);
  ASSERT_EQ(open_previews().size(), 1u) << "no preview opened";
  wxPreviewFrame* preview = open_previews()[0];
  const auto print = [preview] { preview->GetControlBar()->OnPrint(); };
  const std::vector<std::string> reference = reference_pages(print, 3);
  ASSERT_EQ(reference.size(), 3u);
  expect_pages_asked_for(print, reference, {{"2-3", {2, 3}}, {"5", {}}});
}
}  // namespace
