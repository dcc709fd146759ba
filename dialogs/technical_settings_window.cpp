/*
 * Runs the technical settings dialog. The constructor builds one column of captioned size fields,
 * a waste-range group, a spin control, a radio box, a slider and a rounding combo box, fits the
 * dialog, and binds OK, show and the three user-move handlers. edit_parameters loads the
 * parameters into the controls, shows the dialog modally and stores the controls back only after
 * OK. on_ok_clicked ends the dialog only when validate_fields passes all five fields. The three
 * t_loaded_choice records link loading and storing: load records what was set and shown, the move
 * handlers mark them, and store returns the loaded value for a control the user left alone.
 */
#include "dialogs/technical_settings_window.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/icon.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/fraction.h"
#include "core/xml_values.h"
#include "data/technical_parameters.h"
#include "dialogs/dialog_fit.h"
#include "dialogs/message_box.h"
#include "dialogs/size_input.h"
#include "dialogs/technical_settings_window.xpm"
#include "texts/ui_texts.h"

namespace {
const int kBorder = 10;
const double kDefaultPrecision = 0.001;

// The wide text is copied into the wxString before delete[] frees it; reversing the two steps
// would leave the wxString reading freed memory.
wxString size_text(const t_fraction& size) {
  wchar_t* written = size.to_wide_text();
  wxString text(written);
  delete[] written;
  return text;
}

// Empty means 0; a size of 0 or more is rewritten rounded onto the step, anything else
// is refused with its message and takes the focus.
bool check_size_field(wxTextCtrl* field, int rounding_index) {
  wxString text = field->GetValue();
  // The empty field is given "0" in place, so the checked text and the field show the same value.
  if (text.empty()) {
    text = wxT("0");
    field->ChangeValue(text);
  }
  t_fraction value;
  wxString shown;
  // Any result other than k_size_input_accepted is a refusal; on acceptance, shown holds the
  // rounded text that replaces the field's text.
  if (parse_non_negative_input_or_warn(text, rounding_index, value, shown) !=
      k_size_input_accepted) {
    field->SetFocus();
    return false;
  }
  field->ChangeValue(shown);
  return true;
}

// A tolerance must be a finite number above 0 that technical.xml keeps as it is.
bool read_precision(const wxString& text, double& value) {
  double read = 0;
  // Each test rejects a different input: text that is not a number, infinity or NaN, then zero and
  // negatives (for example "0" reads as 0 and fails read <= 0), then values the XML cannot keep.
  // On failure, value keeps its old content.
  if (!text.ToDouble(&read) || !std::isfinite(read) || read <= 0 || !xml_keeps_double(read))
    return false;
  value = read;
  return true;
}

bool check_precision_field(wxTextCtrl* field) {
  // An empty precision field is not an error: it gets "%g" of 0.001, which is "0.001", and that
  // text is then read like a typed one.
  if (field->GetValue().empty()) field->ChangeValue(wxString::Format("%g", kDefaultPrecision));
  double value = 0;
  if (read_precision(field->GetValue(), value)) return true;
  show_message_box(wxString::FromUTF8(txt_invalid_number), wxT("Message"), wxOK);
  field->SetFocus();
  return false;
}

void store_size(const wxTextCtrl* field, t_fraction& size) {
  t_fraction value;
  // The parameter is overwritten only when the text parses, so an unreadable field leaves the
  // stored size unchanged.
  if (value.from_text(field->GetValue().utf8_str().data())) size = value;
}

wxStaticText* caption(wxWindow* parent, const wxString& text) {
  return new wxStaticText(parent, wxID_ANY, text);
}

// Waste for 0 and below, Cost for 1 and above.
int nearest_minimize_item(int optimization_type) { return optimization_type <= 0 ? 0 : 1; }
}  // namespace

