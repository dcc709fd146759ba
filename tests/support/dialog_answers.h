// Answers every modal dialog and message box a GUI test opens, so no test can block,
// and records what was shown so tests can check titles and texts.
#pragma once
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <vector>

class wxDialog;

struct t_shown_dialog {
  wxString class_name;  // e.g. "wxMessageDialog", "wxFileDialog"
  wxString title;
  wxString message;  // message boxes only
};

class t_dialog_answers : public wxModalDialogHook {
 public:
  // Called with the dialog about to be shown; returns the id ShowModal gives back, or
  // wxID_NONE to have it really shown.
  using t_answer = std::function<int(wxDialog*)>;

  static t_dialog_answers& get();

  // The next dialogs are answered in this order; once the queue is empty a message
  // box with Yes/No gets wxID_NO, any other message box wxID_OK, other dialogs wxID_CANCEL.
  void push_answer(int id);
  void push_answer(t_answer answer);
  void clear();  // forgets queued answers and the record of shown dialogs

  const std::vector<t_shown_dialog>& shown() const { return m_shown; }
  size_t pending_answers() const { return m_answers.size(); }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  std::deque<t_answer> m_answers;
  std::vector<t_shown_dialog> m_shown;
  std::vector<wxDialog*> m_open;  // really shown and not yet closed
};

// Processes pending events and idle handlers a few times, as the event loop would.
void pump_events();
