/*
 * Builds the first-start language dialog: a radio box of the shared English language names in
 * three columns, English preselected, above an OK button. The dialog is fitted to its contents and
 * title now and again on each resize and show. After the modal loop the opener reads the chosen
 * name through selected_language.
 */
#include "dialogs/choose_lang_window.h"

#include <wx/arrstr.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "dialogs/dialog_fit.h"

const char* const kDialogLanguageNames[kDialogLanguageCount] = {
    "Afrikaans", "Albanian",   "Arabic",     "Bulgarian", "Croatian",  "Czech",      "Danish",
    "Dutch",     "English",    "Estonian",   "Finnish",   "French",    "German",     "Greek",
    "Hungarian", "Indonesian", "Italian",    "Korean",    "Latvian",   "Lithuanian", "Malaysian",
    "Norwegian", "Polish",     "Portuguese", "Romana",    "Russian",   "Slovak",     "Slovenian",
    "Spanish",   "Swedish",    "Thai",       "Turkish",   "Ukrainian", "Vietnamese",
};

namespace {
const int kLanguageColumns = 3;

wxArrayString language_choices() {
  wxArrayString names;
  // Converted in the array's order, so item i of the box is name i and index 8 is English.
  for (const char* name : kDialogLanguageNames) names.Add(wxString::FromUTF8(name));
  return names;
}
}  // namespace

t_choose_lang_window::t_choose_lang_window(wxWindow* parent, const wxString& title,
                                           const wxPoint& pos, const wxSize& size,
                                           const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
  if (icon.IsOk()) SetIcon(icon);
  // The caption stays English like the names: the user has not chosen a language yet.
  language_box = new wxRadioBox(this, wxID_ANY, "Language", wxDefaultPosition, wxDefaultSize,
                                language_choices(), kLanguageColumns, wxRA_SPECIFY_COLS);
  // Preselected so that a dialog closed without a choice still answers with a valid name.
  language_box->SetSelection(kDialogEnglishIndex);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(language_box, 0, wxEXPAND);
  column->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND);
  SetSizer(column);
  fit_dialog(this);
  keep_dialog_fitted(this);
}

t_choose_lang_window::~t_choose_lang_window() {}

wxString t_choose_lang_window::selected_language() const {
  return language_box->GetStringSelection();
}