t_technical_settings_vorn_window::t_technical_settings_vorn_window(wxWindow* parent,
                                                                   const wxString& title,
                                                                   const wxPoint& pos,
                                                                   const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
  SetIcon(wxIcon(technical_settings_window_xpm));

  auto* column = new wxBoxSizer(wxVERTICAL);
  // Each caption gets a top and left gap and its field sits directly below it, left-indented by
  // the same kBorder.
  auto add_field = [&](wxStaticText* text, wxTextCtrl* field) {
    column->Add(text, 0, wxTOP | wxLEFT, kBorder);
    column->Add(field, 0, wxLEFT, kBorder);
  };
  cutter_thickness_caption = caption(this, "Cut thickness");
  cutter_thickness_field = new wxTextCtrl(this, wxID_ANY);
  add_field(cutter_thickness_caption, cutter_thickness_field);
  minimal_useful_size_caption = caption(this, "Minimal useful size");
  minimal_useful_size_field = new wxTextCtrl(this, wxID_ANY);
  add_field(minimal_useful_size_caption, minimal_useful_size_field);
  precision_caption = caption(this, "Precision");
  precision_field = new wxTextCtrl(this, wxID_ANY);
  add_field(precision_caption, precision_field);

  auto* waste_sizer = new wxStaticBoxSizer(wxVERTICAL, this, "The range for waste");
  waste_group = waste_sizer->GetStaticBox();
  // The waste captions and fields are created as children of the group's static box, not of the
  // dialog, because the wxStaticBoxSizer lays them out.
  waste_lower_caption = caption(waste_group, "The waste must be greater or equal to");
  waste_lower_field = new wxTextCtrl(waste_group, wxID_ANY);
  waste_upper_caption = caption(waste_group, "The waste must be smaller or equal to");
  waste_upper_field = new wxTextCtrl(waste_group, wxID_ANY);
  waste_sizer->Add(waste_lower_caption, 0, wxTOP, kBorder);
  waste_sizer->Add(waste_lower_field, 0, 0, 0);
  waste_sizer->Add(waste_upper_caption, 0, wxTOP, kBorder);
  waste_sizer->Add(waste_upper_field, 0, 0, 0);
  column->Add(waste_sizer, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, kBorder);

  max_pieces_caption = caption(this, "Maximum number of pieces per bar");
  // The range is 0 to 100 with 1 as the initial value; a loaded count above 100 is shown as 100
  // but is still stored through max_pieces_choice.
  max_pieces_spin = new wxSpinCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS | wxALIGN_RIGHT, 0, 100, 1);
  column->Add(max_pieces_caption, 0, wxTOP | wxLEFT, kBorder);
  column->Add(max_pieces_spin, 0, wxLEFT, kBorder);
  const wxString minimize_items[] = {"Waste   ", "Cost   "};
  // The two items sit side by side in two columns; the item index equals optimization_type for the
  // values 0 and 1.
  minimize_radio = new wxRadioBox(this, wxID_ANY, "Minimize", wxDefaultPosition, wxDefaultSize, 2,
                                  minimize_items, 2, wxRA_SPECIFY_COLS);
  minimize_radio->SetSelection(0);
  column->Add(minimize_radio, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, kBorder);
  auto* optimization_sizer = new wxStaticBoxSizer(wxVERTICAL, this, "Optimization");
  optimization_group = optimization_sizer->GetStaticBox();
  // The slider starts at 100 with a range of 1 to 250; load_parameters clamps the loaded level
  // into this range for display only.
  optimization_slider = new wxSlider(optimization_group, wxID_ANY, 100, 1, 250);
  optimization_sizer->Add(optimization_slider, 0, wxEXPAND, 0);
  column->Add(optimization_sizer, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, kBorder);

  rounding_caption = caption(this, "The fractional values must be rounded to");
  const wxString steps[] = {"1/2", "1/4", "1/8", "1/16", "1/32"};
  // The read-only style allows only the five steps; the initial "1/16" text is replaced at once by
  // the default index selection.
  rounding_choice = new wxComboBox(this, wxID_ANY, "1/16", wxDefaultPosition, wxDefaultSize, 5,
                                   steps, wxCB_READONLY);
  rounding_choice->SetSelection(k_default_fractional_index);
  column->Add(rounding_caption, 0, wxTOP | wxLEFT | wxRIGHT, kBorder);
  column->Add(rounding_choice, 0, wxBOTTOM | wxLEFT, kBorder);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(column, 1, wxEXPAND);
  outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
  SetSizer(outer);
  // The given size may be too small for every control; the buttons must stay reachable.
  created_size = GetSize();
  // created_size is kept so that edit_parameters can fit the dialog again to the same minimum
  // before every showing.
  fit_dialog(this, created_size);
  keep_dialog_fitted(this, created_size);

  // Only OK is bound here; Cancel keeps the toolkit's standard handling and ends the modal loop
  // with wxID_CANCEL.
  Bind(wxEVT_BUTTON, &t_technical_settings_vorn_window::on_ok_clicked, this, wxID_OK);
  Bind(wxEVT_SHOW, &t_technical_settings_vorn_window::on_show, this);
  // The toolkit sends these only for the user's changes, never for load_parameters' own.
  max_pieces_spin->Bind(wxEVT_SPINCTRL,
                        [this](wxSpinEvent& event) { on_choice_moved(event, max_pieces_choice); });
  minimize_radio->Bind(wxEVT_RADIOBOX,
                       [this](wxCommandEvent& event) { on_choice_moved(event, minimize_choice); });
  optimization_slider->Bind(
      wxEVT_SLIDER, [this](wxCommandEvent& event) { on_choice_moved(event, optimization_choice); });
}

