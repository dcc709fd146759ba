// The project selector and the project options dialog on a real toolkit: what each
// answers, which sections the options dialog offers, ticks and hands back.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/icon.h>

#include "app/project_options_window.h"
#include "app/project_selector_window.h"
#include "tests/dialogs/modal_run.h"
#include "tests/support/dialog_answers.h"
#include "texts/ui_texts.h"

namespace {
// Fixture shared by both dialog suites: each test starts with an empty answer queue and English
// catalogue texts, and the frame built here parents every dialog under test.
class ProjectDialogs : public testing::Test {
 protected:
  wxFrame* frame = nullptr;

  void SetUp() override {
    // Clearing before the texts are filled means no answer left by an earlier test can reach this
    // test's dialogs.
    t_dialog_answers::get().clear();
    fill_ui_texts_english();
    frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
  }
  void TearDown() override {
    // An answer still queued means a dialog the test counted on never ran, so the test fails here.
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u);
    t_dialog_answers::get().clear();
    // Destroy on a top-level window deletes it later, from the event loop, hence the pump after
    // it.
    frame->Destroy();
    pump_events();
  }
};

// A key as it reaches the dialog before its controls.
bool press(wxDialog* dialog, int key, bool control) {
  // A char-hook event goes to the top-level window before the focused control sees the key, so
  // this drives the dialog's own key handling.
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.SetControlDown(control);
  event.SetEventObject(dialog);
  // True only when a handler took the key without skipping it;
  // EscapeAndControlWEndWithZeroOtherKeysPassOn compares this against the closing keys.
  return dialog->GetEventHandler()->ProcessEvent(event);
}

class ProjectSelector : public ProjectDialogs {
 protected:
  t_project_selector_window* selector = nullptr;
  void SetUp() override {
    ProjectDialogs::SetUp();
    selector = new t_project_selector_window(frame, "Project", wxDefaultPosition, wxDefaultSize,
                                             wxNullIcon);
  }
};

class ProjectOptions : public ProjectDialogs {
 public:
  t_project_save_load_options_window* options = nullptr;
  void SetUp() override {
    ProjectDialogs::SetUp();
    options = new t_project_save_load_options_window(frame, "Options", wxDefaultPosition,
                                                     wxDefaultSize, wxNullIcon);
  }
  // Index 0 to 3 follows the letter order of states(): parts, stock, parameters, results; any
  // other index is out of range.
  wxCheckBox* box(int i) const {
    wxCheckBox* const boxes[] = {options->parts_box, options->stock_box, options->parameters_box,
                                 options->results_box};
    return boxes[i];
  }
  // "E" enabled and checked, "e" enabled and clear, "D" disabled and checked, "d" disabled
  // and clear; one letter per box: parts, stock, parameters, results.
  std::string states() const {
    std::string shown;
    for (int i = 0; i < 4; i++) {
      const bool on = box(i)->GetValue();
      // For example, a checked, enabled parts box and a clear, disabled results box give 'E' first
      // and 'd' last.
      shown += box(i)->IsEnabled() ? (on ? 'E' : 'e') : (on ? 'D' : 'd');
    }
    return shown;
  }
  // As the user does it: toggle the box, then its check-box event.
  void toggle(wxCheckBox* checkbox) {
    // SetValue alone sends no wxEVT_CHECKBOX, so the event the dialog listens for is built and
    // sent by hand after it.
    checkbox->SetValue(!checkbox->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, checkbox->GetId());
    event.SetEventObject(checkbox);
    // The new state travels in the event's integer, where IsChecked reads it.
    event.SetInt(checkbox->GetValue() ? 1 : 0);
    checkbox->GetEventHandler()->ProcessEvent(event);
  }
};

// Sets only the available flags; the chosen flags keep what the record starts with.
t_project_save_load_options offered(bool parts, bool stock, bool parameters, bool results) {
  t_project_save_load_options record;
  record.available_parts = parts;
  record.available_stock = stock;
  record.available_parameters = parameters;
  record.available_results = results;
  return record;
}
}  // namespace

TEST_F(ProjectSelector, EachButtonEndsWithItsCommand) {
  struct ButtonCase {
    const char* what;
    // A pointer to member, so one loop clicks each of the three buttons on the same selector.
    wxButton* t_project_selector_window::*button;
    int result;
  };
  const ButtonCase cases[] = {
      {"load", &t_project_selector_window::load_button, kProjectLoad},
      {"save", &t_project_selector_window::save_button, kProjectSave},
      {"save everything", &t_project_selector_window::save_everything_button,
       kProjectSaveEverything},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambda runs while the dialog is modal; the call returns the code the modal run ended
    // with.
    EXPECT_EQ(run_modal(selector, [&] { click(selector->*c.button); }), c.result);
  }
  // Pins the command numbers themselves, which the loop above would not catch if they changed
  // together.
  EXPECT_EQ(kProjectLoad, -4);
  EXPECT_EQ(kProjectSave, -5);
  EXPECT_EQ(kProjectSaveEverything, -6);
}

