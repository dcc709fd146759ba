/*
 * Keeps one process-wide function pointer that, when set, replaces the toolkit's modal file
 * dialog. Every show_* call checks it first, and only the toolkit path is given a folder or a full
 * start path.
 */
#include "dialogs/file_dialog_seam.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {
t_file_dialog_function g_file_dialog = nullptr;
}

t_file_dialog_function set_file_dialog_function(t_file_dialog_function function) {
  t_file_dialog_function before = g_file_dialog;
  g_file_dialog = function;
  return before;
}

bool show_file_dialog(wxFileDialog& dialog, wxString& path) {
  if (g_file_dialog) return g_file_dialog(dialog, path);
  return show_toolkit_file_dialog(dialog, path);
}

bool show_file_dialog_in(wxFileDialog& dialog, const wxString& folder, wxString& path) {
  if (!g_file_dialog && !folder.empty()) dialog.SetDirectory(folder);
  return show_file_dialog(dialog, path);
}

bool show_file_dialog_at(wxFileDialog& dialog, const wxString& start, wxString& path) {
  if (g_file_dialog) {
    // A test's function gets only the name part of start, since the folder is never set.
    dialog.SetFilename(wxFileName(start).GetFullName());
    return g_file_dialog(dialog, path);
  }
  dialog.SetPath(start);
  return show_toolkit_file_dialog(dialog, path);
}

bool show_toolkit_file_dialog(wxFileDialog& dialog, wxString& path) {
  if (dialog.ShowModal() != wxID_OK) return false;
  path = dialog.GetPath();
  // A dialog closed with OK but reporting an empty path counts as no choice.
  return !path.empty();
}
