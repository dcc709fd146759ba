// The parts commands (New, Load, Save, Save as, the question whether to save changed
// parts), the stock file with its backup copy, Clear of the stock and the grid printouts.
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/renderer.h>
#include <wx/stattext.h>

#include "app/main_vorn_window.h"
#include "app/parts_file_io.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/settings_paths.h"
#include "app/stock_grid.h"
#include "data/parts.h"
#include "dialogs/file_dialog_seam.h"
#include "dialogs/message_box.h"
#include "dialogs/print_seam.h"
#include "dialogs/printout_grid.h"
#include "dialogs/save_path_choice.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

namespace {
wxString ui_text(const char* text) { return wxString::FromUTF8(text); }

void report_failed_save(const wxString& path) {
  show_message_box(ui_text(txt_cannot_save_the_file) + wxT("\n") + path, wxT("Error"),
                   wxOK | wxICON_ERROR);
}

// The questions have Yes and No. Escape and the box's close button answer neither: the
// command that asked ends and everything stays as it is.
int asked(const char* question) {
  return show_message_box(ui_text(question), wxT("info"), wxYES_NO);
}

wxString completed_parts_path(const wxString& chosen, int) { return parts_save_path(chosen); }

// The grids draw "Use it" with the toolkit's native check boxes, which can draw only on
// the screen's kind of context; for the length of a print job they are drawn with the
// toolkit's generic ones, which draw on any context, the printer's among them.
class t_printable_check_boxes {
 public:
  t_printable_check_boxes()
      : m_before(
            wxRendererNative::Set(new wxDelegateRendererNative(wxRendererNative::GetGeneric()))) {}
  ~t_printable_check_boxes() { delete wxRendererNative::Set(m_before); }
  t_printable_check_boxes(const t_printable_check_boxes&) = delete;
  t_printable_check_boxes& operator=(const t_printable_check_boxes&) = delete;

 private:
  wxRendererNative* m_before;
};
}  // namespace

bool t_main_vorn_window::take_open_edits() {
  // Both grids, even when the first refuses: no editor is left open over a command.
  const bool parts = parts_grid->take_open_edit();
  const bool stock = stock_grid->take_open_edit();
  return parts && stock;
}

bool t_main_vorn_window::ask_to_save_parts() {
  // A text still in a cell's editor is an edit: it can change the parts, and so whether
  // the question is asked; a refused one ends the command (the window stays open).
  if (!take_open_edits()) return false;
  if (!parts_grid->modified) return true;
  switch (asked(txt_do_you_want_to_save_the)) {
    case wxYES:
      return save_changed_parts();
    case wxNO:
      return true;
    default:
      return false;
  }
}

bool t_main_vorn_window::save_changed_parts() {
  // Checked before a name is asked for: a grid that cannot be saved needs none.
  if (!parts_grid->validate_before_saving()) return false;
  if (!the_file_names.parts_file_name.empty()) return save_parts();
  wxString path;
  if (!choose_parts_save_path(default_parts_file_name("_"), path)) return false;
  const wxString before = the_file_names.parts_file_name;
  the_file_names.parts_file_name = path;
  if (save_parts()) return true;
  // A file that was not written does not become the parts' file.
  the_file_names.parts_file_name = before;
  return false;
}

bool t_main_vorn_window::save_parts() {
  const wxString& path = the_file_names.parts_file_name;
  if (path.empty() || parts_file_format(path) == k_parts_file_other) return false;
  if (!parts_grid->validate_before_saving()) return false;
  t_parts parts;
  parts_grid->to_parts_list(parts);
  if (!write_parts_file(path, parts)) {
    report_failed_save(path);
    return false;
  }
  parts_grid->modified = false;
  return true;
}

bool t_main_vorn_window::save_parts_as(const wxString& chosen_path) {
  const wxString before = the_file_names.parts_file_name;
  the_file_names.parts_file_name = parts_save_path(chosen_path);
  if (!save_parts()) {
    the_file_names.parts_file_name = before;
    return false;
  }
  show_parts_file_name(the_file_names.parts_file_name);
  return true;
}

bool t_main_vorn_window::load_parts_file(const wxString& path) {
  if (parts_file_format(path) == k_parts_file_other) return false;
  t_parts parts;
  const t_parts_file_loading loading = load_parts_for_the_grid(path, parts);
  if (!loading.read) {
    // The grid keeps its parts and the file does not become the current one, so a later
    // Save cannot write over a file that was never read.
    tell_parts_file_loading(loading);
    return false;
  }
  parts_grid->clear();
  parts_grid->from_parts_list(parts);
  fit_columns();
  reset_results();
  // Unchanged parts: the file holds all the grid shows, so closing asks nothing.
  parts_grid->modified = false;
  if (loading.held_whole()) {
    the_file_names.parts_file_name = path;
    parts_source_folder.clear();
    show_parts_file_name(path);
  } else {
    // Not the current file: a Save would write the grid over what it leaves out, so Save
    // asks for a name instead.
    the_file_names.parts_file_name.clear();
    show_parts_file_name(wxString());
    offer_saving_beside(path);
  }
  tell_parts_file_loading(loading);
  return true;
}

void t_main_vorn_window::offer_saving_beside(const wxString& path) {
  parts_source_folder = wxFileName(path).GetPath();
}

bool t_main_vorn_window::choose_parts_save_path(const wxString& name, wxString& path) {
  wxFileDialog& dialog = save_parts_file_dialog();
  const wxString& current = the_file_names.parts_file_name;
  dialog.SetFilename(name);
  return choose_save_path(dialog,
                          current.empty() ? parts_source_folder : wxFileName(current).GetPath(),
                          completed_parts_path, path);
}