TEST_F(ProjectSelector, EscapeAndControlWEndWithZeroOtherKeysPassOn) {
  struct KeyCase {
    const char* what;
    int key;
    bool control;
    int result;
  };
  // Escape closes with or without Control, while W closes only with Control; every other key
  // leaves the dialog open.
  const KeyCase cases[] = {
      {"Escape", WXK_ESCAPE, false, 0},     {"Control+Escape", WXK_ESCAPE, true, 0},
      {"Control+W", 'W', true, 0},          {"W alone", 'W', false, kStillOpen},
      {"Control+Q", 'Q', true, kStillOpen}, {"Return", WXK_RETURN, false, kStillOpen},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    bool handled = false;
    EXPECT_EQ(run_modal(selector, [&] { handled = press(selector, c.key, c.control); }), c.result);
    // Only the keys that close report themselves as handled.
    EXPECT_EQ(handled, c.result == 0);  // keys the selector does not use are passed on
  }
}

TEST_F(ProjectSelector, TheCloseBoxRunsNoCommand) {
  const int result = run_modal(selector, [&] { selector->Close(); });
  EXPECT_NE(result, kProjectLoad);
  EXPECT_NE(result, kProjectSave);
  EXPECT_NE(result, kProjectSaveEverything);
  // Closing by the window's close box ends the modal run with wxID_CANCEL, the same code as
  // cancelling.
  EXPECT_EQ(result, wxID_CANCEL);
}

// Before showing, the labels are the ones given at construction; after showing, the catalogue's
// ("Open" instead of "Load"), so the texts are applied when the dialog is shown.
TEST_F(ProjectSelector, ShowsTheCatalogueTextsWhenShown) {
  EXPECT_EQ(selector->load_button->GetLabel(), "Load");
  EXPECT_EQ(selector->GetTitle(), "Project");
  wxString title, load, save, everything;
  run_modal(selector, [&] {
    title = selector->GetTitle();
    load = selector->load_button->GetLabel();
    save = selector->save_button->GetLabel();
    everything = selector->save_everything_button->GetLabel();
    selector->Close();
  });
  EXPECT_EQ(title, "Project");
  EXPECT_EQ(load, "Open");
  EXPECT_EQ(save, "Save");
  EXPECT_EQ(everything, "Save everything");
  // The load button also carries a valid bitmap 16 pixels wide.
  EXPECT_TRUE(selector->load_button->GetBitmap().IsOk());
  EXPECT_EQ(selector->load_button->GetBitmap().GetWidth(), 16);
}

TEST_F(ProjectOptions, OffersExactlyTheAvailableSections) {
  struct OfferCase {
    const char* what;
    t_project_save_load_options record;
    const char* shown;
  };
  // Unavailable sections are disabled and clear; once results is offered, it is checked and every
  // other available section is checked and locked.
  const OfferCase cases[] = {
      {"a file with parts and stock", offered(true, true, false, false), "EEdd"},
      {"saving without results", offered(true, true, true, false), "EEEd"},
      {"saving with results: the others locked", offered(true, true, true, true), "DDDE"},
      {"results without parts", offered(false, true, true, true), "dDDE"},
      {"nothing", offered(false, false, false, false), "dddd"},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.what);
    options->set_choices(c.record);
    EXPECT_EQ(states(), c.shown);
  }
}

// The chosen flags are zero, yet every available box is ticked: set_choices works from the
// available flags alone.
TEST_F(ProjectOptions, TheChosenFlagsOfTheRecordAreNotRead) {
  t_project_save_load_options record = offered(true, true, true, false);
  record.chosen_parts = record.chosen_stock = record.chosen_parameters = 0;
  options->set_choices(record);
  EXPECT_EQ(states(), "EEEd");
}

// Trace: results is cleared, which unlocks stock and parameters; stock is cleared; then checking
// results again retakes stock.
TEST_F(ProjectOptions, ResultsLocksAndUnlocksTheOtherSections) {
  options->set_choices(offered(false, true, true, true));
  EXPECT_EQ(states(), "dDDE");
  toggle(options->results_box);  // cleared: available sections unlocked, still checked
  EXPECT_EQ(states(), "dEEe");
  toggle(options->stock_box);
  EXPECT_EQ(states(), "deEe");
  toggle(options->results_box);  // checked again: every available section taken
  EXPECT_EQ(states(), "dDDE");
}

