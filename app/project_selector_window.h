// The project selector: asks whether to load a project, save it with a choice of
// sections, or save everything, and answers through the value its modal run returns.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxIcon;
class wxKeyEvent;
class wxShowEvent;

// Modal results of the selector; anything else (0 from Escape or Ctrl+W, wxID_CANCEL from
// the close box) runs no project command.
enum {
  kProjectLoad = -4,
  kProjectSave = -5,
  kProjectSaveEverything = -6,
};

class t_project_selector_window : public wxDialog {
 public:
  wxButton* load_button;
  wxButton* save_button;
  wxButton* save_everything_button;

  t_project_selector_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                            const wxSize& size, const wxIcon& icon);
  ~t_project_selector_window() override;

  // Centres the selector on the screen, shows it modally and returns its result.
  int choose();

  void set_texts();

  void on_load_clicked(wxCommandEvent& event);
  void on_save_clicked(wxCommandEvent& event);
  void on_save_everything_clicked(wxCommandEvent& event);
  void on_char_hook(wxKeyEvent& event);
  void on_show(wxShowEvent& event);

 private:
  void end_with(int result);
};
