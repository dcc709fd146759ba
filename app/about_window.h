// The about box: the product name, the running version, the maker's web address and
// contact address, and two buttons that open the maker's web site.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxShowEvent;
class wxStaticText;

// The maker's web site, opened by both buttons of the about box.
extern const char kMakerWebSiteAddress[];
// The same address as a bare domain name, the web-site button's caption.
extern const char kMakerWebSiteName[];

class t_about_vorn_window : public wxDialog {
 public:
  wxStaticText* title_text;
  wxStaticText* version_text;  // blanks until set_version
  wxButton* web_site_button;
  wxStaticText* contact_text;
  wxButton* terms_button;

  t_about_vorn_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                      const wxSize& size);
  ~t_about_vorn_window() override;

  void set_version(const wxString& version);
  // The About command's showing: the version put in, centred over the parent, modal.
  int show_version(const wxString& version);

  void set_texts();

  void on_web_site_clicked(wxCommandEvent& event);
  void on_terms_of_license_clicked(wxCommandEvent& event);
  void on_show(wxShowEvent& event);
};
