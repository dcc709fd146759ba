// The technical settings dialog on a real toolkit: what it loads, how OK checks and
// rewrites its fields, and that nothing reaches the parameters unless OK passed.
#include "dialogs/technical_settings_window.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "data/technical_parameters.h"
#include "dialogs/message_box.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/locale_guard.h"
#include "tests/support/real_windows.h"
#include "texts/ui_texts.h"

namespace {
// Texts of the message boxes shown so far; record_message also checks each one's title and OK
// style.
std::vector<wxString> g_messages;

int record_message(const char* text_utf8, const char* title_utf8, long style) {
  const wxString text = wxString::FromUTF8(text_utf8), title = wxString::FromUTF8(title_utf8);
  EXPECT_EQ(title, "Message");
  EXPECT_TRUE(style & wxOK);
  g_messages.push_back(text);
  return wxOK;
}

// Parses a size text into a fraction, used to build the values the tests expect.
t_fraction size(const char* text) {
  t_fraction value;
  value.from_text(text);
  return value;
}

class TechnicalSettings : public testing::Test {
 protected:
  wxFrame* frame = nullptr;
  t_technical_settings_vorn_window* dialog = nullptr;
  t_technical_parameters parameters;
  // The hook that was in place before SetUp, put back in TearDown.
  t_message_box_function before = nullptr;

  void SetUp() override {
    fill_ui_texts_english();
    g_messages.clear();
    before = set_message_box_function(record_message);
    t_dialog_answers::get().clear();
    frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
    // Constructed with the caption "Technical Settings", which it keeps until set_texts replaces
    // it.
    dialog = new t_technical_settings_vorn_window(frame, "Technical Settings", wxPoint(50, 50),
                                                  wxSize(450, 340));
    parameters.linear.cutter_thickness = size("0 1/8");
    parameters.linear.minimal_useful_size = size("500");
    parameters.linear.precision = 0.001;
    parameters.linear.waste_greater_equal_to = size("0");
    parameters.linear.waste_less_equal_to = size("10.5");
    // The rounding step starts at index 3; the tests that refuse input check that this index is
    // unchanged afterwards.
    parameters.set_round_to_fractional_index(3);
  }

  void TearDown() override {
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u);
    t_dialog_answers::get().clear();
    frame->Destroy();
    pump_events();
    set_message_box_function(before);
  }

  // Walks up from the focused window, so focus held by an inner child of the control, such as a
  // spin control's text part, also counts as focus on the control.
  static bool focus_in(wxWindow* control) {
    wxWindow* focus = wxWindow::FindFocus();
    while (focus && focus != control) focus = focus->GetParent();
    return focus == control;
  }

  static void press_ok(t_technical_settings_vorn_window* window) {
    // The event is sent to the OK button itself, so the dialog's own OK handling, validation
    // included, runs just as it would for a click.
    wxWindow* ok = window->FindWindow(wxID_OK);
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(ok);
    ok->ProcessWindowEvent(press);
  }

  // The user's part of one showing: fill in the fields, choose the rounding step and
  // press OK; the dialog's answer is the code it ended with (Cancel when OK was refused).
  void answer_with(std::function<void(t_technical_settings_vorn_window*)> typing) {
    t_dialog_answers::get().push_answer([typing](wxDialog* shown) {
      auto* window = static_cast<t_technical_settings_vorn_window*>(shown);
      typing(window);
      window->SetReturnCode(wxID_CANCEL);
      press_ok(window);
      return window->GetReturnCode();
    });
  }
};

struct RoundingCase {
  const char* typed;
  int step;  // 0 "1/2" ... 4 "1/32"
  const char* shown;
};
const RoundingCase kRoundings[] = {
    {"12 1/3", 3, "12 3/8"},   {"12.03", 3, "12.03"}, {"0 31/32", 0, "1"},
    {"12 1/3", 4, "12 11/32"}, {"", 3, "0"},          {"1/8", 1, "0 1/4"},
};
}  // namespace

// Sizes load as fraction or decimal text, precision as a decimal, and the rounding step as an
// index into its five entries.
TEST_F(TechnicalSettings, LoadsTheParametersAsTexts) {
  dialog->load_parameters(parameters);
  EXPECT_EQ(dialog->cutter_thickness_field->GetValue(), "0 1/8");
  EXPECT_EQ(dialog->minimal_useful_size_field->GetValue(), "500");
  EXPECT_EQ(dialog->precision_field->GetValue(), "0.001");
  EXPECT_EQ(dialog->waste_lower_field->GetValue(), "0");
  EXPECT_EQ(dialog->waste_upper_field->GetValue(), "10.5");
  EXPECT_EQ(dialog->rounding_choice->GetSelection(), 3);
  EXPECT_EQ(dialog->rounding_choice->GetCount(), 5u);
  EXPECT_EQ(dialog->rounding_choice->GetString(4), "1/32");
}

