// The main window and its message boxes as a user meets them: really shown under a
// window manager, with keys pressed on the X server.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "tests/app/program_fixture.h"
#include "tests/support/real_windows.h"

namespace {
const char kNotAllPlacedStart[] = "Info|Not all pieces have been optimized.";

class RealWindows : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(start());
    window().Raise();
    run_events_for(500);
    t_dialog_answers::get().clear();
  }

  // Boxes the program showed since the last clear, as "title|text".
  static std::vector<std::string> shown_boxes() { return boxes(); }

  // Presses F5 on the X server with the focus in the given window; every box that comes
  // up is really shown and closed with Return. Up to spare boxes are let through, so
  // repeats show.
  static void press_f5_in(wxWindow* focus, int spare = 6) {
    t_dialog_answers::get().clear();
    for (int i = 0; i < spare; i++) show_next_dialog_for_real([](wxDialog*) {});
    focus->SetFocus();
    run_events_for(300);
    wxWindow* now = wxWindow::FindFocus();
    while (now && now != focus) now = now->GetParent();
    EXPECT_EQ(now, focus) << "the focus is not in the grid";
    wxUIActionSimulator keys;
    keys.Char(WXK_F5);
    run_events_for(2500);
  }
};

TEST_F(RealWindows, TheInvalidCellBoxIsTitledMessage) {
  type_parts({{"12a", "1", "Steel", "A"}});
  std::vector<std::string> titles;
  show_next_dialog_for_real([&titles](wxDialog*) { titles = managed_window_titles(); });
  click(window().start_button);
  run_events_for(300);
  ASSERT_EQ(shown_boxes().size(), 1u) << testing::PrintToString(shown_boxes());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Message"), titles.end())
      << "the window manager shows no window titled Message";
}

TEST_F(RealWindows, F5IsOneRunWhereverTheFocusIs) {
  // A part without stock: every run ends with one box.
  type_parts({{"1000", "1", "Steel", "A"}, {"500", "1", "Oak", "B"}});
  type_stock({{"6000", "5", "Steel", "S"}});
  click(window().start_button);
  ASSERT_EQ(shown_boxes().size(), 1u);
  ASSERT_GT(window().results_grid->GetNumberRows(), 0);

  struct t_focus {
    const char* what;
    wxWindow* window;
  };
  const t_focus places[] = {{"parts grid", window().parts_grid},
                            {"stock grid", window().stock_grid},
                            {"results grid", window().results_grid}};
  for (const t_focus& place : places) {
    SCOPED_TRACE(place.what);
    press_f5_in(place.window);
    const std::vector<std::string> shown = shown_boxes();
    ASSERT_EQ(shown.size(), 1u) << "one F5, one run, one box" << testing::PrintToString(shown);
    EXPECT_EQ(shown[0].rfind(kNotAllPlacedStart, 0), 0u) << shown[0];
  }

  // An invalid cell: one F5, one box naming it.
  type_parts({{"12a", "1", "Steel", "A"}});
  press_f5_in(window().results_grid);
  const std::vector<std::string> shown = shown_boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("Message|Invalid number", 0), 0u) << shown[0];
}
}  // namespace
