// Runs a dialog's real modal loop in a GUI test: the given actions run inside the loop,
// as a user's would, and a dialog they leave open is ended with kStillOpen, so no test
// can hang on it.
#pragma once
#include <wx/dialog.h>

#include <functional>

#include "tests/support/dialog_answers.h"

const int kStillOpen = 4242;

inline int run_modal(wxDialog* dialog, std::function<void()> actions) {
  // wxID_NONE lets the dialog show itself for real.
  t_dialog_answers::get().push_answer([](wxDialog*) { return wxID_NONE; });
  dialog->CallAfter([dialog, actions] {
    actions();
    if (dialog->IsModal()) dialog->EndModal(kStillOpen);
  });
  return dialog->ShowModal();
}

// A click on a button, as the toolkit reports it.
inline void click(wxWindow* button) {
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}
