// Every dialog and message box of the program as a user meets it under a window manager,
// on the screen the main window's layout check is run on, in every language: the window
// manager shows each title whole beside the title bar's icon and buttons. Built into that
// check, so that one process per screen size walks every language.
#include <gtest/gtest.h>
#include <wx/button.h>

#include <string>

#include "app/project_selector_window.h"
#include "dialogs/choose_lang_window.h"
#include "dialogs/message_box.h"
#include "dialogs/statistics_vorn_window.h"
#include "tests/app/local_http_server.h"
#include "tests/app/program_fixture.h"
#include "tests/support/real_windows.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

namespace {
// No wait of its own: each look waits until the size has held and the title shows, which
// keeps the walk through every language short.
const int kSettleMs = 0;

// The next dialog is really shown; its title is looked at and it is closed with close_with.
void look_at_title_of_next(int close_with = wxID_CANCEL) {
  show_next_dialog_for_real([](wxDialog* dialog) { expect_whole_title(dialog); }, close_with,
                            kSettleMs);
}

// The titles the program gives its message boxes, each with a text it shows under it.
struct t_box {
  const char* title;
  const char* text;
  long style;
};
const t_box kBoxes[] = {
    {"Message", txt_invalid_number, wxOK | wxCENTRE},
    {"Info", txt_cannot_save_the_file, wxOK | wxICON_INFORMATION},
    {"Error", txt_error_loading_file, wxOK | wxICON_ERROR},
    {"info", txt_the_parts_have_been_changed_do, wxYES_NO},
    {"Confirmation", txt_the_parts_have_been_changed_do_2, wxYES_NO | wxCANCEL},
};

using DialogTitles = ProgramTest;

TEST_F(DialogTitles, EveryDialogAndBoxShowsItsWholeTitleInEveryLanguage) {
  // The language dialog of the first start, the one dialog shown in English alone.
  {
    SCOPED_TRACE("language");
    look_at_title_of_next(wxID_OK);
    wxArrayString args;
    args.Add(wxT("tarnwell"));
    ASSERT_TRUE(start_program(args));
    pump_events();
  }
  window().Raise();
  run_events_for(500);
  // Results, so that Statistics opens; a newer version, so that Updates opens its window.
  type_parts({{"1000", "2", "Steel", "A"}});
  type_stock({{"6000", "1", "Steel", "S"}});
  window().parts_grid->modified = false;
  click(window().start_button);
  t_local_http_server server(http_reply("2099.1.1.1\n"));
  ASSERT_TRUE(server.ok());
  window().version_file_address = wxString::FromUTF8(server.address());
  t_dialog_answers::get().clear();

  for (const t_language_filler& language : language_fillers) {
    SCOPED_TRACE(language.name);
    the_interface_file.interface_settings.language = language.name;
    set_language(language.name);
    window().set_texts();

    struct t_command {
      const char* what;
      wxButton* button;
    };
    const t_command commands[] = {{"technical settings", window().technical_settings_button},
                                  {"interface settings", window().interface_settings_button},
                                  {"adhesive labels", window().labels_button},
                                  {"about", window().about_button},
                                  {"updates", window().updates_button}};
    for (const t_command& command : commands) {
      SCOPED_TRACE(command.what);
      look_at_title_of_next();
      click(command.button);
    }

    {
      SCOPED_TRACE("project, and the options from its Save");
      look_at_title_of_next(kProjectSave);
      look_at_title_of_next();
      click(window().project_button);
    }

    {
      SCOPED_TRACE("statistics, and the print-statistics options from its Save");
      show_next_dialog_for_real(
          [](wxDialog* dialog) {
            expect_whole_title(dialog);
            auto* statistics = dynamic_cast<t_statistics_vorn_window*>(dialog);
            ASSERT_NE(statistics, nullptr);
            look_at_title_of_next();
            statistics->ask_report_options();
          },
          wxID_CANCEL, kSettleMs);
      click(window().statistics_button);
    }

    for (const t_box& box : kBoxes) {
      SCOPED_TRACE(box.title);
      look_at_title_of_next();
      show_message_box(wxString::FromUTF8(box.text), wxString::FromUTF8(box.title), box.style);
      pump_events();
    }
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u) << "a dialog was not shown";
    t_dialog_answers::get().clear();
  }
  set_language("English");
  the_interface_file.interface_settings.language = "English";
}
}  // namespace
