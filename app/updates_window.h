// The updates window, which tells of a newer version with a Download button, and the
// Updates command's check that either shows it or says why not.
#pragma once
#include <wx/dialog.h>

#include "app/update_check.h"

class wxButton;
class wxIcon;
class wxShowEvent;
class wxStaticText;

// The maker's product page, where the Download button leads.
extern const char kMakerProductPageAddress[];

class t_updates_window : public wxDialog {
 public:
  wxStaticText* current_version_text;
  wxStaticText* new_version_text;  // drawn in red
  wxButton* download_button;
  wxString download_address;  // empty until the check sets it

  t_updates_window(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                   const wxIcon& icon);
  ~t_updates_window() override;

  void set_texts();

  void on_download_clicked(wxCommandEvent& event);
  void on_show(wxShowEvent& event);
};

// The Updates command: fetches the version file at address and compares it with
// running_version. Every outcome but a newer version is told in a box titled "Message"
// (through the message seam); a newer version shows *window, made on first use with
// parent and icon and kept for later checks, modally. Returns what the check found.
t_update_check_status run_update_check(wxWindow* parent, t_updates_window** window,
                                       const wxIcon& icon, const wxString& address,
                                       const char* running_version,
                                       int timeout_ms = kUpdateCheckTimeoutMs);
