// Every dialog of the program as a user sees it under a window manager, in English and in
// every language whose texts differ from the English ones: each button, check box, radio
// box, choice, caption, text field and spin control at least as large as it asks to be,
// and each dialog with its title, its place and its size.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/choose_lang_window.h"
#include "dialogs/print_statistics_options_window.h"
#include "dialogs/statistics_vorn_window.h"
#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"
#include "texts/ui_texts.h"

namespace {
std::string text_of(const wxString& text) { return text.utf8_str().data(); }

bool is_checked_kind(wxWindow* control) {
  return wxDynamicCast(control, wxButton) || wxDynamicCast(control, wxCheckBox) ||
         wxDynamicCast(control, wxRadioBox) || wxDynamicCast(control, wxChoice) ||
         wxDynamicCast(control, wxComboBox) || wxDynamicCast(control, wxStaticText) ||
         wxDynamicCast(control, wxTextCtrl) || wxDynamicCast(control, wxSpinCtrl);
}

// The controls below window (shown ones) that are smaller than their best size.
void find_squashed(wxWindow* window, std::vector<std::string>& squashed) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    if (is_checked_kind(child)) {
      const wxSize size = child->GetSize();
      const wxSize best = child->GetBestSize();
      if (size.x < best.x || size.y < best.y)
        squashed.push_back(text_of(wxString(child->GetClassInfo()->GetClassName())) + " \"" +
                           text_of(child->GetLabel()) + "\" " + std::to_string(size.x) + "x" +
                           std::to_string(size.y) + " < " + std::to_string(best.x) + "x" +
                           std::to_string(best.y) + " at " +
                           std::to_string(child->GetPosition().x) + " in " +
                           std::to_string(child->GetParent()->GetClientSize().x));
    }
    find_squashed(child, squashed);
  }
}

// What a dialog must look like on screen.
struct t_expected_dialog {
  const char* what;
  std::function<std::string()> title;  // in the current language; null: the dialog's own
  int width;                           // outer width it must have at least, -1 for any
  int height;                          // outer height likewise
  bool exact_width;                    // the width is exactly width (not larger)
};

class DialogLayout : public ProgramOnScreenTest {
 protected:
  void SetUp() override {
    ProgramOnScreenTest::SetUp();
    if (HasFatalFailure()) return;
    // Results, so that Statistics opens.
    click(window().start_button);
    t_dialog_answers::get().clear();
  }

  // The dialog as it is on screen against what it must be; the caller opens it after this.
  static void look_at_next_dialog(const t_expected_dialog& expected) {
    show_next_dialog_for_real([expected](wxDialog* dialog) { look_at(dialog, expected); },
                              wxID_CANCEL, 250);
  }

 public:
  static void look_at(wxDialog* dialog, const t_expected_dialog& expected) {
    SCOPED_TRACE(expected.what);
    std::vector<std::string> squashed;
    find_squashed(dialog, squashed);
    EXPECT_TRUE(squashed.empty()) << testing::PrintToString(squashed);
    if (dialog->GetSizer()) {
      const wxSize need = dialog->GetSizer()->GetMinSize();
      const wxSize have = dialog->GetClientSize();
      EXPECT_GE(have.x, need.x) << "the inside is narrower than the contents";
      EXPECT_GE(have.y, need.y) << "the inside is lower than the contents";
    }
    // Dialogs without an expected title put their own texts on it.
    const std::string title = expected.title ? expected.title() : text_of(dialog->GetTitle());
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(text_of(dialog->GetTitle()), title);
    const std::vector<std::string> titles = managed_window_titles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end())
        << "the window manager shows no window titled " << title;
    expect_whole_title(dialog);
    const wxSize size = dialog->GetSize();
    if (expected.width > 0 && expected.exact_width) {
      EXPECT_EQ(size.x, expected.width);
    } else if (expected.width > 0) {
      EXPECT_GE(size.x, expected.width);
    }
    if (expected.height > 0) {
      EXPECT_GE(size.y, expected.height);
    }
    // Centred on the screen (the main window is maximised, so its centre is near).
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect rect = dialog->GetScreenRect();
    EXPECT_TRUE(screen.Contains(rect)) << "the dialog reaches off the screen";
    EXPECT_NEAR(rect.x + rect.width / 2, screen.x + screen.width / 2, 60) << "not centred";
    EXPECT_NEAR(rect.y + rect.height / 2, screen.y + screen.height / 2, 60) << "not centred";
  }

 protected:
  static std::string catalogue(const char* text) { return text; }
};