// Before set_texts the title is still the construction caption; afterwards it and every caption
// come from the catalogue.
TEST_F(TechnicalSettings, SetTextsPutsTheCatalogueOnTitleAndCaptions) {
  EXPECT_EQ(dialog->GetTitle(), "Technical Settings");
  dialog->set_texts();
  EXPECT_EQ(dialog->GetTitle(), "Settings");
  EXPECT_EQ(dialog->cutter_thickness_caption->GetLabel(), "Cut thickness");
  EXPECT_EQ(dialog->waste_group->GetLabel(), "The range for waste");
  EXPECT_EQ(dialog->rounding_caption->GetLabel(), "The fractional values must be rounded to");
  EXPECT_EQ(dialog->optimization_group->GetLabel(), "Optimization");
  EXPECT_EQ(dialog->minimize_radio->GetString(0), "Waste   ");
}

// Validation rewrites each size onto the step chosen at that moment, not the step loaded from the
// parameters, and shows no message when every field is valid.
TEST_F(TechnicalSettings, OkRoundsSizesOntoTheStepChosenNow) {
  for (const RoundingCase& c : kRoundings) {
    SCOPED_TRACE(std::string(c.typed) + " at step " + std::to_string(c.step));
    dialog->load_parameters(parameters);
    dialog->cutter_thickness_field->ChangeValue(c.typed);
    dialog->rounding_choice->SetSelection(c.step);
    EXPECT_TRUE(dialog->validate_fields());
    EXPECT_EQ(dialog->cutter_thickness_field->GetValue(), c.shown);
  }
  EXPECT_TRUE(g_messages.empty());
}

TEST_F(TechnicalSettings, AcceptedValuesReachTheParameters) {
  // All five fields and the rounding step change in one showing; an empty minimal size is accepted
  // and stored as 0.
  answer_with([](t_technical_settings_vorn_window* window) {
    window->cutter_thickness_field->ChangeValue("12 1/3");
    window->minimal_useful_size_field->ChangeValue("");
    window->precision_field->ChangeValue("1e-4");
    window->waste_lower_field->ChangeValue("2");
    window->waste_upper_field->ChangeValue("30 1/2");
    window->rounding_choice->SetSelection(4);
  });
  EXPECT_EQ(dialog->edit_parameters(parameters), wxID_OK);
  EXPECT_TRUE(g_messages.empty());
  EXPECT_EQ(parameters.linear.cutter_thickness, size("12 11/32"));
  EXPECT_EQ(parameters.linear.minimal_useful_size, 0.0);
  EXPECT_DOUBLE_EQ(parameters.linear.precision, 1e-4);
  EXPECT_EQ(parameters.linear.waste_greater_equal_to, 2.0);
  EXPECT_EQ(parameters.linear.waste_less_equal_to, size("30 1/2"));
  EXPECT_EQ(parameters.round_to_fractional_index, 4);
}

