// A program started inside the test's toolkit application, in a fresh HOME: the start-up
// and shut-down steps of the real program, message boxes through the toolkit (answered and
// recorded by t_dialog_answers), file dialogs answered with paths the test chooses.
#pragma once
#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/radiobox.h>

#include <deque>
#include <string>
#include <vector>

#include "app/main_vorn_window.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/settings_paths.h"
#include "app/stock_grid.h"
#include "app/vorn_app.h"
#include "data/the_interface_file.h"
#include "dialogs/choose_lang_window.h"
#include "dialogs/file_dialog_seam.h"
#include "dialogs/message_box.h"
#include "runs/project.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/temp_home.h"

// Paths the next file dialogs report when the test answers them with wxID_OK.
inline std::deque<wxString>& next_file_paths() {
  static std::deque<wxString> paths;
  return paths;
}

// Messages of the file dialogs shown (the native dialogs report no title of their own).
inline std::vector<std::string>& shown_file_dialogs() {
  static std::vector<std::string> messages;
  return messages;
}

// The file dialog seam for tests: the dialog goes through the modal hook (which records it
// and gives the test's answer); on wxID_OK the chosen path is the next queued one.
inline bool choose_queued_path(wxFileDialog& dialog, wxString& path) {
  shown_file_dialogs().push_back(dialog.GetMessage().utf8_str().data());
  if (dialog.ShowModal() != wxID_OK) return false;
  if (next_file_paths().empty()) return false;
  path = next_file_paths().front();
  next_file_paths().pop_front();
  return true;
}

// Answers the first-start language dialog with the named language.
inline t_dialog_answers::t_answer choose_language(const char* language) {
  return [language](wxDialog* dialog) {
    auto* window = dynamic_cast<t_choose_lang_window*>(dialog);
    EXPECT_NE(window, nullptr) << "expected the language dialog";
    if (window) window->language_box->SetStringSelection(wxString::FromUTF8(language));
    return static_cast<int>(wxID_OK);
  };
}

class ProgramTest : public testing::Test {
 protected:
  t_temp_home home;
  t_message_box_function message_box_before = nullptr;
  t_file_dialog_function file_dialog_before = nullptr;

  void SetUp() override {
    message_box_before = set_message_box_function(toolkit_message_box);
    file_dialog_before = set_file_dialog_function(choose_queued_path);
    next_file_paths().clear();
    shown_file_dialogs().clear();
    t_dialog_answers::get().clear();
    forget_process_state();
  }

  void TearDown() override {
    if (the_main_window) {
      the_main_window->parts_grid->modified = false;
      the_main_window->Close(true);
      pump_events();
    }
    if (the_project) end_program();
    t_dialog_answers::get().clear();
    set_file_dialog_function(file_dialog_before);
    set_message_box_function(message_box_before);
  }

  // What a new process would hold before start-up: the program-wide objects as built
  // by static initialisation.
  static void forget_process_state() {
    the_file_names = t_file_names();
    the_drawing_view.result_state = kResultsNone;
    the_interface_file.first_start = true;
    the_interface_file.interface_settings.reset();
    the_interface_file.program_version = "";
  }

  // The settings root the program uses in this HOME.
  static std::string root() {
    return wxFileName(the_file_names.stock_file_name).GetPath().utf8_str().data();
  }

  // Starts the program; on a first start the language dialog is answered with language.
  bool start(const std::vector<wxString>& arguments = {}, const char* language = "English") {
    if (the_interface_file.first_start)
      t_dialog_answers::get().push_answer(choose_language(language));
    wxArrayString args;
    args.Add(wxT("tarnwell"));
    for (const wxString& argument : arguments) args.Add(argument);
    const bool started = start_program(args);
    pump_events();
    return started;
  }

  // Closes the window as the user would and, when it went, runs the exit step.
  bool close_program() {
    the_main_window->Close(false);
    pump_events();
    if (the_main_window) return false;
    end_program();
    return true;
  }

  // Starts again as a new process would, in the same HOME.
  bool restart(const std::vector<wxString>& arguments = {}) {
    t_dialog_answers::get().clear();
    forget_process_state();
    return start(arguments);
  }

  static t_main_vorn_window& window() { return *the_main_window; }

  static void click(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    pump_events();
  }

  static void press_f5() {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F5;
    key.SetEventObject(the_main_window);
    the_main_window->ProcessWindowEvent(key);
    pump_events();
  }

  // Message boxes and other dialogs but file dialogs shown since the last clear, as
  // "title|text".
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const t_shown_dialog& shown : t_dialog_answers::get().shown())
      if (shown.class_name != wxT("wxFileDialog"))
        out.push_back(std::string(shown.title.utf8_str().data()) + "|" +
                      shown.message.utf8_str().data());
    return out;
  }

  static std::vector<std::string> dialog_titles() {
    std::vector<std::string> out;
    for (const t_shown_dialog& shown : t_dialog_answers::get().shown())
      out.push_back(shown.title.utf8_str().data());
    return out;
  }

  // Fills the parts grid from rows of {length, quantity, material, label}.
  static void type_parts(const std::vector<std::vector<const char*>>& rows) {
    t_parts_grid* grid = window().parts_grid;
    grid->clear();
    const int missing = static_cast<int>(rows.size()) - grid->GetNumberRows();
    if (missing > 0) grid->AppendRows(missing);
    const t_parts_columns& c = grid->columns();
    for (size_t r = 0; r < rows.size(); r++) {
      const int row = static_cast<int>(r);
      const int columns[] = {c.Length, c.Quantity, c.Material, c.Label};
      for (size_t i = 0; i < rows[r].size() && i < 4; i++)
        grid->SetCellValue(row, columns[i], wxString::FromUTF8(rows[r][i]));
    }
  }

  static void type_stock(const std::vector<std::vector<const char*>>& rows) {
    t_stock_grid* grid = window().stock_grid;
    grid->clear();
    const int missing = static_cast<int>(rows.size()) - grid->GetNumberRows();
    if (missing > 0) grid->AppendRows(missing);
    const t_stock_columns& c = grid->columns();
    for (size_t r = 0; r < rows.size(); r++) {
      const int row = static_cast<int>(r);
      const int columns[] = {c.Length, c.Quantity, c.Material, c.Label};
      for (size_t i = 0; i < rows[r].size() && i < 4; i++)
        grid->SetCellValue(row, columns[i], wxString::FromUTF8(rows[r][i]));
    }
  }
};
