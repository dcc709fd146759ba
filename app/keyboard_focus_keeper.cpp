#include "app/keyboard_focus_keeper.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

t_keyboard_focus_keeper::t_keyboard_focus_keeper(wxTopLevelWindow& window, wxWindow& fallback)
    : window(window), fallback(fallback) {
  wxEvtHandler::AddFilter(this);
}

t_keyboard_focus_keeper::~t_keyboard_focus_keeper() { wxEvtHandler::RemoveFilter(this); }

int t_keyboard_focus_keeper::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_KILL_FOCUS) {
    look_later();
  } else if (type == wxEVT_ACTIVATE && event.GetEventObject() == &window &&
             static_cast<wxActivateEvent&>(event).GetActive()) {
    look_later();
  }
  return Event_Skip;
}

void t_keyboard_focus_keeper::look_later() {
  // Once the command that disabled the control has run to its end: it may give the focus
  // a place of its own.
  if (look_due) return;
  look_due = true;
  window.CallAfter([this] { give_focus_that_went_nowhere(); });
}

void t_keyboard_focus_keeper::give_focus_that_went_nowhere() {
  look_due = false;
  // A focus in a dialog or another program is the user's; so is a window the user left.
  if (!window.IsActive() || wxWindow::FindFocus()) return;
  if (fallback.IsEnabled() && fallback.IsShownOnScreen()) fallback.SetFocus();
}
