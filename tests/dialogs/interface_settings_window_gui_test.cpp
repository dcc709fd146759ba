// The interface settings dialog and the first-start language dialog on a real toolkit:
// what they load from and store into the settings record, when, and what they show.
#include "dialogs/interface_settings_window.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>

#include <cstdio>
#include <string>

#include "data/interface_settings.h"
#include "dialogs/choose_lang_window.h"
#include "dialogs/font_button.h"
#include "tests/support/dialog_answers.h"
#include "texts/ui_texts.h"

namespace {
// Faces the test machine has (fontconfig's DejaVu family).
const char kSerif[] = "DejaVu Serif";
const char kMono[] = "DejaVu Sans Mono";
const char kSans[] = "DejaVu Sans";

// Sets all four fields a stored font has: face, size, bold and italic.
void set_font(t_font& font, const char* face, int size, bool bold, bool italic) {
  font.set_name(face);
  font.size = size;
  font.bold = bold;
  font.italic = italic;
}

void expect_font(const t_font& font, const char* face, int size, bool bold, bool italic) {
  EXPECT_STREQ(font.face(), face);
  EXPECT_EQ(font.size, size);
  EXPECT_EQ(font.bold, bold);
  EXPECT_EQ(font.italic, italic);
}

// Builds a toolkit font from the default family with no underline, used in place of what a user
// would pick.
wxFont toolkit_font(const char* face, int size, bool bold, bool italic) {
  wxFont font(size, wxFONTFAMILY_DEFAULT, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
              bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, face);
  return font;
}

// Fixture with a settings record whose language and three fonts all differ from one another, and a
// dialog built on it.
class InterfaceSettingsWindow : public testing::Test {
 protected:
  wxFrame* frame = nullptr;
  t_interface_settings global;  // stands for the program's record
  t_interface_settings_vorn_window* dialog = nullptr;

  void SetUp() override {
    // Clearing the shared answer queue keeps a leftover answer from another test from answering
    // this test's dialogs.
    t_dialog_answers::get().clear();
    fill_ui_texts_english();
    global.language = "Dutch";
    set_font(global.font, kSerif, 14, true, false);
    set_font(global.font_print, kMono, 9, false, true);
    set_font(global.font_grid, kSans, 11, false, false);
    frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
    // The dialog is parented to the frame and given the address of the record.
    dialog = new t_interface_settings_vorn_window(frame, &global, "Interface Settings",
                                                  wxPoint(50, 0), wxSize(450, -1));
  }
  void TearDown() override {
    // Every answer pushed must have been used. A leftover means a dialog the test expected never
    // opened.
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u);
    t_dialog_answers::get().clear();
    // The frame and the dialog are destroyed on a later event, so pending events are pumped to
    // finish that before the next test.
    frame->Destroy();  // takes the dialog with it
    pump_events();
  }

  // What the user would see: the language and the three buttons.
  std::string language() const { return language_choice_text().ToStdString(); }
  // The language as shown is the selected string of the choice.
  wxString language_choice_text() const { return dialog->language_choice->GetStringSelection(); }
};
}  // namespace

// After construction the fonts come from the record while the language shows English, even though
// the record holds Dutch.
TEST_F(InterfaceSettingsWindow, BuildsWithTheGlobalFontsAndFixedCaptions) {
  EXPECT_EQ(dialog->GetTitle(), "Interface Settings");
  EXPECT_EQ(dialog->GetSize().x, 450);
  EXPECT_EQ(dialog->language_choice->GetCount(), 34u);
  EXPECT_EQ(language(), "English");
  EXPECT_EQ(dialog->drawing_group->GetLabel(), "Drawing");
  // A font button's label is the face name, a comma, then the point size.
  EXPECT_EQ(dialog->drawing_font_button->GetLabel(), "DejaVu Serif, 14");
  EXPECT_EQ(dialog->printing_font_button->GetLabel(), "DejaVu Sans Mono, 9");
  EXPECT_EQ(dialog->grid_font_button->GetLabel(), "DejaVu Sans, 11");
  const wxFont shown = dialog->drawing_font_button->GetFont();
  EXPECT_EQ(shown.GetFaceName(), kSerif);
  EXPECT_EQ(shown.GetPointSize(), 14);
  EXPECT_EQ(shown.GetWeight(), wxFONTWEIGHT_BOLD);
}