// Each bad field is refused with one message; size fields quote the typed text, while precision
// shows a bare "Invalid number".
TEST_F(TechnicalSettings, ABadValueIsRefusedWithItsMessageAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(t_technical_settings_vorn_window*)> typing;
    const char* message;
  };
  const Case cases[] = {
      {"negative waste",
       [](t_technical_settings_vorn_window* w) { w->waste_lower_field->ChangeValue("-1"); },
       "Invalid number: -1"},
      {"not a size",
       [](t_technical_settings_vorn_window* w) {
         w->minimal_useful_size_field->ChangeValue("abc");
       },
       "Invalid number: abc"},
      {"zero precision",
       [](t_technical_settings_vorn_window* w) { w->precision_field->ChangeValue("0"); },
       "Invalid number"},
      {"negative precision",
       [](t_technical_settings_vorn_window* w) { w->precision_field->ChangeValue("-0.5"); },
       "Invalid number"},
      {"endless precision",
       [](t_technical_settings_vorn_window* w) { w->precision_field->ChangeValue("inf"); },
       "Invalid number"},
      // technical.xml keeps six decimals: these would come back as 0 and 0.000002.
      {"precision finer than the settings file keeps",
       [](t_technical_settings_vorn_window* w) { w->precision_field->ChangeValue("1e-7"); },
       "Invalid number"},
      {"precision with a seventh decimal",
       [](t_technical_settings_vorn_window* w) { w->precision_field->ChangeValue("0.0000015"); },
       "Invalid number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_messages.clear();
    // A copy taken before the dialog opens, so every field can be compared after the refused OK.
    const t_technical_parameters kept = parameters;
    answer_with([&c](t_technical_settings_vorn_window* window) {
      c.typing(window);
      // A good change elsewhere must not get through either.
      window->cutter_thickness_field->ChangeValue("5");
      window->rounding_choice->SetSelection(0);
    });
    // A refused OK keeps the preset Cancel code, so nothing at all is stored, not even the valid
    // thickness or the new rounding index.
    EXPECT_EQ(dialog->edit_parameters(parameters), wxID_CANCEL);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], c.message);
    EXPECT_EQ(parameters.linear.cutter_thickness, kept.linear.cutter_thickness);
    EXPECT_EQ(parameters.linear.waste_greater_equal_to, kept.linear.waste_greater_equal_to);
    EXPECT_EQ(parameters.linear.minimal_useful_size, kept.linear.minimal_useful_size);
    EXPECT_DOUBLE_EQ(parameters.linear.precision, kept.linear.precision);
    EXPECT_EQ(parameters.round_to_fractional_index, 3);
  }
}

// Validation checks every field instead of stopping at the first bad one, and gives one message
// per bad field in field order: thickness, then precision, then upper waste.
TEST_F(TechnicalSettings, EveryFailingFieldIsToldInTurn) {
  dialog->load_parameters(parameters);
  dialog->cutter_thickness_field->ChangeValue("x");
  dialog->precision_field->ChangeValue("0");
  dialog->waste_upper_field->ChangeValue("-2");
  dialog->minimal_useful_size_field->ChangeValue("1 1/3");
  EXPECT_FALSE(dialog->validate_fields());
  ASSERT_EQ(g_messages.size(), 3u);
  EXPECT_EQ(g_messages[0], "Invalid number: x");
  EXPECT_EQ(g_messages[1], "Invalid number");
  EXPECT_EQ(g_messages[2], "Invalid number: -2");
  // Fields that passed are rewritten all the same; the refused ones keep their text.
  EXPECT_EQ(dialog->minimal_useful_size_field->GetValue(), "1 3/8");
  EXPECT_EQ(dialog->cutter_thickness_field->GetValue(), "x");
}

TEST_F(TechnicalSettings, AnEmptyPrecisionBecomesTheDefault) {
  dialog->load_parameters(parameters);
  // An empty precision is accepted and written back as the default 0.001, not refused like the
  // zero in the bad-value cases.
  dialog->precision_field->ChangeValue("");
  EXPECT_TRUE(dialog->validate_fields());
  EXPECT_EQ(dialog->precision_field->GetValue(), "0.001");
}

TEST_F(TechnicalSettings, DecimalCommaFieldsFollowTheLocale) {
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  ASSERT_TRUE(locale.ok());
  // 2.5 loads as "2,5" under a comma locale, and "0,01" typed back is read as 0.01.
  parameters.linear.cutter_thickness = 2.5;
  dialog->load_parameters(parameters);
  EXPECT_EQ(dialog->cutter_thickness_field->GetValue(), "2,5");
  EXPECT_EQ(dialog->precision_field->GetValue(), "0,001");
  dialog->precision_field->ChangeValue("0,01");
  ASSERT_TRUE(dialog->validate_fields());
  t_technical_parameters stored;
  // Stored into a fresh parameters object, so only the values read from the dialog can be there.
  dialog->store_parameters(stored);
  EXPECT_EQ(stored.linear.cutter_thickness, 2.5);
  EXPECT_DOUBLE_EQ(stored.linear.precision, 0.01);
}

TEST_F(TechnicalSettings, CancelLeavesTheParametersAsTheyWere) {
  t_dialog_answers::get().push_answer([](wxDialog* shown) {
    // The field is changed, but Cancel means nothing is stored.
    static_cast<t_technical_settings_vorn_window*>(shown)->cutter_thickness_field->ChangeValue("9");
    return wxID_CANCEL;
  });
  EXPECT_EQ(dialog->edit_parameters(parameters), wxID_CANCEL);
  EXPECT_EQ(parameters.linear.cutter_thickness, size("0 1/8"));
}