t_technical_settings_vorn_window::~t_technical_settings_vorn_window() {}

void t_technical_settings_vorn_window::load_parameters(const t_technical_parameters& parameters) {
  cutter_thickness_field->ChangeValue(size_text(parameters.linear.cutter_thickness));
  minimal_useful_size_field->ChangeValue(size_text(parameters.linear.minimal_useful_size));
  precision_field->ChangeValue(wxString::Format("%g", parameters.linear.precision));
  waste_lower_field->ChangeValue(size_text(parameters.linear.waste_greater_equal_to));
  waste_upper_field->ChangeValue(size_text(parameters.linear.waste_less_equal_to));

  const t_linear_parameters& linear = parameters.linear;
  // The spin control keeps its value within its range by itself; what it shows is read
  // back rather than worked out here.
  max_pieces_spin->SetValue(linear.max_pieces_per_bar);
  // Example: a max_pieces_per_bar of 150 shows as 100 and records {150, 100, false}; if the user
  // never touches the spin control, stored(100) returns 150.
  max_pieces_choice = {linear.max_pieces_per_bar, max_pieces_spin->GetValue(), false};
  minimize_radio->SetSelection(nearest_minimize_item(linear.optimization_type));
  minimize_choice = {linear.optimization_type, minimize_radio->GetSelection(), false};
  // Example: a level of 300 is set as 250 and recorded as {300, 250, false}.
  optimization_slider->SetValue(std::clamp(linear.optimization_level, optimization_slider->GetMin(),
                                           optimization_slider->GetMax()));
  optimization_choice = {linear.optimization_level, optimization_slider->GetValue(), false};

  rounding_choice->SetSelection(parameters.fractional_index());
}