// The stored name is matched against the list ignoring case, and the shown list spelling is what
// store_settings writes back. An empty name or a name not in the list shows and stores English.
TEST_F(InterfaceSettingsWindow, LanguageIsMatchedIgnoringCaseElseEnglish) {
  struct LanguageCase {
    const char* stored;
    const char* shown;
  };
  const LanguageCase cases[] = {
      {"german", "German"},   {"GERMAN", "German"},
      {"Romana", "Romana"},   {"Vietnamese", "Vietnamese"},
      {"Chinese", "English"}, {"Hindi", "English"},
      {"", "English"},        {"Deutsch", "English"},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.stored);
    t_interface_settings settings;
    settings.language = c.stored;
    dialog->load_settings(settings);
    EXPECT_EQ(language(), c.shown);
    t_interface_settings stored;
    stored.language = "unchanged";
    dialog->store_settings(stored);
    EXPECT_STREQ(stored.language.c_str(), c.shown);
  }
}

// Fonts that are loaded and then stored come back with the same face, size and style.
TEST_F(InterfaceSettingsWindow, FontsGoThroughTheButtonsUnchanged) {
  t_interface_settings settings;
  set_font(settings.font, kMono, 20, true, true);
  set_font(settings.font_print, kSans, 8, false, false);
  set_font(settings.font_grid, kSerif, 12, true, false);
  dialog->load_settings(settings);
  t_interface_settings stored;
  dialog->store_settings(stored);
  expect_font(stored.font, kMono, 20, true, true);
  expect_font(stored.font_print, kSans, 8, false, false);
  expect_font(stored.font_grid, kSerif, 12, true, false);
}

TEST_F(InterfaceSettingsWindow, StoresIntoTheRecordOnlyOnOk) {
  // The user picks German and a new drawing font, then leaves with the given button.
  auto user = [this](int button) {
    // The returned function stands in for the user when the modal dialog opens: it changes the
    // language and the drawing font, then returns the given button id.
    return [this, button](wxDialog*) {
      dialog->language_choice->SetStringSelection("German");
      dialog->drawing_font_button->show_font(toolkit_font(kMono, 17, false, true));
      return button;
    };
  };

  t_dialog_answers::get().push_answer(user(wxID_CANCEL));
  EXPECT_EQ(dialog->edit_settings(global), wxID_CANCEL);
  EXPECT_STREQ(global.language.c_str(), "Dutch");
  expect_font(global.font, kSerif, 14, true, false);

  // The next showing starts from the record again, not from the cancelled choice.
  dialog->load_settings(global);
  EXPECT_EQ(language(), "Dutch");
  EXPECT_EQ(dialog->drawing_font_button->GetLabel(), "DejaVu Serif, 14");

  t_dialog_answers::get().push_answer(user(wxID_OK));
  // On OK the language and the drawing font are stored. The print and grid fonts keep their
  // earlier values because the user did not touch them.
  EXPECT_EQ(dialog->edit_settings(global), wxID_OK);
  EXPECT_STREQ(global.language.c_str(), "German");
  expect_font(global.font, kMono, 17, false, true);
  expect_font(global.font_print, kMono, 9, false, true);
  expect_font(global.font_grid, kSans, 11, false, false);
}

