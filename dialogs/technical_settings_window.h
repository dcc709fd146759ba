// The technical settings dialog: the cutter thickness, the minimal useful size, the
// precision, the two waste limits, the maximum number of pieces per bar, minimise waste
// or cost and the optimisation level of the linear optimisation, and the step to which
// fractional sizes are rounded. Nothing reaches the parameters unless every field passes
// its check on OK.
#pragma once
#include <wx/dialog.h>

class wxComboBox;
class wxCommandEvent;
class wxRadioBox;
class wxShowEvent;
class wxSlider;
class wxSpinCtrl;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class t_technical_parameters;

class t_technical_settings_vorn_window : public wxDialog {
 public:
  wxStaticText* cutter_thickness_caption;
  wxTextCtrl* cutter_thickness_field;
  wxStaticText* minimal_useful_size_caption;
  wxTextCtrl* minimal_useful_size_field;
  wxStaticText* precision_caption;
  wxTextCtrl* precision_field;
  wxStaticBox* waste_group;
  wxStaticText* waste_lower_caption;
  wxTextCtrl* waste_lower_field;  // waste_greater_equal_to
  wxStaticText* waste_upper_caption;
  wxTextCtrl* waste_upper_field;  // waste_less_equal_to
  // The linear section's max_pieces_per_bar (0 any number), optimization_type (item 0
  // Waste = 0, item 1 Cost = 1) and optimization_level. A value that technical.xml or a
  // project document gave and the control cannot show is kept unless the user moves
  // that control; until then the control shows the nearest value it can.
  wxStaticText* max_pieces_caption;
  wxSpinCtrl* max_pieces_spin;
  wxRadioBox* minimize_radio;
  wxStaticBox* optimization_group;
  wxSlider* optimization_slider;
  wxStaticText* rounding_caption;
  wxComboBox* rounding_choice;  // "1/2" ... "1/32": round_to_fractional_index 0 to 4

  t_technical_settings_vorn_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                   const wxSize& size);
  ~t_technical_settings_vorn_window() override;

  // The four sizes as exact size texts, the precision as "%g", the three linear
  // choices, the rounding item.
  void load_parameters(const t_technical_parameters& parameters);
  // The fields into the parameters; meant to run after OK accepted them. A field that
  // does not read leaves its parameter as it was; a choice whose control was not moved
  // since load_parameters gives back the value loaded.
  void store_parameters(t_technical_parameters& parameters) const;
  // One use: load, centre, show modally, store only after OK. Returns the modal result.
  int edit_parameters(t_technical_parameters& parameters);

  // The checks of OK, every field in turn even after a failure, each failure told in a
  // box titled "Message" with the focus on the field; sizes are rewritten rounded onto
  // the step chosen now. True when all five fields passed.
  bool validate_fields();

  void set_texts();
  void on_ok_clicked(wxCommandEvent& event);
  void on_show(wxShowEvent& event);

 private:
  // A value load_parameters put on a control, what the control showed of it, and
  // whether the user has changed the control's value since. Moving the control away
  // and back counts as moved; text typed into the spin control and not yet committed
  // counts through the value the control reads from it.
  struct t_loaded_choice {
    int loaded = 0;
    int shown = 0;
    bool moved = false;
    int stored(int now) const { return moved || now != shown ? now : loaded; }
  };
  t_loaded_choice max_pieces_choice;
  t_loaded_choice minimize_choice;
  t_loaded_choice optimization_choice;

  void on_choice_moved(wxCommandEvent& event, t_loaded_choice& choice);

  wxSize created_size;  // the smallest size it is shown at
};