void t_technical_settings_vorn_window::store_parameters(t_technical_parameters& parameters) const {
  store_size(cutter_thickness_field, parameters.linear.cutter_thickness);
  store_size(minimal_useful_size_field, parameters.linear.minimal_useful_size);
  store_size(waste_lower_field, parameters.linear.waste_greater_equal_to);
  store_size(waste_upper_field, parameters.linear.waste_less_equal_to);
  double precision = 0;
  // An unreadable precision keeps the previous value instead of becoming 0.
  if (read_precision(precision_field->GetValue(), precision))
    parameters.linear.precision = precision;
  // The spin control's value is read from its text as the toolkit would commit it, so a
  // number typed and not yet confirmed counts.
  parameters.linear.max_pieces_per_bar = max_pieces_choice.stored(max_pieces_spin->GetValue());
  parameters.linear.optimization_type = minimize_choice.stored(minimize_radio->GetSelection());
  parameters.linear.optimization_level =
      optimization_choice.stored(optimization_slider->GetValue());
  // With no selection the rounding step stays as it was.
  const int selected = rounding_choice->GetSelection();
  if (selected != wxNOT_FOUND) parameters.set_round_to_fractional_index(selected);
}

int t_technical_settings_vorn_window::edit_parameters(t_technical_parameters& parameters) {
  // Labels are set after loading and before fitting, because translated captions can change the
  // width the dialog needs; centring comes after the fit so it uses the final size.
  load_parameters(parameters);
  set_texts();
  fit_dialog(this, created_size);
  CentreOnParent();
  const int result = ShowModal();
  // Cancel or closing the window returns without touching the parameters.
  if (result == wxID_OK) store_parameters(parameters);
  return result;
}

bool t_technical_settings_vorn_window::validate_fields() {
  const int selected = rounding_choice->GetSelection();
  // Sizes are rounded with the step selected now, so changing the rounding and pressing OK
  // re-rounds every size field.
  const int step = selected == wxNOT_FOUND ? k_default_fractional_index : selected;
  // Each call comes before "&& valid" so it runs even after an earlier failure. Since every
  // failure sets the focus, the last failing field in this order keeps it.
  bool valid = check_size_field(cutter_thickness_field, step);
  valid = check_precision_field(precision_field) && valid;
  valid = check_size_field(waste_lower_field, step) && valid;
  valid = check_size_field(waste_upper_field, step) && valid;
  valid = check_size_field(minimal_useful_size_field, step) && valid;
  return valid;
}

void t_technical_settings_vorn_window::set_texts() {
  SetTitle(wxString::FromUTF8(txt_settings));
  cutter_thickness_caption->SetLabel(wxString::FromUTF8(txt_cut_thickness));
  minimal_useful_size_caption->SetLabel(wxString::FromUTF8(txt_minimal_useful_size));
  precision_caption->SetLabel(wxString::FromUTF8(txt_precision));
  waste_group->SetLabel(wxString::FromUTF8(txt_the_range_for_waste));
  waste_lower_caption->SetLabel(wxString::FromUTF8(txt_the_waste_must_be_greater_or));
  waste_upper_caption->SetLabel(wxString::FromUTF8(txt_the_waste_must_be_smaller_or));
  max_pieces_caption->SetLabel(wxString::FromUTF8(txt_maximum_number_of_pieces_per_bar));
  optimization_group->SetLabel(wxString::FromUTF8(txt_optimization));
  rounding_caption->SetLabel(wxString::FromUTF8(txt_the_fractional_values_must_be));
}

void t_technical_settings_vorn_window::on_ok_clicked(wxCommandEvent&) {
  // Not passed on: the toolkit's own OK handling would close the dialog even after a
  // refused field.
  if (!validate_fields()) return;
  // The return code is set so that ShowModal in edit_parameters returns wxID_OK.
  SetReturnCode(wxID_OK);
  EndDialog(wxID_OK);
}

void t_technical_settings_vorn_window::on_choice_moved(wxCommandEvent& event,
                                                       t_loaded_choice& choice) {
  // Skip lets the control's default handling continue after the record is marked.
  choice.moved = true;
  event.Skip();
}

void t_technical_settings_vorn_window::on_show(wxShowEvent& event) {
  if (event.IsShown()) {
    // The texts are applied again at every showing, and the focus starts on the cut thickness
    // field.
    set_texts();
    cutter_thickness_field->SetFocus();
  }
  event.Skip();
}
