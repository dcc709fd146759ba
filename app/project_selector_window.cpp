/*
 * Offers three picture buttons. Each one ends the dialog with its own negative result through
 * end_with, and Escape or Ctrl+W end it with 0. end_with uses EndModal during a modal run and
 * otherwise sets the return code and hides the dialog. Captions are translated on each show, and
 * the dialog grows to fit them.
 */
#include "app/project_selector_window.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/sizer.h>

#include "app/project_selector_window.xpm"
#include "texts/ui_texts.h"
#include "dialogs/dialog_fit.h"

namespace {
const int kBorder = 10;

// The bitmap is placed to the left of the caption.
wxButton* picture_button(wxWindow* parent, const wxString& label, const char* const* picture) {
  auto* button = new wxButton(parent, wxID_ANY, label);
  button->SetBitmap(wxBitmap(picture), wxLEFT);
  return button;
}
}  // namespace

t_project_selector_window::t_project_selector_window(wxWindow* parent, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size,
                                                     const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
  if (icon.IsOk()) SetIcon(icon);
  // Fixed captions until set_texts replaces them when the dialog is shown.
  load_button = picture_button(this, "Load", open_folder_xpm);
  save_button = picture_button(this, "Save", diskette_xpm);
  save_everything_button = picture_button(this, "Save everything", diskette_xpm);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(load_button, 0, wxEXPAND | wxALL, kBorder);
  column->Add(save_button, 0, wxEXPAND | wxALL, kBorder);
  column->Add(save_everything_button, 0, wxEXPAND | wxALL, kBorder);
  SetSizerAndFit(column);
  keep_dialog_fitted(this);

  load_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_load_clicked, this);
  save_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_save_clicked, this);
  save_everything_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_save_everything_clicked,
                               this);
  Bind(wxEVT_CHAR_HOOK, &t_project_selector_window::on_char_hook, this);
  Bind(wxEVT_SHOW, &t_project_selector_window::on_show, this);
}

t_project_selector_window::~t_project_selector_window() {}

int t_project_selector_window::choose() {
  Centre(wxBOTH);
  return ShowModal();
}

void t_project_selector_window::set_texts() {
  SetTitle(wxString::FromUTF8(txt_project));
  save_button->SetLabel(wxString::FromUTF8(txt_save));
  load_button->SetLabel(wxString::FromUTF8(txt_open));
  save_everything_button->SetLabel(wxString::FromUTF8(txt_save_everything));
  // Another language may need wider buttons than the fixed captions did.
  const wxSize best = GetBestSize();
  const wxSize now = GetSize();
  // Grows only: each side takes the larger of its best and current size.
  if (best.x > now.x || best.y > now.y)
    SetSize(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
  Layout();
}

void t_project_selector_window::end_with(int result) {
  // Outside a modal run, EndModal cannot be used, so the code is stored and the dialog hidden.
  if (IsModal()) {
    EndModal(result);
  } else {
    SetReturnCode(result);
    Hide();
  }
}

void t_project_selector_window::on_load_clicked(wxCommandEvent& event) {
  end_with(kProjectLoad);
  // Skip lets other handlers of the click still see it.
  event.Skip();
}

void t_project_selector_window::on_save_clicked(wxCommandEvent& event) {
  end_with(kProjectSave);
  event.Skip();
}

void t_project_selector_window::on_save_everything_clicked(wxCommandEvent& event) {
  end_with(kProjectSaveEverything);
  event.Skip();
}

void t_project_selector_window::on_char_hook(wxKeyEvent& event) {
  // wxMOD_CONTROL is the Command key on macOS.
  const bool close_keys =
      event.GetKeyCode() == WXK_ESCAPE || (event.GetKeyCode() == 'W' && event.ControlDown());
  if (close_keys) {
    // The close keys are consumed here and not skipped on.
    end_with(0);
    return;
  }
  // Every other key goes on to normal handling.
  event.Skip();
}

void t_project_selector_window::on_show(wxShowEvent& event) {
  if (event.IsShown()) set_texts();
  event.Skip();
}
