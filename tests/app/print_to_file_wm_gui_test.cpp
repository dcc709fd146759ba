// Printing as a user does: the Print buttons open the toolkit's own print dialog, whose
// Print button is pressed through the X server with "Print to File" chosen, and the PDF it
// writes must hold every page of the grid: the parts grid over several pages, the results
// and a page of the statistics dialog.
#include <gtest/gtest.h>
#include <wx/notebook.h>

#include <string>
#include <vector>

#include "dialogs/statistics_vorn_window.h"
#include "tests/app/print_dialog_driver.h"

namespace {
class PrintToFile : public PrintThroughTheDialogTest {
 protected:
  static void expect_every_page_printed(const std::string& pdf,
                                        const std::vector<std::string>& rows, size_t least_pages) {
    ASSERT_FALSE(pdf.empty()) << "no PDF was written";
    const std::vector<std::string> pages = pdf_pages(pdf);
    EXPECT_GE(pages.size(), least_pages);
    std::string all;
    for (size_t i = 0; i < pages.size(); i++) {
      EXPECT_FALSE(pages[i].find_first_not_of(" \n") == std::string::npos)
          << "page " << i + 1 << " of " << pages.size() << " is blank";
      all += pages[i];
    }
    for (const std::string& row : rows) EXPECT_TRUE(holds(all, row)) << "not printed: " << row;
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(holds(pages.back(), rows.back())) << "the last row is not on the last page";
  }
};

TEST_F(PrintToFile, ThePartsGridPrintsEveryPage) {
  // 150 parts with labels of their own: several pages on any paper.
  const std::vector<std::string> labels = type_numbered_parts(150);
  const std::string pdf = print_through_the_dialog([] { click(window().print_parts_button); });
  expect_every_page_printed(pdf, labels, 2);
}

TEST_F(PrintToFile, TheResultsAndAStatisticsPagePrintEveryPage) {
  type_parts({{"2940", "6", "Steel", "A"}, {"3960", "1", "Steel", "B"}, {"1234", "3", "Alu", "C"}});
  type_stock({{"6000", "5", "Steel", "S"}, {"4000", "2", "Steel", "T"}, {"5000", "2", "Alu", "U"}});
  click(window().start_button);
  ASSERT_GT(window().results_grid->GetNumberRows(), 0);

  std::string pdf = print_through_the_dialog([] { click(window().print_results_button); });
  const std::vector<std::string> bars = {"Steel", "Alu", "6000", "4000", "5000"};
  expect_every_page_printed(pdf, bars, 1);

  // The statistics dialog shown for real; its Print on the Cuts page, then OK.
  t_dialog_answers::get().push_answer(show_for_real());
  window().CallAfter([this, &pdf] {
    t_statistics_vorn_window* dialog = window().statistics_window;
    ASSERT_NE(dialog, nullptr);
    dialog->notebook->SetSelection(k_statistics_cuts);
    pdf = print_through_the_dialog([dialog] {
      wxCommandEvent print(wxEVT_BUTTON, dialog->print_button->GetId());
      dialog->print_button->ProcessWindowEvent(print);
    });
    dialog->EndModal(wxID_OK);
  });
  click(window().statistics_button);
  expect_every_page_printed(pdf, bars, 1);
}
}  // namespace
