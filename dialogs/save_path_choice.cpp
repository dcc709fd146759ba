#include "dialogs/save_path_choice.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/translation.h>

#include "dialogs/file_dialog_seam.h"
#include "dialogs/message_box.h"

namespace {
// The question and title of the toolkit's own file dialogs, translated where the
// toolkit's translations are installed.
bool replace_confirmed(const wxString& path) {
  const wxString question = wxString::Format(
      wxGetTranslation(wxT("File '%s' already exists, do you really want to overwrite it?")), path);
  return show_message_box(question, wxGetTranslation(wxT("Confirm")), wxYES_NO | wxICON_QUESTION) ==
         wxYES;
}
}  // namespace

bool choose_save_path(wxFileDialog& dialog, const wxString& folder,
                      t_completed_path_function complete, wxString& path) {
  wxString chosen;
  bool shown = show_file_dialog_in(dialog, folder, chosen);
  while (shown) {
    const wxString completed = complete(chosen, dialog.GetFilterIndex());
    if (completed == chosen || !wxFileExists(completed) || replace_confirmed(completed)) {
      path = completed;
      return true;
    }
    // Shown again in the folder the user chose, with the name as typed. The name alone
    // would leave the dialog in the folder it was browsing, which is not the chosen one
    // when a path was typed, and a second Save would write there.
    const wxString refused = chosen;
    shown = show_file_dialog_at(dialog, refused, chosen);
  }
  return false;
}