TEST_F(TechnicalSettings, TheThreeChoicesShowTheValuesInForceAndStoreTheUsersOnes) {
  // The ranges the controls offer; the engine's own limits are not theirs.
  EXPECT_EQ(dialog->max_pieces_spin->GetMin(), 0);
  EXPECT_EQ(dialog->max_pieces_spin->GetMax(), 100);
  EXPECT_EQ(dialog->optimization_slider->GetMin(), 1);
  EXPECT_EQ(dialog->optimization_slider->GetMax(), 250);
  ASSERT_EQ(dialog->minimize_radio->GetCount(), 2u);

  struct Case {
    // Values in force when the dialog opens, then the values the user picks; both lie inside the
    // control ranges checked above.
    int max_pieces, type, level;              // in force when the dialog opens
    int new_max_pieces, new_type, new_level;  // what the user chooses
  };
  const Case cases[] = {
      {2, 0, 100, 0, 1, 30},
      {7, 1, 42, 100, 0, 250},
      {0, 0, 1, 3, 1, 200},
      {100, 1, 250, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.max_pieces << " pieces, type " << c.type << ", level " << c.level);
    parameters.linear.max_pieces_per_bar = c.max_pieces;
    parameters.linear.optimization_type = c.type;
    parameters.linear.optimization_level = c.level;
    dialog->load_parameters(parameters);
    EXPECT_EQ(dialog->max_pieces_spin->GetValue(), c.max_pieces);
    EXPECT_EQ(dialog->minimize_radio->GetSelection(), c.type);
    EXPECT_EQ(dialog->optimization_slider->GetValue(), c.level);

    t_technical_parameters untouched;
    // Storing with no change made must give back exactly the loaded values.
    dialog->store_parameters(untouched);
    EXPECT_EQ(untouched.linear.max_pieces_per_bar, c.max_pieces);
    EXPECT_EQ(untouched.linear.optimization_type, c.type);
    EXPECT_EQ(untouched.linear.optimization_level, c.level);

    dialog->max_pieces_spin->SetValue(c.new_max_pieces);
    dialog->minimize_radio->SetSelection(c.new_type);
    dialog->optimization_slider->SetValue(c.new_level);
    // Validation must pass, because these three controls can only hold values inside their ranges.
    ASSERT_TRUE(dialog->validate_fields());
    dialog->store_parameters(parameters);
    EXPECT_EQ(parameters.linear.max_pieces_per_bar, c.new_max_pieces);
    EXPECT_EQ(parameters.linear.optimization_type, c.new_type);
    EXPECT_EQ(parameters.linear.optimization_level, c.new_level);
  }
}

