// The adhesive labels dialog: the sheet of labels printed for the parts (rows, columns,
// margins, font, which texts a label carries), ending with Print, Preview or Cancel.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxCloseEvent;
class wxShowEvent;
class wxSpinCtrl;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class t_font_button;
class t_label_print_settings;
class t_parts;

// Modal results of the dialog besides wxID_CANCEL.
enum {
  kLabelsPrint = 10000,
  kLabelsPreview = 10001,
};

class t_adhesive_labels_window : public wxDialog {
 public:
  wxStaticText* count_caption;
  wxStaticText* count_display;
  wxStaticText* rows_caption;
  wxSpinCtrl* rows;
  wxStaticText* columns_caption;
  wxSpinCtrl* columns;
  t_font_button* font_button;
  wxStaticBox* contents_group;
  wxCheckBox* label_box;
  wxCheckBox* date_box;
  wxCheckBox* material_box;
  wxCheckBox* custom_text_box;
  wxTextCtrl* custom_text;
  wxStaticText* label_margin_caption;
  wxTextCtrl* label_margin;
  wxStaticBox* paper_group;
  wxStaticText* top_caption;
  wxTextCtrl* top_margin;
  wxStaticText* left_caption;
  wxTextCtrl* left_margin;
  wxStaticText* bottom_caption;
  wxTextCtrl* bottom_margin;
  wxStaticText* right_caption;
  wxTextCtrl* right_margin;
  wxButton* print_button;
  wxButton* preview_button;
  wxButton* cancel_button;

  // The font button starts with the drawing font of the program's interface settings.
  t_adhesive_labels_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                           const wxSize& size);
  ~t_adhesive_labels_window() override;

  void load_settings(const t_label_print_settings& settings);
  // Also sets show_size and print_all_parts; the fields the dialog does not show stay.
  void store_settings(t_label_print_settings& settings) const;
  // The number of labels in the count display.
  void set_label_count(int count);
  // Every margin a number of 0 or more (empty ones become 0 for the label, 1 for the
  // paper); the first bad one is reported in a box titled "Error" and takes the focus.
  bool validate();

  // One use: load, count shown, fitted, centred, modal; the settings are stored only
  // when the dialog ends with Print or Preview. Returns the modal result.
  int edit_settings(t_label_print_settings& settings, int label_count);

  void set_texts();

  void on_print_clicked(wxCommandEvent& event);
  void on_preview_clicked(wxCommandEvent& event);
  void on_cancel_clicked(wxCommandEvent& event);
  void on_font_clicked(wxCommandEvent& event);
  void on_show(wxShowEvent& event);
  void on_close(wxCloseEvent& event);

 private:
  void end_with(int result);
};

// The Labels command up to the user's choice: without labels to print (count_adhesive_labels)
// a box titled "Info" says "The data are empty!" and nothing else happens (wxID_CANCEL);
// otherwise the dialog, made on first use with parent as *dialog, edits settings (see
// edit_settings). Returns kLabelsPrint, kLabelsPreview or wxID_CANCEL.
int choose_adhesive_labels(wxWindow* parent, t_adhesive_labels_window** dialog,
                           const t_parts& parts, t_label_print_settings& settings);