// Showing the dialog sets its title and the grid group from the catalogue strings, and reloads
// from the record. The Thai choice and the size 30 font set before showing are replaced by Dutch
// and Serif 14.
TEST_F(InterfaceSettingsWindow, ShowingPutsTheCatalogueTextsAndReloadsTheRecord) {
  snprintf(txt_interface_settings, sizeof txt_interface_settings, "%s",
           "Réglages de l\xE2\x80\x99interface");
  snprintf(txt_tables, sizeof txt_tables, "%s", "Tableaux");
  dialog->drawing_font_button->show_font(toolkit_font(kSans, 30, false, false));
  dialog->language_choice->SetStringSelection("Thai");

  dialog->Show();
  pump_events();
  EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8("Réglages de l\xE2\x80\x99interface"));
  EXPECT_EQ(dialog->drawing_group->GetLabel(), "Drawing");
  EXPECT_EQ(dialog->printing_group->GetLabel(), "Printing");
  EXPECT_EQ(dialog->grid_group->GetLabel(), "Tableaux");
  EXPECT_EQ(language(), "Dutch");
  EXPECT_EQ(dialog->drawing_font_button->GetLabel(), "DejaVu Serif, 14");
  dialog->Hide();
  pump_events();
  // The catalogue strings are globals, so the English texts are put back for the tests that
  // follow.
  fill_ui_texts_english();
}

TEST_F(InterfaceSettingsWindow, FontButtonOpensTheFontDialogOnItsFont) {
  struct ButtonCase {
    // A pointer to member picks each of the three buttons in turn.
    t_font_button* t_interface_settings_vorn_window::*button;
    const char* face;
  };
  const ButtonCase buttons[] = {
      {&t_interface_settings_vorn_window::drawing_font_button, kSerif},
      {&t_interface_settings_vorn_window::printing_font_button, kMono},
      {&t_interface_settings_vorn_window::grid_font_button, kSans},
  };
  for (const ButtonCase& c : buttons) {
    SCOPED_TRACE(c.face);
    t_font_button* button = dialog->*c.button;
    bool checked = false;
    // Checks that the dialog opened is a font dialog that starts from the button's font with
    // symbols and effects turned off. It then picks Mono 22 bold italic and answers OK.
    t_dialog_answers::get().push_answer([&](wxDialog* shown) -> int {
      auto* font_dialog = dynamic_cast<wxFontDialog*>(shown);
      EXPECT_NE(font_dialog, nullptr);
      if (!font_dialog) return wxID_CANCEL;
      wxFontData& data = font_dialog->GetFontData();
      EXPECT_EQ(data.GetInitialFont().GetFaceName(), c.face);
      EXPECT_FALSE(data.GetAllowSymbols());
      EXPECT_FALSE(data.GetEnableEffects());
      data.SetChosenFont(toolkit_font(kMono, 22, true, true));
      checked = true;
      return wxID_OK;
    });
    // The click is simulated by sending a button event with the button's id straight to the
    // button.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    EXPECT_TRUE(checked);
    EXPECT_EQ(button->GetLabel(), "DejaVu Sans Mono, 22");
    EXPECT_EQ(button->GetFont().GetPointSize(), 22);
  }
  // Nothing reaches the record before store_settings.
  expect_font(global.font, kSerif, 14, true, false);
  t_interface_settings stored;
  dialog->store_settings(stored);
  expect_font(stored.font, kMono, 22, true, true);
  expect_font(stored.font_print, kMono, 22, true, true);
  expect_font(stored.font_grid, kMono, 22, true, true);
}

TEST_F(InterfaceSettingsWindow, CancellingTheFontDialogChangesNothing) {
  // The font is chosen inside the dialog and then cancelled, and the button must keep its old
  // font.
  t_dialog_answers::get().push_answer([](wxDialog* shown) -> int {
    // A choice made inside the font dialog does not count when it is cancelled.
    if (auto* font_dialog = dynamic_cast<wxFontDialog*>(shown))
      font_dialog->GetFontData().SetChosenFont(toolkit_font(kMono, 30, false, false));
    return wxID_CANCEL;
  });
  t_font_button* button = dialog->drawing_font_button;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
  EXPECT_EQ(button->GetLabel(), "DejaVu Serif, 14");
  t_interface_settings stored;
  dialog->store_settings(stored);
  expect_font(stored.font, kSerif, 14, true, false);
}

