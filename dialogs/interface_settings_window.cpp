/*
 * A modal dialog that edits t_interface_settings: a read-only language list and three font
 * buttons, each in its own group box, above OK and Cancel. edit_settings loads the settings into
 * the controls, sets the translated captions, fits and shows the dialog, and writes the controls
 * back only on OK. Each showing also reloads the controls from the settings pointer given at
 * construction, when there is one. Every caption or font change goes through fit_height, which
 * holds the dialog at its created width while making it tall enough for its contents.
 */
#include "dialogs/interface_settings_window.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "data/interface_settings.h"
#include "dialogs/choose_lang_window.h"
#include "dialogs/dialog_fit.h"
#include "dialogs/font_button.h"
#include "dialogs/interface_settings_window.xpm"
#include "texts/ui_texts.h"

namespace {
const int kBorder = 10;

// Names match without regard to case; an unknown or empty language selects English.
int find_language(const wxString& language) {
  for (int i = 0; i < kDialogLanguageCount; i++) {
    if (language.IsSameAs(wxString::FromUTF8(kDialogLanguageNames[i]), false)) return i;
  }
  return kDialogEnglishIndex;
}

// A horizontal group box holding one font button that fills its width.
wxStaticBoxSizer* font_group(wxWindow* parent, const wxString& caption, wxStaticBox** box,
                             t_font_button** button) {
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, parent, caption);
  *box = group->GetStaticBox();
  *button = new t_font_button(*box, wxID_ANY);
  group->Add(*button, 1, wxEXPAND | wxALL, kBorder);
  return group;
}
}  // namespace

t_interface_settings_vorn_window::t_interface_settings_vorn_window(wxWindow* parent,
                                                                   t_interface_settings* settings,
                                                                   const wxString& title,
                                                                   const wxPoint& pos,
                                                                   const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE), m_settings(settings) {
  SetIcon(wxIcon(interface_settings_window_xpm));

  wxArrayString names;
  // The list is filled from kDialogLanguageNames in order, so a selection index is also an index
  // into that table, which find_language relies on.
  for (const char* name : kDialogLanguageNames) names.Add(wxString::FromUTF8(name));
  language_choice = new wxComboBox(this, wxID_ANY, "English", wxDefaultPosition, wxDefaultSize,
                                   names, wxCB_READONLY);
  language_choice->SetSelection(kDialogEnglishIndex);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(language_choice, 0, wxEXPAND | wxALL, kBorder);
  column->Add(font_group(this, "Drawing", &drawing_group, &drawing_font_button), 0,
              wxEXPAND | wxALL, kBorder);
  column->Add(font_group(this, "Printing", &printing_group, &printing_font_button), 0,
              wxEXPAND | wxALL, kBorder);
  column->Add(font_group(this, "Tables", &grid_group, &grid_font_button), 0, wxEXPAND | wxALL,
              kBorder);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);

  if (m_settings) {
    drawing_font_button->show_setting(m_settings->font);
    printing_font_button->show_setting(m_settings->font_print);
    grid_font_button->show_setting(m_settings->font_grid);
  }
  SetSizer(column);
  fit_height();

  drawing_font_button->Bind(wxEVT_BUTTON,
                            &t_interface_settings_vorn_window::on_drawing_font_clicked, this);
  printing_font_button->Bind(wxEVT_BUTTON,
                             &t_interface_settings_vorn_window::on_printing_font_clicked, this);
  grid_font_button->Bind(wxEVT_BUTTON, &t_interface_settings_vorn_window::on_grid_font_clicked,
                         this);
  Bind(wxEVT_SHOW, &t_interface_settings_vorn_window::on_show, this);
}

t_interface_settings_vorn_window::~t_interface_settings_vorn_window() {}

void t_interface_settings_vorn_window::fit_height() {
  // A created_width of 0 marks the first call, so keeping fitted, keeping the width and the size
  // handler are each installed only once.
  if (created_width == 0) {
    created_width = GetSize().x;
    keep_dialog_fitted(this);
    keep_dialog_width(this, created_width);
    // Records the frame as outer width minus inside width. A zero frame, as before the window
    // manager has framed the dialog, leaves the last known frame in place.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      const int frame = GetSize().x - GetClientSize().x;
      if (frame > 0) frame_width = frame;
    });
  }
  // The inside made as wide as it will be once the dialog is framed.
  const int frame_now = GetSize().x - GetClientSize().x;
  // Example: created_width 400, frame_width 10 from an earlier framed size, and frame_now 0 give a
  // minimum width of 390, and the outer width becomes 400 once the frame arrives. With frame_now
  // already 10 the minimum is 400. Height has no minimum.
  fit_dialog(this, wxSize(created_width - std::max(frame_width - frame_now, 0), -1));
}

void t_interface_settings_vorn_window::load_settings(const t_interface_settings& settings) {
  language_choice->SetSelection(find_language(wxString::FromUTF8(settings.language.c_str())));
  drawing_font_button->show_setting(settings.font);
  printing_font_button->show_setting(settings.font_print);
  grid_font_button->show_setting(settings.font_grid);
  fit_height();
}

void t_interface_settings_vorn_window::store_settings(t_interface_settings& settings) const {
  const int selected = language_choice->GetSelection();
  // No selection stores the empty language, which find_language later reads back as English.
  settings.language =
      selected == wxNOT_FOUND ? "" : language_choice->GetString(selected).utf8_str().data();
  // The results are not checked: a button without a valid font leaves its setting as it was.
  drawing_font_button->store_setting(settings.font);
  printing_font_button->store_setting(settings.font_print);
  grid_font_button->store_setting(settings.font_grid);
}

int t_interface_settings_vorn_window::edit_settings(t_interface_settings& settings) {
  load_settings(settings);
  // The captions are set before fitting, since the translated texts can need more room than the
  // creation captions.
  set_texts();
  fit_height();
  CentreOnParent();
  const int result = ShowModal();
  if (result == wxID_OK) store_settings(settings);
  return result;
}

void t_interface_settings_vorn_window::set_texts() {
  SetTitle(wxString::FromUTF8(txt_interface_settings));
  drawing_group->SetLabel(wxString::FromUTF8(txt_drawing));
  printing_group->SetLabel(wxString::FromUTF8(txt_printing));
  grid_group->SetLabel(wxString::FromUTF8(txt_tables));
}

void t_interface_settings_vorn_window::on_show(wxShowEvent& event) {
  if (event.IsShown()) {
    set_texts();
    // Font choices left behind by a cancelled showing are dropped here.
    if (m_settings) load_settings(*m_settings);
  }
  event.Skip();
}

void t_interface_settings_vorn_window::on_drawing_font_clicked(wxCommandEvent& event) {
  // The dialog is refitted only when a font was chosen, because the button's font and caption
  // change its best size.
  if (drawing_font_button->choose_font(this)) fit_height();
  event.Skip();
}

void t_interface_settings_vorn_window::on_printing_font_clicked(wxCommandEvent& event) {
  if (printing_font_button->choose_font(this)) fit_height();
  event.Skip();
}

void t_interface_settings_vorn_window::on_grid_font_clicked(wxCommandEvent& event) {
  if (grid_font_button->choose_font(this)) fit_height();
  event.Skip();
}
