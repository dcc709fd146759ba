/*
 * Builds the about dialog once: the bold product name, a version line of blanks, a borderless
 * web-site button, the contact address and a borderless terms button. These are stacked in one
 * vertical sizer above a standard OK button. show_version puts the version in and shows the dialog
 * modally over its parent. Each time the dialog is shown, on_show puts in the translated title and
 * terms caption, then fits and centres the box again, so the captions in use decide its final
 * size.
 */
#include "app/about_window.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/about_window.xpm"
#include "app/web_page_seam.h"
#include "texts/maker_contact.h"
#include "texts/ui_texts.h"
#include "dialogs/dialog_fit.h"

const char kMakerWebSiteAddress[] = "http://www.halvorsk.example/";
const char kMakerWebSiteName[] = "www.halvorsk.example";

namespace {
// Gap in pixels on every side of each control in the column, the OK row included.
const int kBorder = 10;
// Reserves the version's width: the box is fitted once, before the version is known.
const char kVersionPlaceholder[] = "                   ";
}  // namespace

t_about_vorn_window::t_about_vorn_window(wxWindow* parent, const wxString& title,
                                         const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
  SetIcon(wxIcon(about_window_xpm));
  title_text = new wxStaticText(this, wxID_ANY, "Tarnwell");
  title_text->SetFont(title_text->GetFont().Bold());
  version_text = new wxStaticText(this, wxID_ANY, kVersionPlaceholder);
  web_site_button = new wxButton(this, wxID_ANY, kMakerWebSiteName, wxDefaultPosition,
                                 wxDefaultSize, wxBORDER_NONE);
  contact_text = new wxStaticText(this, wxID_ANY, TARNWELL_MAKER_CONTACT_ADDRESS);
  terms_button = new wxButton(this, wxID_ANY, "Terms of license", wxDefaultPosition, wxDefaultSize,
                              wxBORDER_NONE);

  auto* column = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* control : std::initializer_list<wxWindow*>{
           title_text, version_text, web_site_button, contact_text, terms_button})
    column->Add(control, 0, wxEXPAND | wxALL, kBorder);
  column->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, kBorder);
  SetSizerAndFit(column);
  keep_dialog_fitted(this);

  // Handlers are bound after the layout is fitted; the show handler runs on every showing, so a
  // language chosen between two showings is picked up.
  web_site_button->Bind(wxEVT_BUTTON, &t_about_vorn_window::on_web_site_clicked, this);
  terms_button->Bind(wxEVT_BUTTON, &t_about_vorn_window::on_terms_of_license_clicked, this);
  Bind(wxEVT_SHOW, &t_about_vorn_window::on_show, this);
}

t_about_vorn_window::~t_about_vorn_window() {}

void t_about_vorn_window::set_version(const wxString& version) {
  // SetLabelText shows the text as given, so an ampersand in a version is not taken as a mnemonic.
  version_text->SetLabelText(version);
}

int t_about_vorn_window::show_version(const wxString& version) {
  set_version(version);
  CentreOnParent();
  // Returns the ShowModal result, the identifier the dialog was closed with.
  return ShowModal();
}

void t_about_vorn_window::set_texts() {
  // Captions are UTF-8 texts of the chosen language; the product name and contact address stay as
  // built.
  SetTitle(wxString::FromUTF8(txt_about));
  terms_button->SetLabel(wxString::FromUTF8(txt_terms_of_the_license));
}

void t_about_vorn_window::on_web_site_clicked(wxCommandEvent& event) {
  open_web_page(kMakerWebSiteAddress);
  // Skip lets the button event reach any further handlers.
  event.Skip();
}

void t_about_vorn_window::on_terms_of_license_clicked(wxCommandEvent& event) {
  open_web_page(kMakerWebSiteAddress);
  event.Skip();
}

void t_about_vorn_window::on_show(wxShowEvent& event) {
  if (event.IsShown()) {
    set_texts();
    // The caption of another language can need more room; fitted and centred again.
    fit_dialog(this);
    CentreOnParent();
  }
  // Skipped for hiding too, so the toolkit's own show handling still runs.
  event.Skip();
}