// Only wxFONTWEIGHT_BOLD is stored as bold, and only wxFONTSTYLE_ITALIC as italic. Semibold with
// slant is stored as plain. The fractional size 10.4 is both shown and stored as 10.
TEST_F(InterfaceSettingsWindow, ChosenStyleIsStoredAsBoldItalicOrPlain) {
  struct StyleCase {
    wxFontWeight weight;
    wxFontStyle style;
    bool bold;
    bool italic;
  };
  const StyleCase cases[] = {
      {wxFONTWEIGHT_BOLD, wxFONTSTYLE_ITALIC, true, true},
      {wxFONTWEIGHT_SEMIBOLD, wxFONTSTYLE_SLANT, false, false},
      {wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, false, false},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.weight));
    wxFont font(wxFontInfo(10).FaceName(kSans));
    font.SetWeight(c.weight);
    font.SetStyle(c.style);
    font.SetFractionalPointSize(10.4);
    dialog->grid_font_button->show_font(font);
    EXPECT_EQ(dialog->grid_font_button->GetLabel(), "DejaVu Sans, 10");
    t_interface_settings stored;
    dialog->store_settings(stored);
    expect_font(stored.font_grid, kSans, 10, c.bold, c.italic);
  }
}

// A face the system cannot find still shows its stored name on the button, and storing writes the
// same face, size and bold back.
TEST_F(InterfaceSettingsWindow, AFaceTheSystemLacksLeavesTheRecordAlone) {
  t_interface_settings settings;
  set_font(settings.font, "No Such Face Anywhere", 13, true, false);
  dialog->load_settings(settings);
  EXPECT_EQ(dialog->drawing_font_button->GetLabel(), "No Such Face Anywhere, 13");
  dialog->store_settings(settings);
  expect_font(settings.font, "No Such Face Anywhere", 13, true, false);
}

namespace {
// Builds the language window at the default position and size with no icon.
t_choose_lang_window* make_language_window(wxWindow* parent) {
  return new t_choose_lang_window(parent, "Language", wxDefaultPosition, wxDefaultSize, wxNullIcon);
}
}  // namespace

// The box holds 34 languages in 3 columns. Index 24 is Romana, and English is selected until the
// user picks another.
TEST(ChooseLangWindow, OffersTheLanguagesWithEnglishSelected) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
  t_choose_lang_window* window = make_language_window(frame);
  EXPECT_EQ(window->GetTitle(), "Language");
  ASSERT_EQ(window->language_box->GetCount(), 34u);
  EXPECT_EQ(window->language_box->GetString(0), "Afrikaans");
  EXPECT_EQ(window->language_box->GetString(24), "Romana");
  EXPECT_EQ(window->language_box->GetString(33), "Vietnamese");
  EXPECT_EQ(window->language_box->GetColumnCount(), 3u);
  EXPECT_EQ(window->language_box->GetLabel(), "Language");
  EXPECT_EQ(window->selected_language(), "English");
  frame->Destroy();
  pump_events();
}

TEST(ChooseLangWindow, ReturnsTheChosenLanguageHoweverItCloses) {
  struct ChoiceCase {
    // The answer function selects this language, or leaves the radio box untouched when it is
    // null, and returns the button.
    const char* chosen;  // null: the user does not touch the radio box
    int button;
    const char* answer;
  };
  const ChoiceCase cases[] = {
      {nullptr, wxID_OK, "English"},
      {nullptr, wxID_CANCEL, "English"},
      {"Polish", wxID_OK, "Polish"},
      {"Slovenian", wxID_CANCEL, "Slovenian"},
  };
  // One frame is the parent of every window made in the loop, and destroying it frees them all.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.chosen ? c.chosen : "untouched");
    t_choose_lang_window* window = make_language_window(frame);
    t_dialog_answers::get().push_answer([&](wxDialog* shown) {
      if (c.chosen)
        static_cast<t_choose_lang_window*>(shown)->language_box->SetStringSelection(c.chosen);
      return c.button;
    });
    window->Centre();
    window->ShowModal();
    // The choice is returned whether the window was closed with OK or with Cancel.
    EXPECT_EQ(window->selected_language(), c.answer);
  }
  frame->Destroy();
  pump_events();
}
