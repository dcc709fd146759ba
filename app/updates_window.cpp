/*
 * Runs the Updates command's version check and shows what it found. Each failure and an up-to-date
 * result go to a message box, while a newer version fills in an updates dialog and shows it
 * modally. The dialog is built once and reused through the caller's pointer. Its version labels
 * are padded so the single fit leaves room for them, and its Download button opens the stored
 * address through the web page seam.
 */
#include "app/updates_window.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/web_page_seam.h"
#include "dialogs/dialog_fit.h"
#include "dialogs/message_box.h"
#include "texts/maker_contact.h"
#include "texts/ui_texts.h"

const char kMakerProductPageAddress[] = "http://www.halvorsk.example/tarnwell/";

namespace {
const int kBorder = 10;
// The window is fitted once, so its placeholders reserve the width of the versions.
const int kPlaceholderWidth = 46;

// Appends spaces so the label spans kPlaceholderWidth characters: "Current version" (15) gets 31
// and "New version" (11) gets 35, both reaching 46.
wxString padded(const char* text) {
  wxString padded_text(text);
  padded_text.Pad(kPlaceholderWidth - padded_text.length());
  return padded_text;
}

void tell(const wxString& text) { show_message_box(text, "Message", wxOK | wxCENTRE); }
}  // namespace

t_updates_window::t_updates_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
  if (icon.IsOk()) SetIcon(icon);
  current_version_text = new wxStaticText(this, wxID_ANY, padded("Current version"));
  new_version_text = new wxStaticText(this, wxID_ANY, padded("New version"));
  new_version_text->SetForegroundColour(wxColour(255, 0, 0));
  download_button = new wxButton(this, wxID_ANY, "Download");

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(current_version_text, 0, wxEXPAND | wxALL, kBorder);
  column->Add(new_version_text, 0, wxEXPAND | wxALL, kBorder);
  column->Add(download_button, 0, wxEXPAND | wxALL, kBorder);
  SetSizerAndFit(column);
  keep_dialog_fitted(this);

  download_button->Bind(wxEVT_BUTTON, &t_updates_window::on_download_clicked, this);
  // Relabels the button on each show, so a reused dialog takes the Download text of the language
  // in force when it reappears.
  Bind(wxEVT_SHOW, &t_updates_window::on_show, this);
}

t_updates_window::~t_updates_window() {}

void t_updates_window::set_texts() { download_button->SetLabel(wxString::FromUTF8(txt_download)); }

void t_updates_window::on_download_clicked(wxCommandEvent& event) {
  open_web_page(download_address);
  // Skip lets any other handler of the click run as well.
  event.Skip();
}

void t_updates_window::on_show(wxShowEvent& event) {
  if (event.IsShown()) set_texts();
  event.Skip();
}

t_update_check_status run_update_check(wxWindow* parent, t_updates_window** window,
                                       const wxIcon& icon, const wxString& address,
                                       const char* running_version, int timeout_ms) {
  const t_update_check_result result = check_version_file(address, running_version, timeout_ms);
  switch (result.status) {
    case k_update_bad_address:
      tell(wxString::FromUTF8(txt_cannot_connect_to_the_internet));
      break;
    case k_update_unreadable:
      tell("Cannot read version file!");
      break;
    case k_update_incomplete_version:
      tell("Incomplete version number! Please contact us at " TARNWELL_MAKER_CONTACT_ADDRESS);
      break;
    case k_update_up_to_date:
      tell(wxString::FromUTF8(txt_you_already_have_the_latest_version));
      break;
    case k_update_available: {
      // Built on first use only; later checks reuse it through the caller's pointer, so its labels
      // and address are set anew below each time.
      if (!*window) {
        *window = new t_updates_window(parent, wxString::FromUTF8(txt_updates), wxDefaultPosition,
                                       wxDefaultSize, icon);
      }
      t_updates_window* shown = *window;
      shown->current_version_text->SetLabelText(
          wxString::FromUTF8(txt_current_version) + ": " +
          wxString::FromUTF8(running_version ? running_version : ""));
      shown->new_version_text->SetLabelText(wxString::FromUTF8(txt_new_version) + ": " +
                                            result.fetched_text);
      shown->download_address = kMakerProductPageAddress;
      shown->CentreOnParent();
      shown->ShowModal();
      break;
    }
  }
  // The status is returned for every outcome, including a newer version after its dialog closes.
  return result.status;
}
