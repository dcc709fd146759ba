/*
 * Builds the adhesive labels dialog, moves a t_label_print_settings record into and out of its
 * controls, checks the margin fields and ends the modal run with Print, Preview or Cancel.
 * choose_adhesive_labels makes the dialog once, keeps it in the caller's pointer and reuses it for
 * later calls. edit_settings loads the record, shows the count, sets the captions, fits and shows
 * the dialog, and stores back into the record only on Print or Preview. Print and Preview end the
 * dialog only after validate accepts every margin field, so store_settings reads fields that have
 * already passed the check.
 */
#include "dialogs/labels_window.h"

#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/xml_values.h"
#include "data/label_print_settings.h"
#include "data/parts.h"
#include "data/the_interface_file.h"
#include "dialogs/dialog_fit.h"
#include "dialogs/font_button.h"
#include "dialogs/labels_printout.h"
#include "dialogs/labels_window.xpm"
#include "dialogs/message_box.h"
#include "dialogs/number_text.h"
#include "texts/ui_texts.h"

namespace {
// Rows and columns can each be chosen from 1 to 100 and start at 1.
const int kBorder = 10;
const int kMinLabels = 1;
const int kMaxLabels = 100;

wxSpinCtrl* label_spin(wxWindow* parent) {
  return new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        wxSP_ARROW_KEYS | wxALIGN_RIGHT, kMinLabels, kMaxLabels, kMinLabels);
}

// "%g" writes the shortest form, for example 2.5 as "2.5" and 10 as "10".
wxString margin_text(double value) { return wxString::Format("%g", value); }

// Empty takes empty_value; otherwise a finite number of 0 or more, in the numeric locale
// in force, that the settings file keeps as it is.
bool check_margin(wxTextCtrl* field, const char* empty_value) {
  // ChangeValue puts the default into the field without sending a text event.
  if (field->GetValue().empty()) {
    field->ChangeValue(empty_value);
    return true;
  }
  double value = 0;
  // Rejects text that does not parse completely, negative values such as "-1", and values the
  // settings file cannot keep unchanged.
  if (is_number_text(field->GetValue().utf8_str().data(), &value) && std::isfinite(value) &&
      value >= 0 && xml_keeps_double(value))
    return true;
  // The box is shown first, then the field takes the focus so the user can correct it.
  show_message_box(wxString::FromUTF8(txt_invalid_number), "Error", wxOK);
  field->SetFocus();
  return false;
}

// If the text does not read as a finite number, the margin keeps its previous value.
void store_margin(const wxTextCtrl* field, double& margin) {
  double value = 0;
  if (field->GetValue().ToDouble(&value) && std::isfinite(value)) margin = value;
}
}  // namespace

