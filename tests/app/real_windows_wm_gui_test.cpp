// The main window and its message boxes as a user meets them: really shown under a
// window manager, with keys pressed on the X server.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "dialogs/print_seam.h"
#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"

namespace {
const char kNotAllPlacedStart[] = "Info|Not all pieces have been optimized.";

class RealWindows : public ProgramOnScreenTest {
 protected:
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

// The first test of the binary: its box is the first of the process, the one that is
// sized before the window manager's frame is known.
TEST_F(RealWindows, TheInvalidCellBoxIsTitledMessageAndShowsItWhole) {
  type_parts({{"12x", "1", "Steel", "A"}});
  std::vector<std::string> titles;
  wxSize box_size;
  int title_width = 0;
  std::vector<std::string> cut_texts;
  show_next_dialog_for_real([&](wxDialog* box) {
    titles = managed_window_titles();
    box_size = box->GetSize();
    // The title bar's font is the window manager's; a bold face of the box's font is
    // about as wide.
    wxFont font = box->GetFont();
    font.MakeBold();
    box->GetTextExtent(box->GetTitle(), &title_width, nullptr, nullptr, nullptr, &font);
    for (wxWindow* child : box->GetChildren()) {
      auto* text = dynamic_cast<wxStaticText*>(child);
      if (!text) continue;
      const wxSize need = text->GetBestSize();
      if (text->GetSize().x < need.x || text->GetSize().y < need.y)
        cut_texts.push_back(text->GetLabel().utf8_str().data());
    }
  });
  click(window().start_button);
  run_events_for(300);
  ASSERT_EQ(shown_boxes().size(), 1u) << testing::PrintToString(shown_boxes());
  EXPECT_EQ(shown_boxes()[0].rfind("Message|Invalid number", 0), 0u) << shown_boxes()[0];
  EXPECT_NE(shown_boxes()[0].find("12x"), std::string::npos) << shown_boxes()[0];
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Message"), titles.end())
      << "the window manager shows no window titled Message";
  // Beside the title, the title bar holds the icon and three buttons of about 20 pixels.
  EXPECT_GE(box_size.x, title_width + 100) << "the title bar cuts the title";
  EXPECT_TRUE(cut_texts.empty()) << testing::PrintToString(cut_texts);
}

TEST_F(RealWindows, TheCloseQuestionClosedWithoutAnAnswerKeepsTheWindowOpen) {
  struct t_way {
    const char* what;
    int key;  // 0: the close button of the box's frame
  };
  const t_way ways[] = {{"Escape", WXK_ESCAPE}, {"the close button", 0}};
  for (const t_way& way : ways) {
    SCOPED_TRACE(way.what);
    type_parts({{"2940", "3", "Steel", "A"}});
    window().parts_grid->modified = true;
    if (wxFileExists(the_file_names.stock_file_name)) wxRemoveFile(the_file_names.stock_file_name);
    t_dialog_answers::get().clear();
    long style = 0;
    bool closed_by_manager = way.key != 0;
    show_next_dialog_for_real(
        [&](wxDialog* box) {
          auto* question = dynamic_cast<wxMessageDialogBase*>(box);
          if (question) style = question->GetMessageDialogStyle();
          if (!way.key) closed_by_manager = close_managed_window("info");
        },
        wxID_CANCEL, 400, way.key);
    EXPECT_FALSE(window().Close(false));
    run_events_for(300);
    EXPECT_TRUE(closed_by_manager) << "no window titled info to close";
    ASSERT_NE(the_main_window, nullptr) << "the window went";
    EXPECT_TRUE(window().IsShown());
    EXPECT_EQ(shown_boxes(), std::vector<std::string>{"info|Do you want to save the parts?"});
    EXPECT_EQ(style & (wxYES_NO | wxCANCEL), static_cast<long>(wxYES_NO)) << "Yes and No";
    EXPECT_EQ(window().parts_grid->GetCellValue(0, window().parts_grid->columns().Length),
              wxT("2940"));
    EXPECT_TRUE(window().parts_grid->modified);
    EXPECT_FALSE(wxFileExists(the_file_names.stock_file_name)) << "stock.xml was written";
  }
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

// A printer that is never reached: the print commands' buttons are clicked for their
// focus alone.
wxPrinterError cancel_printing(wxWindow*, wxPrintout&) { return wxPRINTER_CANCELLED; }

TEST_F(RealWindows, F5AfterAMouseClickOnAButtonIsOneRun) {
  const t_print_function print_before = set_print_function(cancel_printing);
  const auto make_data = [] {
    // A part without stock: every run ends with one box.
    type_parts({{"1000", "1", "Steel", "A"}, {"500", "1", "Oak", "B"}});
    type_stock({{"6000", "5", "Steel", "S"}});
    window().parts_grid->modified = false;
  };
  struct t_button {
    const char* what;
    wxButton* button;
  };
  const t_button buttons[] = {
      {"Start", window().start_button},
      {"Accept", window().accept_button},
      {"New", window().new_parts_button},
      {"Load", window().load_parts_button},
      {"Save", window().save_parts_button},
      {"Save as", window().save_parts_as_button},
      {"Print parts", window().print_parts_button},
      {"Labels", window().labels_button},
      {"Clear stock", window().clear_stock_button},
      {"Print stock", window().print_stock_button},
  };
  wxUIActionSimulator mouse;
  for (const t_button& b : buttons) {
    SCOPED_TRACE(b.what);
    make_data();
    if (b.button == window().accept_button) {
      // Accept takes a run's results.
      click(window().start_button);
      make_data();
    }
    ASSERT_TRUE(b.button->IsEnabled());
    ASSERT_TRUE(b.button->IsShownOnScreen());
    // What the button opens is answered at once, except Start's box, which is really
    // shown and closed with Return, as after a user's run.
    t_dialog_answers::get().clear();
    if (b.button == window().start_button) show_next_dialog_for_real([](wxDialog*) {});
    const wxRect rect = b.button->GetScreenRect();
    mouse.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    run_events_for(100);
    mouse.MouseClick();
    run_events_for(800);
    // New, Clear and Load may have emptied a grid.
    make_data();
    t_dialog_answers::get().clear();
    for (int i = 0; i < 6; i++) show_next_dialog_for_real([](wxDialog*) {});
    wxUIActionSimulator keys;
    keys.Char(WXK_F5);
    run_events_for(1500);
    const std::vector<std::string> shown = shown_boxes();
    ASSERT_EQ(shown.size(), 1u) << "one F5, one run, one box" << testing::PrintToString(shown);
    EXPECT_EQ(shown[0].rfind(kNotAllPlacedStart, 0), 0u) << shown[0];
  }
  set_print_function(print_before);
}

TEST_F(RealWindows, F5HeldDownIsOneRunUntilItIsLetGo) {
  // Everything is placed: a run shows no box, and nothing but the key ends the repeats.
  type_parts({{"1000", "2", "Steel", "A"}});
  type_stock({{"6000", "5", "Steel", "S"}});
  wxUIActionSimulator keys;
  wxGrid* results = window().results_grid;
  // Every run deletes the results rows before it fills them anew, so a mark put into a
  // results cell stays only as long as nothing runs.
  const auto mark_results = [results] {
    ASSERT_GT(results->GetNumberRows(), 0);
    results->SetCellValue(0, 0, wxT("mark"));
  };
  const auto marked = [results] {
    return results->GetNumberRows() > 0 && results->GetCellValue(0, 0) == wxT("mark");
  };
  click(window().start_button);
  ASSERT_TRUE(shown_boxes().empty()) << testing::PrintToString(shown_boxes());
  results->SetFocus();
  run_events_for(300);

  mark_results();
  keys.KeyDown(WXK_F5);
  run_events_for(300);
  EXPECT_FALSE(marked()) << "the press ran nothing";
  mark_results();
  // The key repeats after about 0.7 s and then 25 times a second. It is let go from a
  // timer: were every repeat a run, handling the repeats would never end.
  wxTimer release;
  release.Bind(wxEVT_TIMER, [&keys](wxTimerEvent&) { keys.KeyUp(WXK_F5); });
  release.StartOnce(2500);
  run_events_for(2800);
  EXPECT_TRUE(marked()) << "the held key ran again";
  EXPECT_TRUE(shown_boxes().empty()) << testing::PrintToString(shown_boxes());

  keys.Char(WXK_F5);
  run_events_for(500);
  EXPECT_FALSE(marked()) << "a new press after the release ran nothing";

  // A part without stock: the run ends with a box, and the key is let go while the box
  // is up, so the platform's box takes the release. The key starts a run again afterwards.
  type_parts({{"1000", "1", "Steel", "A"}, {"500", "1", "Oak", "B"}});
  t_dialog_answers::get().clear();
  show_next_dialog_for_real([&keys](wxDialog*) {
    wxMilliSleep(800);
    keys.KeyUp(WXK_F5);
  });
  for (int i = 0; i < 5; i++) show_next_dialog_for_real([](wxDialog*) {});
  results->SetFocus();
  run_events_for(300);
  keys.KeyDown(WXK_F5);
  run_events_for(2000);
  ASSERT_EQ(shown_boxes().size(), 1u) << testing::PrintToString(shown_boxes());
  press_f5_in(results);
  const std::vector<std::string> shown = shown_boxes();
  ASSERT_EQ(shown.size(), 1u) << "the next F5 runs once more" << testing::PrintToString(shown);
  EXPECT_EQ(shown[0].rfind(kNotAllPlacedStart, 0), 0u) << shown[0];
}
}  // namespace