TEST_F(DialogLayout, EveryDialogShowsEveryControlWholeInEveryLanguage) {
  std::vector<const char*> languages;
  set_language("English");
  const std::string english_technical = txt_technical;
  for (const char* name : kDialogLanguageNames) {
    set_language(name);
    if (std::string(name) == "English" || english_technical != txt_technical)
      languages.push_back(name);
  }
  ASSERT_GT(languages.size(), 1u);

  for (const char* language : languages) {
    SCOPED_TRACE(language);
    the_interface_file.interface_settings.language = language;
    set_language(language);
    window().set_texts();

    look_at_next_dialog(
        {"technical settings", [] { return catalogue(txt_settings); }, 450, 340, false});
    click(window().technical_settings_button);

    look_at_next_dialog(
        {"interface settings", [] { return catalogue(txt_interface_settings); }, 450, -1, true});
    click(window().interface_settings_button);

    look_at_next_dialog(
        {"adhesive labels", [] { return catalogue(txt_adhesive_labels); }, -1, -1, false});
    click(window().labels_button);

    look_at_next_dialog({"about", nullptr, -1, -1, false});
    click(window().about_button);

    look_at_next_dialog({"project", nullptr, -1, -1, false});
    click(window().project_button);

    // Statistics, and from its Save button the print-statistics options.
    show_next_dialog_for_real(
        [](wxDialog* dialog) {
          auto* statistics = dynamic_cast<t_statistics_vorn_window*>(dialog);
          ASSERT_NE(statistics, nullptr);
          look_at(dialog, {"statistics", nullptr, -1, -1, false});
          look_at_next_dialog({"print-statistics options", [] { return catalogue(txt_statistics); },
                               -1, -1, false});
          statistics->ask_report_options();
        },
        wxID_CANCEL, 250);
    click(window().statistics_button);
    t_dialog_answers::get().clear();
  }
  set_language("English");
  the_interface_file.interface_settings.language = "English";
}

TEST_F(DialogLayout, EveryButtonOfTheMainWindowShowsInEveryLanguage) {
  set_language("English");
  const std::string english_technical = txt_technical;
  for (const char* language : kDialogLanguageNames) {
    set_language(language);
    if (std::string(language) != "English" && english_technical == txt_technical) continue;
    SCOPED_TRACE(language);
    window().set_texts();
    // Accept, and the wider Undo Accept of an accepted solution.
    for (int state : {kResultsNone, kResultsAccepted}) {
      SCOPED_TRACE(state == kResultsNone ? "Accept" : "Undo Accept");
      the_drawing_view.result_state = state;
      window().update_accept_button();
      run_events_for(150);
      std::vector<std::string> squashed;
      find_squashed(&window(), squashed);
      EXPECT_TRUE(squashed.empty()) << testing::PrintToString(squashed);
      // The headers' buttons lie inside the data side, none under the splitter's sash; the
      // headers and the result rows wrap where the window is too narrow for them.
      const wxRect data_side = window().outer_splitter->GetWindow1()->GetScreenRect();
      for (wxButton* button :
           {window().new_parts_button, window().load_parts_button, window().save_parts_button,
            window().save_parts_as_button, window().print_parts_button, window().labels_button,
            window().clear_stock_button, window().print_stock_button}) {
        SCOPED_TRACE(text_of(button->GetLabel()));
        EXPECT_TRUE(data_side.Contains(button->GetScreenRect()))
            << "button reaches to " << button->GetScreenRect().GetRight() << ", the data side to "
            << data_side.GetRight();
        wxWindow* grid = button->GetParent() == window().parts_grid->GetParent()
                             ? static_cast<wxWindow*>(window().parts_grid)
                             : static_cast<wxWindow*>(window().stock_grid);
        EXPECT_GT(grid->GetScreenRect().GetTop(), button->GetScreenRect().GetBottom())
            << "the grid lies over the button";
      }
      // The result buttons and check boxes lie inside their bars and the results side, one
      // line under the other where they wrap.
      const wxRect results_side = window().outer_splitter->GetWindow2()->GetScreenRect();
      for (wxWindow* control : std::initializer_list<wxWindow*>{
               window().accept_button, window().save_results_button, window().print_results_button,
               window().statistics_button, window().piece_label_check_box,
               window().group_identical_parts_check_box}) {
        SCOPED_TRACE(text_of(control->GetLabel()));
        const wxRect rect = control->GetScreenRect();
        EXPECT_TRUE(results_side.Contains(rect))
            << "reaches to " << rect.GetRight() << ", the results side to "
            << results_side.GetRight();
        EXPECT_TRUE(control->GetParent()->GetScreenRect().Contains(rect))
            << "reaches below its bar: " << rect.GetBottom() << " against "
            << control->GetParent()->GetScreenRect().GetBottom();
      }
      EXPECT_GE(window().results_grid->GetScreenRect().GetTop(),
                window().piece_label_check_box->GetParent()->GetScreenRect().GetBottom())
          << "the results grid lies over the check boxes";
    }
  }
  the_drawing_view.result_state = kResultsNone;
  set_language("English");
  window().set_texts();
  window().update_accept_button();
}

using FirstStartLayout = ProgramTest;

TEST_F(FirstStartLayout, TheLanguageDialogIsCentredOnTheScreen) {
  show_next_dialog_for_real(
      [](wxDialog* dialog) {
        DialogLayout::look_at(dialog,
                              {"language", [] { return std::string("Language"); }, -1, -1, false});
      },
      wxID_OK, 400);
  wxArrayString args;
  args.Add(wxT("tarnwell"));
  ASSERT_TRUE(start_program(args));
  pump_events();
  EXPECT_EQ(t_dialog_answers::get().shown().size(), 1u);
}
}  // namespace
