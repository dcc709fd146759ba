// Keeps the keyboard inside a window whose controls come and go.
//
// The toolkit drops the keyboard focus of a control that is disabled, hidden or destroyed
// while it has it, or while its window waits behind a dialog; the window then hears no
// key at all, and F5 starts nothing without a word. Each time a control loses the focus
// and each time the window becomes active again, the keeper looks, once the event is
// handled, whether the focus went nowhere while the window is active, and then gives it
// to a control of the window chosen for that.
#pragma once
#include <wx/eventfilter.h>

class wxTopLevelWindow;
class wxWindow;

class t_keyboard_focus_keeper : public wxEventFilter {
 public:
  // Watches window from now until destroyed; fallback, a control of window, gets the
  // focus that went nowhere.
  t_keyboard_focus_keeper(wxTopLevelWindow& window, wxWindow& fallback);
  ~t_keyboard_focus_keeper() override;
  t_keyboard_focus_keeper(const t_keyboard_focus_keeper&) = delete;
  t_keyboard_focus_keeper& operator=(const t_keyboard_focus_keeper&) = delete;

  int FilterEvent(wxEvent& event) override;

 private:
  void look_later();
  void give_focus_that_went_nowhere();

  wxTopLevelWindow& window;
  wxWindow& fallback;
  bool look_due = false;
};
