// The toolkit's own preview frame of the adhesive labels, opened from the Labels command
// under a window manager: while one or two previews are open the main window takes the
// user's clicks and keys, and each preview closes on its own. The previews draw on their
// canvas only; nothing here prints.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/print.h>
#include <wx/uiaction.h>

#include <random>
#include <string>
#include <vector>

#include "dialogs/labels_window.h"
#include "dialogs/print_seam.h"
#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include "tests/app/x_keyboard.h"

namespace {
std::string utf8(const wxString& text) { return text.utf8_str().data(); }

// The print seam guards the printer: a test that reached it would fail, not block.
wxPrinterError refuse_printing(wxWindow*, wxPrintout&) {
  ADD_FAILURE() << "the printer was reached";
  return wxPRINTER_CANCELLED;
}

class LabelsPreview : public ProgramOnScreenTest {
 protected:
  t_print_function print_before = nullptr;
  t_preview_function preview_before = nullptr;

  void SetUp() override {
    ProgramOnScreenTest::SetUp();
    print_before = set_print_function(refuse_printing);
    // The toolkit's preview frame, as the program shows it.
    preview_before = set_preview_function(nullptr);
  }
  void TearDown() override {
    for (wxPreviewFrame* preview : open_previews()) preview->Destroy();
    pump_events();
    set_preview_function(preview_before);
    set_print_function(print_before);
    ProgramOnScreenTest::TearDown();
  }

  // Labels, answered with Preview in the labels dialog.
  static void open_preview() {
    t_dialog_answers::get().push_answer(kLabelsPreview);
    click(window().labels_button);
    run_events_for(800);
  }

  // A left click through the X server on the middle of the cell.
  static void click_cell(wxGrid& grid, int row, int column) {
    grid.MakeCellVisible(row, column);
    const wxRect cell = grid.CellToRect(row, column);
    const wxPoint middle = grid.GetGridWindow()->ClientToScreen(
        grid.CalcScrolledPosition(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
    for (wxPreviewFrame* preview : open_previews())
      ASSERT_FALSE(preview->GetScreenRect().Contains(middle)) << "a preview covers the cell";
    wxUIActionSimulator mouse;
    mouse.MouseMove(middle);
    run_events_for(100);
    mouse.MouseClick();
    run_events_for(300);
  }

  // The text and Tab, typed through the X server at a typist's pace.
  static void type_text(const std::string& text) {
    std::mt19937 random(typing_seed());
    std::piecewise_linear_distribution<double> gap = key_gaps();
    std::vector<t_key> keys;
    for (char c : text) keys.push_back({symbol_of(c), false, static_cast<int>(gap(random))});
    keys.push_back({XK_Tab, false, static_cast<int>(gap(random))});
    type_keys(keys);
  }

  // The main window and its grids take a click and the keys typed after it.
  static void expect_main_window_usable(const char* cell_text) {
    t_main_vorn_window& w = window();
    EXPECT_TRUE(w.IsEnabled()) << "the main window is disabled";
    EXPECT_TRUE(w.parts_grid->IsEnabled()) << "the parts grid is disabled";
    EXPECT_TRUE(w.stock_grid->IsEnabled()) << "the stock grid is disabled";
    EXPECT_TRUE(w.start_button->IsEnabled()) << "Start is disabled";
    t_parts_grid& grid = *w.parts_grid;
    const int row = 1;
    const int column = grid.columns().Label;
    click_cell(grid, row, column);
    type_text(cell_text);
    EXPECT_EQ(utf8(grid.GetCellValue(row, column)), cell_text)
        << "the keys did not reach the parts grid";
  }
};

TEST_F(LabelsPreview, TheMainWindowStaysUsableAndEachPreviewClosesOnItsOwn) {
  type_parts({{"2940", "2", "Steel", "a"}, {"1500", "3", "Steel", "b"}});
  window().parts_grid->modified = false;

  open_preview();
  ASSERT_EQ(open_previews().size(), 1u) << "no preview opened";
  expect_main_window_usable("first");

  open_preview();
  ASSERT_EQ(open_previews().size(), 2u) << "the second preview did not open";
  expect_main_window_usable("second");

  // Closed through the window manager, as by the close button of its frame: the newest
  // goes, the other stays.
  const std::vector<wxPreviewFrame*> both = open_previews();
  ASSERT_TRUE(close_managed_window("Print Preview"));
  run_events_for(800);
  const std::vector<wxPreviewFrame*> left = open_previews();
  ASSERT_EQ(left.size(), 1u) << "closing one preview closed " << both.size() - left.size();
  EXPECT_EQ(left[0], both[0]) << "the older preview went";
  expect_main_window_usable("third");

  ASSERT_TRUE(close_managed_window("Print Preview"));
  run_events_for(800);
  EXPECT_TRUE(open_previews().empty()) << "the last preview did not close";
  expect_main_window_usable("fourth");
}
}  // namespace

namespace {
TEST_F(LabelsPreview, ClosingTheMainWindowTakesItsOpenPreviewsWithIt) {
  type_parts({{"2940", "2", "Steel", "a"}});
  window().parts_grid->modified = false;
  open_preview();
  open_preview();
  ASSERT_EQ(open_previews().size(), 2u);
  // By the close button of its frame, through the window manager.
  ASSERT_TRUE(close_managed_window("Tarnwell"));
  run_events_for(800);
  ASSERT_EQ(the_main_window, nullptr) << "the main window stayed open";
  end_program();
  EXPECT_TRUE(open_previews().empty()) << "a preview outlived the main window";
}
}  // namespace
