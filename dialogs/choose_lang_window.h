// The language dialog of the first start, and the language names that it and the interface
// settings dialog offer.
#pragma once
#include <wx/dialog.h>
#include <wx/icon.h>

class wxRadioBox;

// The languages the dialogs offer, named in English whatever the current language, in the
// order shown. A chosen name is stored unchanged; the language switch accepts each one.
constexpr int kDialogLanguageCount = 34;
extern const char* const kDialogLanguageNames[kDialogLanguageCount];
// Index of "English" among them: what a dialog shows when nothing else fits.
constexpr int kDialogEnglishIndex = 8;

class t_choose_lang_window : public wxDialog {
 public:
  // The radio box is the dialog's answer: after the modal loop the opener reads the text of
  // its selected item (selected_language), however the dialog was closed.
  wxRadioBox* language_box;

  t_choose_lang_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                       const wxSize& size, const wxIcon& icon);
  ~t_choose_lang_window() override;

  wxString selected_language() const;
};