void t_main_vorn_window::on_new_parts_clicked(wxCommandEvent& event) {
  if (ask_to_save_parts()) {
    parts_grid->clear();
    parts_grid->modified = false;
    the_file_names.parts_file_name.clear();
    parts_source_folder.clear();
    reset_results();
    show_parts_file_name(wxString());
  }
  event.Skip();
}

void t_main_vorn_window::on_load_parts_clicked(wxCommandEvent& event) {
  wxString path;
  if (ask_to_save_parts() &&
      show_file_dialog_in(load_parts_file_dialog(), loaded_parts_folder, path)) {
    loaded_parts_folder = wxFileName(path).GetPath();
    load_parts_file(path);
  }
  event.Skip();
}

void t_main_vorn_window::on_save_parts_clicked(wxCommandEvent& event) {
  if (!take_open_edits()) {
    event.Skip();
    return;
  }
  if (!the_file_names.parts_file_name.empty())
    save_parts();
  else
    on_save_parts_as_clicked(event);
  event.Skip();
}

void t_main_vorn_window::on_save_parts_as_clicked(wxCommandEvent& event) {
  if (take_open_edits() && parts_grid->validate_before_saving()) {
    wxString path;
    if (choose_parts_save_path(default_parts_file_name("_VORN_"), path)) save_parts_as(path);
  }
  event.Skip();
}

bool t_main_vorn_window::save_stock() {
  if (!the_project || !stock_grid->validate_before_saving()) return false;
  if (write_stock_file()) return true;
  report_failed_save(the_file_names.stock_file_name);
  return false;
}

bool t_main_vorn_window::write_stock_file() {
  stock_grid->to_stock_list(*the_project->stock);
  const wxString& path = the_file_names.stock_file_name;
  const bool saved = !path.empty() && the_project->stock->save_file(path.utf8_str().data());
  // The copy is a history of the stock; losing one copy loses nothing of the stock.
  save_stock_backup(the_file_names, *the_project->stock);
  if (saved) {
    stock_file_seen = file_state_of(path.utf8_str().data());
    stock_file_unread = false;
    stock_save_failed_at_close = false;
  }
  return saved;
}

bool t_main_vorn_window::stock_file_needs_answer() const {
  const wxString& path = the_file_names.stock_file_name;
  // A file that has gone loses nothing when written.
  if (stock_file_unread) return wxFileExists(path);
  return changed_since(stock_file_seen, path.utf8_str().data());
}

int t_main_vorn_window::ask_before_replacing_stock(bool can_cancel) {
  const wxString& path = the_file_names.stock_file_name;
  if (!stock_file_needs_answer()) return wxYES;
  wxString question =
      (stock_file_unread
           ? wxT("The stock file could not be read when the program started:\n")
           : wxT("The stock file was changed by another window or program after this window "
                 "read it:\n")) +
      path +
      wxT("\nReplace it with the stock shown in this window? Yes replaces it and keeps the "
          "file's version in the backup folder; No leaves the file as it is and keeps this "
          "window's stock in the backup folder:\n") +
      the_file_names.backup_folder;
  if (can_cancel) question += wxT("\nCancel keeps the window open.");
  const int answer =
      show_message_box(question, wxT("Confirmation"),
                       (can_cancel ? wxYES_NO | wxCANCEL : wxYES_NO) | wxICON_WARNING);
  if (answer == wxYES) {
    keep_stock_file_copy(the_file_names, "replaced");
    return wxYES;
  }
  // A box closed without an answer writes nothing over the file.
  return answer == wxNO || !can_cancel ? wxNO : wxCANCEL;
}

void t_main_vorn_window::keep_stock_in_backup() {
  if (!the_project || !stock_grid->validate_before_saving()) return;
  stock_grid->to_stock_list(*the_project->stock);
  save_stock_backup(the_file_names, *the_project->stock);
}

void t_main_vorn_window::on_clear_stock_clicked(wxCommandEvent& event) {
  if (take_open_edits() && asked(txt_do_you_want_to_delete_the) == wxYES) {
    stock_grid->clear();
    reset_results();
  }
  event.Skip();
}

void t_main_vorn_window::show_parts_file_name(const wxString& path) {
  parts_caption->SetToolTip(path);
  // As written: an '&' in a file's name is no mnemonic.
  parts_file_label->SetLabelText(path);
}

void t_main_vorn_window::show_project_lists() {
  if (!the_project) return;
  parts_grid->clear();
  parts_grid->from_parts_list(*the_project->parts);
  stock_grid->clear();
  stock_grid->from_stock_list(*the_project->stock);
}

void t_main_vorn_window::print_grid(wxGrid* grid, const char* title) {
  t_printout_grid printout(grid, ui_text(title));
  wxPrinterError outcome;
  {
    t_printable_check_boxes check_boxes;
    outcome = print_with_dialog(this, printout);
  }
  if (outcome != wxPRINTER_NO_ERROR) log_print_failure(outcome);
}

void t_main_vorn_window::on_print_parts(wxCommandEvent& event) {
  if (take_open_edits()) print_grid(parts_grid, txt_pieces_2);
  event.Skip();
}

void t_main_vorn_window::on_print_stock(wxCommandEvent& event) {
  if (take_open_edits()) print_grid(stock_grid, txt_stock);
  event.Skip();
}
