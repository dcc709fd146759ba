/*
 * A dialog of eight check boxes, one per statistics print option, above OK and Cancel buttons.
 * load_options copies an options record into the boxes and store_options copies the ticks back, so
 * a caller loads, shows the dialog, and stores only if it was accepted. The captions are not fixed
 * at construction: each time the dialog is shown, set_texts puts the catalogue texts on the boxes,
 * refits the dialog to them and centres it.
 */
#include "dialogs/print_statistics_options_window.h"

#include <wx/checkbox.h>
#include <wx/icon.h>
#include <wx/sizer.h>

#include "data/interface_settings.h"
#include "dialogs/dialog_fit.h"
#include "dialogs/statistics_vorn_window.xpm"
#include "texts/ui_texts.h"

namespace {
const int kBorder = 10;
}

t_print_statistics_options_vorn_window::t_print_statistics_options_vorn_window(
    wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog")) {
  SetIcon(wxIcon(statistics_icon_xpm));
  auto new_check = [this]() {
    // Every box starts with this same caption; set_texts replaces all eight before the dialog is
    // first seen.
    return new wxCheckBox(this, wxID_ANY, wxT("Utilized Parts"), wxDefaultPosition, wxDefaultSize,
                          0, wxDefaultValidator, wxT("check"));
  };
  utilized_parts_check = new_check();
  utilized_stock_check = new_check();
  reused_waste_check = new_check();
  garbage_waste_check = new_check();
  materials_check = new_check();
  cuts_check = new_check();
  misc_check = new_check();
  title_check = new_check();

  auto* checks = new wxBoxSizer(wxVERTICAL);
  // The screen order differs from the creation order: the title box comes first, then the tables
  // in report order.
  for (wxCheckBox* check :
       {title_check, utilized_parts_check, utilized_stock_check, reused_waste_check,
        garbage_waste_check, materials_check, cuts_check, misc_check})
    checks->Add(check, 0, wxTOP, kBorder);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(checks, 0, wxEXPAND, 0);
  // The standard buttons carry wxID_OK and wxID_CANCEL, so ShowModal returns one of those ids.
  outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
  SetSizer(outer);
  fit_dialog(this);

  // Captions are set on show rather than here, so a dialog built once shows the language in force
  // when it opens.
  Bind(wxEVT_SHOW, &t_print_statistics_options_vorn_window::on_show, this);
  keep_dialog_fitted(this);
}

t_print_statistics_options_vorn_window::~t_print_statistics_options_vorn_window() = default;

void t_print_statistics_options_vorn_window::load_options(
    const t_statistics_print_options& options) {
  utilized_parts_check->SetValue(options.utilized_parts);
  utilized_stock_check->SetValue(options.utilized_stock);
  reused_waste_check->SetValue(options.reused_waste);
  garbage_waste_check->SetValue(options.garbage_waste);
  materials_check->SetValue(options.materials);
  cuts_check->SetValue(options.cuts);
  misc_check->SetValue(options.misc);
  title_check->SetValue(options.title);
}

void t_print_statistics_options_vorn_window::store_options(
    t_statistics_print_options& options) const {
  options.utilized_parts = utilized_parts_check->GetValue();
  options.utilized_stock = utilized_stock_check->GetValue();
  options.reused_waste = reused_waste_check->GetValue();
  options.garbage_waste = garbage_waste_check->GetValue();
  options.materials = materials_check->GetValue();
  options.cuts = cuts_check->GetValue();
  options.misc = misc_check->GetValue();
  options.title = title_check->GetValue();
}

void t_print_statistics_options_vorn_window::set_texts() {
  SetTitle(wxString::FromUTF8(txt_statistics));
  utilized_parts_check->SetLabel(wxString::FromUTF8(txt_utilized_parts));
  // The stock table's box reads "Utilized sheets", as the report titles its block.
  utilized_stock_check->SetLabel(wxString::FromUTF8(txt_utilized_sheets));
  reused_waste_check->SetLabel(wxString::FromUTF8(txt_reused_waste));
  // The garbage_waste flag is captioned as disposed scrap.
  garbage_waste_check->SetLabel(wxString::FromUTF8(txt_disposed_scrap));
  materials_check->SetLabel(wxString::FromUTF8(txt_material));
  cuts_check->SetLabel(wxString::FromUTF8(txt_cuts));
  misc_check->SetLabel(wxString::FromUTF8(txt_other_statistics));
  title_check->SetLabel(wxString::FromUTF8(txt_title));
  // Captions of other languages can be longer than the English ones the box was fitted to.
  fit_dialog(this);
}

void t_print_statistics_options_vorn_window::on_show(wxShowEvent& event) {
  if (event.IsShown()) {
    // set_texts runs before Centre, so the dialog is centred at its refitted size rather than the
    // English one.
    set_texts();
    // Fitted to the new captions, and centred again at that size.
    Centre(wxBOTH);
  }
  // Skip lets the base dialog's own show handling run as well.
  event.Skip();
}
