/*
 * The single shared t_dialog_answers records each dialog entering ShowModal, then answers it from
 * a queue of ids or callbacks, falling back to a default when the queue is empty. A callback that
 * returns wxID_NONE lets the dialog really show; Enter then tracks it in m_open until Exit removes
 * it.
 */
#include "tests/support/dialog_answers.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <iterator>

t_dialog_answers& t_dialog_answers::get() {
  static t_dialog_answers answers;
  return answers;
}

void t_dialog_answers::push_answer(int id) {
  m_answers.push_back([id](wxDialog*) { return id; });
}

void t_dialog_answers::push_answer(t_answer answer) { m_answers.push_back(std::move(answer)); }

void t_dialog_answers::clear() {
  m_answers.clear();
  m_shown.clear();
}

int t_dialog_answers::Enter(wxDialog* dialog) {
  // A dialog whose ShowModal builds on another dialog's ShowModal (the toolkit's own
  // message box) comes here twice for one showing; the second time it is on screen.
  for (wxDialog* open : m_open) {
    if (open == dialog) {
      // Pushed again so that each of the two Exit calls removes one entry.
      m_open.push_back(dialog);
      return wxID_NONE;
    }
  }
  t_shown_dialog seen;
  if (dialog->GetClassInfo()) seen.class_name = dialog->GetClassInfo()->GetClassName();
  seen.title = dialog->GetTitle();
  auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
  if (box) seen.message = box->GetMessage();
  m_shown.push_back(seen);

  if (!m_answers.empty()) {
    t_answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    const int id = answer(dialog);
    if (id == wxID_NONE) m_open.push_back(dialog);
    return id;
  }
  if (box) return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_NO : wxID_OK;
  return wxID_CANCEL;
}

void t_dialog_answers::Exit(wxDialog* dialog) {
  // Searching from the back removes the latest entry; std::next(open).base() is the forward
  // iterator to that same element.
  for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
    if (*open == dialog) {
      m_open.erase(std::next(open).base());
      return;
    }
  }
}

void pump_events() {
  // Several rounds, so events posted by handlers in one round are handled in the next.
  for (int i = 0; i < 5; ++i) {
    if (wxTheApp) {
      wxTheApp->ProcessPendingEvents();
      wxTheApp->ProcessIdle();
    }
  }
}