t_adhesive_labels_window::t_adhesive_labels_window(wxWindow* parent, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
  SetIcon(wxIcon(labels_window_xpm));

  // These English captions are replaced by set_texts each time the dialog is shown.
  count_caption = new wxStaticText(this, wxID_ANY, "Number of pieces: ");
  count_display = new wxStaticText(this, wxID_ANY, "0");
  rows_caption = new wxStaticText(this, wxID_ANY, "Rows");
  rows = label_spin(this);
  columns_caption = new wxStaticText(this, wxID_ANY, "Columns");
  columns = label_spin(this);
  font_button = new t_font_button(this, wxID_ANY);
  // load_settings later replaces this starting font with the record's font.
  font_button->show_setting(the_interface_file.interface_settings.font);

  // The check boxes and text field are children of the group's static box, which a static box
  // sizer expects of its items.
  auto* contents = new wxStaticBoxSizer(wxVERTICAL, this, "What should I print");
  contents_group = contents->GetStaticBox();
  label_box = new wxCheckBox(contents_group, wxID_ANY, "Label");
  date_box = new wxCheckBox(contents_group, wxID_ANY, "Current Date");
  material_box = new wxCheckBox(contents_group, wxID_ANY, "Material");
  custom_text_box = new wxCheckBox(contents_group, wxID_ANY, "Custom message");
  custom_text = new wxTextCtrl(contents_group, wxID_ANY);
  contents->Add(label_box, 0, wxBOTTOM, kBorder);
  contents->Add(date_box, 0, wxBOTTOM, kBorder);
  contents->Add(material_box, 0, wxBOTTOM, kBorder);
  contents->Add(custom_text_box, 0);
  contents->Add(custom_text, 0, wxEXPAND);

  label_margin_caption = new wxStaticText(this, wxID_ANY, "Margins of the label (%)");
  label_margin = new wxTextCtrl(this, wxID_ANY);

  auto* paper = new wxStaticBoxSizer(wxVERTICAL, this, "Margins for paper (%)");
  paper_group = paper->GetStaticBox();
  top_caption = new wxStaticText(paper_group, wxID_ANY, "Top");
  top_margin = new wxTextCtrl(paper_group, wxID_ANY);
  left_caption = new wxStaticText(paper_group, wxID_ANY, "Left");
  left_margin = new wxTextCtrl(paper_group, wxID_ANY);
  bottom_caption = new wxStaticText(paper_group, wxID_ANY, "Bottom");
  bottom_margin = new wxTextCtrl(paper_group, wxID_ANY);
  right_caption = new wxStaticText(paper_group, wxID_ANY, "Right");
  right_margin = new wxTextCtrl(paper_group, wxID_ANY);
  // Each paper caption is stacked directly above its field.
  for (wxWindow* control :
       std::initializer_list<wxWindow*>{top_caption, top_margin, left_caption, left_margin,
                                        bottom_caption, bottom_margin, right_caption, right_margin})
    paper->Add(control, 0, wxEXPAND);

  // Print and Preview have no standard identifiers, so they do not end the dialog by themselves;
  // their handlers validate first.
  print_button = new wxButton(this, wxID_ANY, "Print");
  preview_button = new wxButton(this, wxID_ANY, "Preview");
  // The cancel identifier lets Escape end the dialog as Cancel does.
  cancel_button = new wxButton(this, wxID_CANCEL, "Cancel");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(print_button, 1, wxEXPAND | wxALL, kBorder);
  buttons->Add(preview_button, 1, wxEXPAND | wxALL, kBorder);
  buttons->Add(cancel_button, 0, wxALL, kBorder);

  auto* count_row = new wxBoxSizer(wxHORIZONTAL);
  count_row->Add(count_caption, 0);
  count_row->Add(count_display, 1);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(count_row, 0, wxEXPAND | wxALL, kBorder);
  column->Add(rows_caption, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
  column->Add(rows, 0, wxLEFT | wxRIGHT, kBorder);
  column->Add(columns_caption, 0, wxEXPAND);
  column->Add(columns, 0, wxLEFT | wxRIGHT, kBorder);
  column->Add(font_button, 0, wxEXPAND | wxALL, kBorder);
  column->Add(contents, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
  column->Add(label_margin_caption, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
  column->Add(label_margin, 0, wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
  column->Add(paper, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
  column->Add(buttons, 0, wxEXPAND);
  SetSizer(column);

  font_button->Bind(wxEVT_BUTTON, &t_adhesive_labels_window::on_font_clicked, this);
  print_button->Bind(wxEVT_BUTTON, &t_adhesive_labels_window::on_print_clicked, this);
  preview_button->Bind(wxEVT_BUTTON, &t_adhesive_labels_window::on_preview_clicked, this);
  cancel_button->Bind(wxEVT_BUTTON, &t_adhesive_labels_window::on_cancel_clicked, this);
  // Each showing refreshes the captions, and closing through the window frame is routed to
  // end_with.
  Bind(wxEVT_SHOW, &t_adhesive_labels_window::on_show, this);
  Bind(wxEVT_CLOSE_WINDOW, &t_adhesive_labels_window::on_close, this);
  keep_dialog_fitted(this);
}

t_adhesive_labels_window::~t_adhesive_labels_window() {}

// ChangeValue fills the text fields without raising text events.
void t_adhesive_labels_window::load_settings(const t_label_print_settings& settings) {
  font_button->show_setting(settings.font);
  rows->SetValue(settings.num_rows);
  columns->SetValue(settings.num_cols);
  label_margin->ChangeValue(margin_text(settings.label_margin_percent));
  top_margin->ChangeValue(margin_text(settings.paper_top_margin_percent));
  left_margin->ChangeValue(margin_text(settings.paper_left_margin_percent));
  bottom_margin->ChangeValue(margin_text(settings.paper_bottom_margin_percent));
  right_margin->ChangeValue(margin_text(settings.paper_right_margin_percent));
  label_box->SetValue(settings.show_label);
  date_box->SetValue(settings.show_date);
  material_box->SetValue(settings.show_material);
  custom_text_box->SetValue(settings.show_custom_text1);
  custom_text->ChangeValue(wxString::FromUTF8(settings.text1.c_str()));
}

// A margin that does not read as a number leaves its setting unchanged.
void t_adhesive_labels_window::store_settings(t_label_print_settings& settings) const {
  font_button->store_setting(settings.font);
  settings.num_rows = rows->GetValue();
  settings.num_cols = columns->GetValue();
  store_margin(label_margin, settings.label_margin_percent);
  store_margin(top_margin, settings.paper_top_margin_percent);
  store_margin(left_margin, settings.paper_left_margin_percent);
  store_margin(bottom_margin, settings.paper_bottom_margin_percent);
  store_margin(right_margin, settings.paper_right_margin_percent);
  settings.show_label = label_box->GetValue();
  settings.show_date = date_box->GetValue();
  settings.show_material = material_box->GetValue();
  settings.show_custom_text1 = custom_text_box->GetValue();
  // The custom text is kept as UTF-8.
  settings.text1 = custom_text->GetValue().utf8_str().data();
  settings.show_size = true;
  settings.print_all_parts = true;
}

void t_adhesive_labels_window::set_label_count(int count) {
  count_display->SetLabel(wxString::Format("%d", count));
}

bool t_adhesive_labels_window::validate() {
  // The && stops at the first bad field, so only one error is reported, checking the label margin
  // first, then bottom, top, left and right.
  return check_margin(label_margin, "0") && check_margin(bottom_margin, "1") &&
         check_margin(top_margin, "1") && check_margin(left_margin, "1") &&
         check_margin(right_margin, "1");
}

int t_adhesive_labels_window::edit_settings(t_label_print_settings& settings, int label_count) {
  load_settings(settings);
  set_label_count(label_count);
  // Fitted to the captions it will show, not to the creation captions.
  set_texts();
  fit_dialog(this);
  Centre(wxBOTH);
  const int result = ShowModal();
  // Cancel, Escape or closing the window leaves the record untouched.
  if (result == kLabelsPrint || result == kLabelsPreview) store_settings(settings);
  return result;
}

void t_adhesive_labels_window::set_texts() {
  SetTitle(wxString::FromUTF8(txt_adhesive_labels));
  count_caption->SetLabel(wxString::FromUTF8(txt_number_of_pieces) + ": ");
  rows_caption->SetLabel(wxString::FromUTF8(txt_rows));
  columns_caption->SetLabel(wxString::FromUTF8(txt_columns));
  contents_group->SetLabel(wxString::FromUTF8(txt_what_should_i_print));
  label_box->SetLabel(wxString::FromUTF8(txt_label));
  date_box->SetLabel(wxString::FromUTF8(txt_current_date));
  material_box->SetLabel(wxString::FromUTF8(txt_material));
  custom_text_box->SetLabel(wxString::FromUTF8(txt_custom_message));
  label_margin_caption->SetLabel(wxString::FromUTF8(txt_margins_of_the_label) + " (%)");
  paper_group->SetLabel(wxString::FromUTF8(txt_margins_for_paper) + " (%)");
  top_caption->SetLabel(wxString::FromUTF8(txt_top));
  left_caption->SetLabel(wxString::FromUTF8(txt_left));
  bottom_caption->SetLabel(wxString::FromUTF8(txt_bottom));
  right_caption->SetLabel(wxString::FromUTF8(txt_right));
  // Layout is run again because the new captions can change the widths of the controls.
  Layout();
}

// A modal run ends with EndModal; a dialog shown without a modal loop records the result and
// hides.
void t_adhesive_labels_window::end_with(int result) {
  if (IsModal()) {
    EndModal(result);
  } else {
    SetReturnCode(result);
    Hide();
  }
}

void t_adhesive_labels_window::on_print_clicked(wxCommandEvent& event) {
  if (validate()) end_with(kLabelsPrint);
  event.Skip();
}

void t_adhesive_labels_window::on_preview_clicked(wxCommandEvent& event) {
  if (validate()) end_with(kLabelsPreview);
  event.Skip();
}

// The dialog is ended here; passing the event on would end it a second time.
void t_adhesive_labels_window::on_cancel_clicked(wxCommandEvent&) { end_with(wxID_CANCEL); }

// Neither destroys the window nor passes the event on, so the dialog is only hidden and stays
// ready for the next call of choose_adhesive_labels.
void t_adhesive_labels_window::on_close(wxCloseEvent&) { end_with(wxID_CANCEL); }

void t_adhesive_labels_window::on_font_clicked(wxCommandEvent& event) {
  // A new font can change the font button's size, so the dialog is fitted again only when a font
  // was chosen.
  if (font_button->choose_font(this)) fit_dialog(this);
  event.Skip();
}

void t_adhesive_labels_window::on_show(wxShowEvent& event) {
  // Only a showing sets the captions; hiding does nothing.
  if (event.IsShown()) set_texts();
  event.Skip();
}

int choose_adhesive_labels(wxWindow* parent, t_adhesive_labels_window** dialog,
                           const t_parts& parts, t_label_print_settings& settings) {
  const int count = count_adhesive_labels(parts);
  // With no labels the dialog is never made or shown.
  if (count == 0) {
    show_message_box(wxString::FromUTF8(txt_the_data_are_empty), "Info", wxOK | wxCENTRE);
    return wxID_CANCEL;
  }
  // Made on first use and kept through *dialog; the position and size given here are only the
  // start before fitting.
  if (!*dialog) {
    *dialog =
        new t_adhesive_labels_window(parent, "Adhesive labels", wxPoint(50, 50), wxSize(450, 340));
  }
  return (*dialog)->edit_settings(settings, count);
}
