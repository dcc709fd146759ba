// The project options dialog: which sections of a project document (parts, stock,
// technical parameters, results) a load or a save takes. Checking Results takes every
// section the file or project offers and locks the other boxes.
#pragma once
#include <wx/dialog.h>

#include "core/project_save_load_options.h"

class wxCheckBox;
class wxIcon;
class wxShowEvent;

// A copy of the record last given to set_choices; update_checks reads its available flags.
// All chosen and all available before the first use.
extern t_project_save_load_options last_project_options;
// Puts last_project_options into its start-up state (static initialisation does this).
void init_project_options_globals();

class t_project_save_load_options_window : public wxDialog {
 public:
  wxCheckBox* parts_box;
  wxCheckBox* stock_box;
  wxCheckBox* parameters_box;
  wxCheckBox* results_box;

  t_project_save_load_options_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, const wxIcon& icon);
  ~t_project_save_load_options_window() override;

  // Each box enabled and checked exactly when its section is available (the chosen flags
  // are not read); then the Results rule.
  void set_choices(const t_project_save_load_options& options);
  // The boxes' states into the chosen flags; the available flags stay.
  void get_choices(t_project_save_load_options& options) const;
  void set_checks(bool parts, bool stock, bool parameters, bool results);
  // Results checked: every enabled box checked, then the three disabled. Results not
  // checked: the three enabled from the available flags, their states kept.
  void update_checks();

  // One use: set_choices, centred on the screen, shown modally, and get_choices into
  // options only when the dialog ends with wxID_OK. Returns the modal result.
  int edit_choices(t_project_save_load_options& options);

  void set_texts();

  void on_check_clicked(wxCommandEvent& event);
  void on_show(wxShowEvent& event);
};