namespace {
// A value of one of the three choices, as it stands in the parameters and as its
// control shows it.
struct t_choice {
  // Describes one of the three choices: field points into the linear parameters, so one loop can
  // read or write any choice; control is the window that receives the keys, and shown reads the
  // value that window displays.
  const char* name;
  int32_t t_linear_parameters::*field;
  std::function<wxWindow*(t_technical_settings_vorn_window*)> control;
  std::function<int(t_technical_settings_vorn_window*)> shown;
};
const t_choice kMaxPieces = {
    "max_pieces_per_bar", &t_linear_parameters::max_pieces_per_bar,
    [](t_technical_settings_vorn_window* w) -> wxWindow* { return w->max_pieces_spin; },
    [](t_technical_settings_vorn_window* w) { return w->max_pieces_spin->GetValue(); }};
const t_choice kType = {
    "optimization_type", &t_linear_parameters::optimization_type,
    [](t_technical_settings_vorn_window* w) -> wxWindow* { return w->minimize_radio; },
    [](t_technical_settings_vorn_window* w) { return w->minimize_radio->GetSelection(); }};
const t_choice kLevel = {
    "optimization_level", &t_linear_parameters::optimization_level,
    [](t_technical_settings_vorn_window* w) -> wxWindow* { return w->optimization_slider; },
    [](t_technical_settings_vorn_window* w) { return w->optimization_slider->GetValue(); }};

struct KeptCase {
  const t_choice* choice;
  int loaded;
  // A value outside the control's range is shown at the nearest end: 500 pieces shows 100, a level
  // of 300 shows 250, and type 7 shows the last radio item, 1.
  int shown;  // the nearest value the control can show
  const char* what;
  std::vector<int> keys;  // pressed on the control, as the user would
  const char* typed;      // then typed into it, neither Return nor Tab after it
  int stored;
};
// Untouched controls keep the loaded out-of-range value; any movement stores what the control
// holds, so 500 moved down and back up is stored as 100, and 300 moved left is stored as 249.
const KeptCase kKept[] = {
    {&kMaxPieces, 500, 100, "untouched", {}, "", 500},
    {&kMaxPieces, 500, 100, "down and up again", {WXK_DOWN, WXK_UP}, "", 100},
    {&kMaxPieces, -3, 0, "untouched", {}, "", -3},
    {&kMaxPieces, -3, 0, "up and down again", {WXK_UP, WXK_DOWN}, "", 0},
    {&kMaxPieces, -3, 0, "5 typed", {WXK_END, WXK_BACK}, "5", 5},
    {&kMaxPieces, 2, 2, "0 typed", {WXK_END, WXK_BACK}, "0", 0},
    {&kType, 7, 1, "untouched", {}, "", 7},
    {&kType, 7, 1, "Waste and Cost again", {WXK_LEFT, WXK_SPACE, WXK_RIGHT, WXK_SPACE}, "", 1},
    {&kType, 7, 1, "Waste", {WXK_LEFT, WXK_SPACE}, "", 0},
    {&kType, 2, 1, "untouched", {}, "", 2},
    {&kType, -1, 0, "untouched", {}, "", -1},
    {&kLevel, 0, 1, "untouched", {}, "", 0},
    {&kLevel, 0, 1, "right and left again", {WXK_RIGHT, WXK_LEFT}, "", 1},
    {&kLevel, 300, 250, "untouched", {}, "", 300},
    {&kLevel, 300, 250, "left and right again", {WXK_LEFT, WXK_RIGHT}, "", 250},
    {&kLevel, 300, 250, "left", {WXK_LEFT}, "", 249},
};
}  // namespace

TEST_F(TechnicalSettings, AValueItsControlCannotShowIsKeptUntilTheUserMovesTheControl) {
  for (const KeptCase& c : kKept) {
    SCOPED_TRACE(testing::Message() << c.choice->name << " " << c.loaded << ", " << c.what);
    // Every choice starts in range; only the choice under test is then overwritten with its loaded
    // value.
    parameters.linear.max_pieces_per_bar = 4;
    parameters.linear.optimization_type = 0;
    parameters.linear.optimization_level = 100;
    parameters.linear.*(c.choice->field) = c.loaded;
    const t_technical_parameters before = parameters;
    int shown = -1000;
    // The dialog really shown, the keys sent through the X server, OK pressed.
    t_dialog_answers::get().push_answer([](wxDialog*) { return wxID_NONE; });
    dialog->CallAfter([&] {
      // Read before any key is sent, so it is the value the control showed on opening.
      shown = c.choice->shown(dialog);
      // On a busy machine the dialog can take a while to be mapped and take the focus.
      wxWindow* control = c.choice->control(dialog);
      // Tries to focus the control for up to 3000 ms in 50 ms steps, until focus_in reports
      // success.
      for (int waited = 0; waited < 3000 && !focus_in(control); waited += 50) {
        control->SetFocus();
        run_events_for(50);
      }
      EXPECT_TRUE(focus_in(control)) << "the keys would go elsewhere";
      wxUIActionSimulator keys;
      // Events are run for 50 ms after each key, so each key is handled before the next one
      // arrives.
      for (int key : c.keys) {
        keys.Char(key);
        run_events_for(50);
      }
      // Typed with no Return or Tab afterwards; the stored 5 and 0 show that OK takes the typed
      // text anyway.
      if (*c.typed) keys.Text(c.typed);
      run_events_for(100);
      press_ok(dialog);
      // If OK was refused the dialog would stay modal; ending it with wxID_ABORT stops the loop,
      // and the check for wxID_OK below then fails instead of the test hanging.
      if (dialog->IsModal()) dialog->EndModal(wxID_ABORT);
    });
    EXPECT_EQ(dialog->edit_parameters(parameters), wxID_OK);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(parameters.linear.*(c.choice->field), c.stored);
    // The other two choices were not moved and stay.
    for (const t_choice* other : {&kMaxPieces, &kType, &kLevel}) {
      if (other == c.choice) continue;
      EXPECT_EQ(parameters.linear.*(other->field), before.linear.*(other->field)) << other->name;
    }
  }
}