TEST_F(ProjectOptions, OkHandsBackTheTickedBoxes) {
  struct ChoiceCase {
    const char* what;
    t_project_save_load_options record;
    // A null user means OK is pressed on the boxes exactly as set_choices left them.
    std::function<void(ProjectOptions*)> user;
    unsigned char chosen[4];
  };
  const ChoiceCase cases[] = {
      {"parts and stock as offered", offered(true, true, false, false), nullptr, {1, 1, 0, 0}},
      {"stock cleared",
       offered(true, true, true, false),
       [](ProjectOptions* t) { t->toggle(t->options->stock_box); },
       {1, 0, 1, 0}},
      {"everything with results", offered(true, true, true, true), nullptr, {1, 1, 1, 1}},
      {"results cleared, parameters cleared",
       offered(true, true, true, true),
       [](ProjectOptions* t) {
         t->toggle(t->options->results_box);
         t->toggle(t->options->parameters_box);
       },
       {1, 1, 0, 0}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    t_project_save_load_options record = c.record;
    // The answer runs when edit_choices shows the dialog, inside that call, so capturing c by
    // reference is valid for this iteration.
    t_dialog_answers::get().push_answer([&](wxDialog*) {
      if (c.user) c.user(this);
      return wxID_OK;
    });
    EXPECT_EQ(options->edit_choices(record), wxID_OK);
    const unsigned char chosen[4] = {record.chosen_parts, record.chosen_stock,
                                     record.chosen_parameters, record.chosen_results};
    // Streaming i names the failing flag's position.
    for (int i = 0; i < 4; i++) EXPECT_EQ(chosen[i], c.chosen[i]) << i;
    // What was offered stays as it was.
    EXPECT_EQ(record.available_parts, c.record.available_parts);
    EXPECT_EQ(record.available_results, c.record.available_results);
  }
}

// On cancel nothing is written back: the zero and the one set here survive, and stock and results
// keep what the offered record started with.
TEST_F(ProjectOptions, CancelLeavesTheChosenFlags) {
  t_project_save_load_options record = offered(true, true, false, false);
  record.chosen_parts = 0;
  record.chosen_parameters = 1;
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  EXPECT_EQ(options->edit_choices(record), wxID_CANCEL);
  EXPECT_EQ(record.chosen_parts, 0);
  EXPECT_EQ(record.chosen_stock, 1);
  EXPECT_EQ(record.chosen_parameters, 1);
  EXPECT_EQ(record.chosen_results, 1);
}

TEST_F(ProjectOptions, KeepsACopyOfTheLastRecord) {
  // Afterwards the kept record has everything available and chosen.
  init_project_options_globals();
  EXPECT_TRUE(last_project_options.available_parts && last_project_options.available_results &&
              last_project_options.chosen_parts && last_project_options.chosen_results);
  // set_choices copies the record into last_project_options, so its stock and results read
  // unavailable.
  options->set_choices(offered(true, false, true, false));
  EXPECT_EQ(last_project_options.available_stock, 0);
  EXPECT_EQ(last_project_options.available_results, 0);
  // set_checks is not bound by the rules of the boxes.
  options->set_checks(false, true, false, true);
  EXPECT_EQ(states(), "eDeD");
  // update_checks reapplies the rules from the kept record: results stays checked and locks parts
  // and parameters checked, while stock, not offered there, ends clear.
  options->update_checks();
  EXPECT_EQ(states(), "DdDD");
}

// As with the selector, the labels change from the constructor's to the catalogue's ("PIECES" for
// "Parts") only when the dialog is shown.
TEST_F(ProjectOptions, ShowsTheCatalogueTextsWhenShown) {
  EXPECT_EQ(options->parts_box->GetLabel(), "Parts");
  EXPECT_EQ(options->parameters_box->GetLabel(), "Parameters");
  wxString shown[5];
  run_modal(options, [&] {
    shown[0] = options->GetTitle();
    shown[1] = options->parts_box->GetLabel();
    shown[2] = options->stock_box->GetLabel();
    shown[3] = options->parameters_box->GetLabel();
    shown[4] = options->results_box->GetLabel();
    options->Close();
  });
  EXPECT_EQ(shown[0], "Options");
  EXPECT_EQ(shown[1], "PIECES");
  EXPECT_EQ(shown[2], "STOCK");
  EXPECT_EQ(shown[3], "Settings (Technical)");
  EXPECT_EQ(shown[4], "Results");
}
