// Which presses of the key that starts a run (F5) really start one.
//
// GTK hands a key the focused control leaves alone to every enclosing window in turn, each
// hand-over a char hook of its own with the press's time stamp; and a key held down repeats
// its press with new time stamps, while the toolkit's repeat flag cannot be trusted under
// GTK. A press starts a run only when it is new and the key has been let go since the last
// run it started. The release is seen by watching every event of the program; a release
// made while a native window (a message box of the platform) had the keyboard never
// reaches the toolkit, so whenever one of the program's windows becomes active again the
// keyboard itself is asked whether the key is still down.
#pragma once
#include <wx/event.h>
#include <wx/eventfilter.h>

class t_run_key_watch : public wxEventFilter {
 public:
  // Watches key (a toolkit key code) from now until destroyed.
  explicit t_run_key_watch(int key);
  ~t_run_key_watch() override;

  // True when press, a key-down or char hook event of the key, starts a run; the key then
  // counts as held down until it is released.
  bool starts_run(const wxKeyEvent& press);

  int FilterEvent(wxEvent& event) override;

 private:
  int key;
  bool held = false;
  long last_timestamp = 0;
};
