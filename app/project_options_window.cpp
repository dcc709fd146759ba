/*
 * Runs a dialog with one check box per project section. set_choices enables and checks the boxes
 * from the available flags, then stores the record in last_project_options. update_checks reads
 * that global whenever Results is toggled. get_choices copies the box states back only after OK.
 * Captions are translated each time the dialog is shown, and the dialog grows to fit them but
 * never shrinks.
 */
#include "app/project_options_window.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/icon.h>
#include <wx/sizer.h>

#include "texts/ui_texts.h"
#include "dialogs/dialog_fit.h"

// Shared by every options dialog; each set_choices call replaces it.
t_project_save_load_options last_project_options;

void init_project_options_globals() { last_project_options = t_project_save_load_options(); }

namespace {
const int kBorder = 10;

struct t_project_options_initialiser {
  // Runs during static initialisation, before main.
  t_project_options_initialiser() { init_project_options_globals(); }
} g_project_options_initialiser;
}  // namespace

t_project_save_load_options_window::t_project_save_load_options_window(wxWindow* parent,
                                                                       const wxString& title,
                                                                       const wxPoint& pos,
                                                                       const wxSize& size,
                                                                       const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
  if (icon.IsOk()) SetIcon(icon);
  // Fixed captions until set_texts replaces them when the dialog is shown.
  parts_box = new wxCheckBox(this, wxID_ANY, "Parts");
  stock_box = new wxCheckBox(this, wxID_ANY, "Stock");
  parameters_box = new wxCheckBox(this, wxID_ANY, "Parameters");
  results_box = new wxCheckBox(this, wxID_ANY, "Results");

  auto* column = new wxBoxSizer(wxVERTICAL);
  for (wxCheckBox* box : {parts_box, stock_box, parameters_box, results_box})
    column->Add(box, 0, wxEXPAND | wxALL, kBorder);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
  SetSizerAndFit(column);
  keep_dialog_fitted(this);

  // Only Results is bound, so clicks on the other boxes leave the rule alone.
  results_box->Bind(wxEVT_CHECKBOX, &t_project_save_load_options_window::on_check_clicked, this);
  Bind(wxEVT_SHOW, &t_project_save_load_options_window::on_show, this);
}

t_project_save_load_options_window::~t_project_save_load_options_window() {}

void t_project_save_load_options_window::set_choices(const t_project_save_load_options& options) {
  parts_box->Enable(options.available_parts != 0);
  stock_box->Enable(options.available_stock != 0);
  parameters_box->Enable(options.available_parameters != 0);
  results_box->Enable(options.available_results != 0);
  parts_box->SetValue(options.available_parts != 0);
  stock_box->SetValue(options.available_stock != 0);
  parameters_box->SetValue(options.available_parameters != 0);
  results_box->SetValue(options.available_results != 0);
  // Stored before update_checks, which reads the available flags from this global, not from the
  // argument.
  last_project_options = options;
  update_checks();
}

void t_project_save_load_options_window::get_choices(t_project_save_load_options& options) const {
  options.chosen_parts = parts_box->GetValue() ? 1 : 0;
  options.chosen_stock = stock_box->GetValue() ? 1 : 0;
  options.chosen_parameters = parameters_box->GetValue() ? 1 : 0;
  options.chosen_results = results_box->GetValue() ? 1 : 0;
}

void t_project_save_load_options_window::set_checks(bool parts, bool stock, bool parameters,
                                                    bool results) {
  parts_box->SetValue(parts);
  stock_box->SetValue(stock);
  parameters_box->SetValue(parameters);
  results_box->SetValue(results);
}

void t_project_save_load_options_window::update_checks() {
  wxCheckBox* const sections[] = {parts_box, stock_box, parameters_box};
  // Example: parts and stock available, parameters not: parts and stock end checked, parameters
  // unchecked, and all three disabled.
  if (results_box->GetValue()) {
    for (wxCheckBox* box : sections) {
      box->SetValue(box->IsEnabled());
      box->Disable();
    }
    return;
  }
  // Unchecking Results re-enables each box from the stored flags, leaving the check states as
  // Results set them.
  parts_box->Enable(last_project_options.available_parts != 0);
  stock_box->Enable(last_project_options.available_stock != 0);
  parameters_box->Enable(last_project_options.available_parameters != 0);
}

int t_project_save_load_options_window::edit_choices(t_project_save_load_options& options) {
  set_choices(options);
  Centre(wxBOTH);
  const int result = ShowModal();
  // Cancel or closing leaves options untouched.
  if (result == wxID_OK) get_choices(options);
  return result;
}

void t_project_save_load_options_window::set_texts() {
  SetTitle(wxString::FromUTF8(txt_options));
  parts_box->SetLabel(wxString::FromUTF8(txt_pieces_2));
  stock_box->SetLabel(wxString::FromUTF8(txt_stock));
  parameters_box->SetLabel(wxString::FromUTF8(txt_settings) + " (" +
                           wxString::FromUTF8(txt_technical) + ")");
  results_box->SetLabel(wxString::FromUTF8(txt_results));
  // Translated captions may be wider than the fixed ones the dialog was fitted to.
  const wxSize best = GetBestSize();
  const wxSize now = GetSize();
  if (best.x > now.x || best.y > now.y)
    SetSize(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
  Layout();
}

void t_project_save_load_options_window::on_check_clicked(wxCommandEvent& event) {
  update_checks();
  event.Skip();
}

void t_project_save_load_options_window::on_show(wxShowEvent& event) {
  // Runs on every show, so a language change takes effect the next time the dialog opens.
  if (event.IsShown()) set_texts();
  event.Skip();
}
