#include "app/run_key_watch.h"

#include <wx/utils.h>

t_run_key_watch::t_run_key_watch(int key) : key(key) { wxEvtHandler::AddFilter(this); }

t_run_key_watch::~t_run_key_watch() { wxEvtHandler::RemoveFilter(this); }

bool t_run_key_watch::starts_run(const wxKeyEvent& press) {
  if (press.GetKeyCode() != key) return false;
  // An event without a time stamp was made by the program, not by the keyboard: no key
  // is held down behind it.
  const long timestamp = press.GetTimestamp();
  if (timestamp == 0) return true;
  if (held || timestamp == last_timestamp) return false;
  last_timestamp = timestamp;
  held = true;
  return true;
}

int t_run_key_watch::FilterEvent(wxEvent& event) {
  if (held) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_UP) {
      if (static_cast<wxKeyEvent&>(event).GetKeyCode() == key) held = false;
    } else if (type == wxEVT_ACTIVATE && static_cast<wxActivateEvent&>(event).GetActive()) {
      if (!wxGetKeyState(static_cast<wxKeyCode>(key))) held = false;
    }
  }
  return Event_Skip;
}
