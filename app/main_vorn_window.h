// The program's main window: the top bar (Start, Project, Technical and Interface
// settings, About, Updates), the parts grid and the stock grid on the left, the results
// grid with its buttons and pattern check boxes on the right, and the commands behind them.
//
// The code is split by concern: main_window_frame.cpp builds the window,
// main_window_show.cpp puts texts, settings and widths on it, main_window_run.cpp runs an
// optimisation and shows or drops its results, main_window_files.cpp holds the parts and
// stock file commands and printing, main_window_close.cpp the close handler. The result,
// project, settings, labels and updates commands each have a file of their own.
#pragma once
#include <wx/frame.h>
#include <wx/string.h>

#include <memory>

#include "app/keyboard_focus_keeper.h"
#include "app/run_key_watch.h"
#include "app/update_check.h"
#include "core/file_state.h"
#include "core/text.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxFileDialog;
class wxGrid;
class wxGridSizeEvent;
class wxMenu;
class wxMenuItem;
class wxPanel;
class wxSplitterWindow;
class wxStaticText;
class t_about_vorn_window;
class t_adhesive_labels_window;
class t_fraction;
class t_interface_settings;
class t_interface_settings_vorn_window;
class t_list;
class t_parts;
class t_parts_grid;
class t_stock;
struct t_project_save_load_options;
class t_project_save_load_options_window;
class t_project_selector_window;
class t_run_status;
class t_statistics_vorn_window;
class t_stock_grid;
class t_technical_settings_vorn_window;
class t_updates_window;

// Heights the three bars of buttons and check boxes are made with; a bar whose contents
// need more grows.
constexpr int kTopBarHeight = 70;
constexpr int kResultsButtonsHeight = 44;
constexpr int kCheckBoxesHeight = 25;

class t_main_vorn_window : public wxFrame {
 public:
  wxStaticText* parts_file_label;  // the current parts file, under the parts caption
  // The grids' popup menus and their items; the grids own them (app/data_grid.h).
  wxMenuItem* parts_copy_item;
  wxMenuItem* stock_copy_item;
  wxMenuItem* parts_paste_item;
  wxMenuItem* stock_paste_item;
  wxMenu* parts_popup_menu;
  wxMenu* stock_popup_menu;
  wxMenuItem* parts_delete_row_item;
  wxMenuItem* stock_delete_row_item;
  t_parts_grid* parts_grid;
  t_stock_grid* stock_grid;
  wxBoxSizer* results_buttons_sizer;
  wxBoxSizer* top_bar_sizer;
  wxBoxSizer* check_boxes_sizer;
  wxBoxSizer* parts_header_sizer;
  wxBoxSizer* stock_header_sizer;
  wxSplitterWindow* outer_splitter;  // data panels (left) against results (right)
  wxSplitterWindow* inner_splitter;  // parts panel (top) against stock panel (bottom)
  wxButton* start_button;
  wxButton* accept_button;  // Accept / Undo Accept
  wxButton* save_results_button;
  wxButton* print_results_button;
  wxButton* statistics_button;
  wxButton* technical_settings_button;
  wxButton* interface_settings_button;
  wxButton* about_button;
  wxButton* project_button;
  wxButton* updates_button;
  wxButton* new_parts_button;
  wxButton* load_parts_button;
  wxButton* save_parts_button;
  wxButton* save_parts_as_button;
  wxButton* print_parts_button;
  wxButton* labels_button;
  wxButton* clear_stock_button;
  wxButton* print_stock_button;
  wxStaticText* parts_caption;
  wxStaticText* stock_caption;
  wxCheckBox* piece_label_check_box;
  wxCheckBox* group_identical_parts_check_box;
  wxGrid* results_grid;  // one row per result bar of the project, read-only
  // Made at their first use (through the getters below) and reused by the commands;
  // children of the window. The toolkit's chooser keeps a folder for one showing only, so
  // the commands give each its folder at every showing (show_file_dialog_in).
  wxFileDialog* load_parts_dialog = nullptr;
  wxFileDialog* save_parts_dialog = nullptr;
  wxFileDialog* open_project_dialog = nullptr;
  wxFileDialog* save_project_dialog = nullptr;
  wxFileDialog* save_results_dialog = nullptr;
  // The sashes are placed once, at the first size event of the maximised window.
  bool sashes_placed;
  // Set while a run and its messages are under way; F5 then starts nothing.
  bool running_optimization = false;
  // Which F5 presses start a run: one per press, none while the key is held down.
  t_run_key_watch run_key{WXK_F5};
  // F5 reaches the window only through a control that has the focus: a focus the toolkit
  // dropped (a button that disabled itself, Undo Accept) goes to the results grid.
  std::unique_ptr<t_keyboard_focus_keeper> focus_keeper;
  // The commands' dialogs, each made at its first use and kept; children of the window.
  t_statistics_vorn_window* statistics_window = nullptr;
  t_project_selector_window* project_selector = nullptr;
  t_project_save_load_options_window* project_options_window = nullptr;
  t_technical_settings_vorn_window* technical_settings_window = nullptr;
  t_interface_settings_vorn_window* interface_settings_window = nullptr;
  t_about_vorn_window* about_window = nullptr;
  t_updates_window* updates_window = nullptr;
  t_adhesive_labels_window* labels_window = nullptr;
  // stock.xml as this window last read or wrote it (start-up fills it in): another
  // window of the program, or another program, may write the file meanwhile.
  t_file_state stock_file_seen;
  // Set when stock.xml was there at start-up but could not be read: the stock shown is
  // not the file's, so nothing is written over it without the user's answer.
  bool stock_file_unread = false;
  // Set at start-up when the parts come from the file named on the command line: shown,
  // they are unchanged, as after Load, and closing does not offer them for saving.
  bool parts_read_from_file = false;
  // The folder of the file the parts came from when it did not become the current parts
  // file (offer_saving_beside); empty when they came from no such file.
  wxString parts_source_folder;
  // Where the other file dialogs open, each empty until its file is known: the folder of
  // the parts file last chosen with Load, of the project document last chosen in the
  // open-project dialog, of the project document last saved or read, and of the results
  // last saved.
  wxString loaded_parts_folder;
  wxString opened_project_folder;
  wxString project_folder;
  wxString results_folder;
  // Set when the stock file could not be written at the last close; the next failed
  // close asks whether to close without it.
  bool stock_save_failed_at_close = false;
  // Set when an edit ended by a click on a results command dropped the results, until the
  // box that says so is shown.
  bool results_drop_to_tell = false;
  // Where Updates fetches the version file.
  wxString version_file_address = wxString::FromUTF8(kVersionFileAddress);

  // Built hidden; start-up shows it.
  t_main_vorn_window(const wxString& title, const wxPoint& pos, const wxSize& size);
  ~t_main_vorn_window() override;

  // ---- building (main_window_frame.cpp)
  // The splitters and panels, then each part of the window in its own step below.
  void create_controls();
  void create_results_grid(wxWindow* parent);
  // The parts header (caption and buttons), the current file's label and the parts grid.
  void create_parts_panel(wxPanel* parts_panel);
  void create_stock_panel(wxPanel* stock_panel);
  // The grids' edit checks and change notices, and their popup menus on the window.
  void connect_grids();
  void create_top_bar(wxPanel* top_bar_panel);
  void create_results_buttons(wxPanel* results_buttons_panel);
  void create_check_boxes(wxPanel* check_boxes_panel);
  // The file dialogs of the commands, each made on its first use: every one builds a
  // whole file chooser of the platform, which at start-up would keep the window waiting.
  wxFileDialog& load_parts_file_dialog();
  wxFileDialog& save_parts_file_dialog();
  wxFileDialog& open_project_file_dialog();
  wxFileDialog& save_project_file_dialog();
  wxFileDialog& save_results_file_dialog();

  // ---- show, size and texts (main_window_show.cpp)
  void on_show(wxShowEvent& event);
  void on_size(wxSizeEvent& event);
  // F5 runs the optimisation wherever the focus is.
  void on_char_hook(wxKeyEvent& event);
  void on_exit(wxCommandEvent& event);
  void on_results_grid_col_size(wxGridSizeEvent& event);
  // The current catalogue texts on every control; Start stays "Start".
  void set_texts();
  void apply_interface_settings(const t_interface_settings& settings);
  void restore_column_widths();
  // Every column of the three grids at least as wide as its header and widest cell, in
  // the grids' fonts; then the data side as wide as the parts and stock grids need.
  void fit_columns();
  // Once the sashes are placed: moves the sash between data and results so that every
  // button of the parts and stock headers shows and, where the window is wide enough,
  // every button of the results side too.
  void widen_data_side();
  // The result buttons, the check boxes and the parts and stock headers wrap onto further
  // lines where their side is narrower than their row; each is made as high as its lines.
  void fit_wrapping_rows();
  void on_wrapping_row_size(wxSizeEvent& event);

  // ---- running and results (main_window_run.cpp)
  void on_start_clicked(wxCommandEvent& event);
  // Validates both grids, rebuilds the project's lists from them, runs the project and
  // shows its result bars and status. Nothing runs when a grid holds an invalid cell.
  void run_optimization();
  // The progress function given to the project: nothing to do between engine steps.
  static void optimization_progress();
  // Accept picture, label and enabling from the_drawing_view.result_state.
  void update_accept_button();
  // Save results, Print results and Statistics enabled exactly when result bars exist.
  void enable_result_buttons();
  // Where the toolkit left the focus nowhere in this window (a control disabled while it
  // had it), it goes back to had_focus when that can take it, else to the results grid:
  // F5 reaches the window only through a control that has the focus.
  void keep_keyboard_focus(wxWindow* had_focus);
  // Drops the results: the project's, the red marks on the parts, the results rows.
  void clear_results();
  // What every command that drops or replaces the data runs: clear_results, the result
  // buttons disabled, result_state 0 and the Accept button redrawn.
  void reset_results();
  // One results row per result bar of the project, in list order (rows must exist).
  void fill_results_grid();
  // Appends a row per result bar, fills them and fits their heights.
  void show_results();
  void on_piece_label_clicked(wxCommandEvent& event);
  void on_group_identical_parts_clicked(wxCommandEvent& event);
  // The two pattern check boxes into a settings record (show_part_label_1d,
  // group_identical_parts_1d).
  void store_check_boxes(t_interface_settings& settings) const;

  // ---- parts and stock files, printing (main_window_files.cpp)
  void on_new_parts_clicked(wxCommandEvent& event);
  void on_load_parts_clicked(wxCommandEvent& event);
  void on_save_parts_clicked(wxCommandEvent& event);
  void on_save_parts_as_clicked(wxCommandEvent& event);
  void on_clear_stock_clicked(wxCommandEvent& event);
  void on_print_parts(wxCommandEvent& event);
  void on_print_stock(wxCommandEvent& event);
  // What every command that reads or replaces the grids does first: a cell still being
  // edited, in either grid, hands its text over as an edit (checked, marking the parts
  // changed). False when a text was refused (its box shown); the command then stops.
  bool take_open_edits();
  // take_open_edits for the result commands, which act on the results shown: an edit taken
  // here drops them, and the command then has nothing that matches the lists. False, after
  // a box that says so and asks for a new Start, when that happened, or when a text was
  // refused; the command then writes, prints and applies nothing.
  bool take_open_edits_for_results();
  // What a finished edit in a grid does: the results go. When the edit ended because a
  // results command's button took the keyboard (a click on it), the user is told as the
  // command itself would have told, since the click then meets a disabled button.
  void drop_results_for_edit();
  // The box that says the results no longer match the lists; shown once for one drop.
  void tell_results_dropped();
  // Asked before the parts grid is replaced or the window closes, once the open edits are
  // taken: false when an open edit was refused, or the user closed the question without
  // an answer, cancelled the file dialog or the parts could not be saved; the caller then
  // stops.
  bool ask_to_save_parts();
  // Reads a parts file (by its extension) into the parts grid, makes it the current file
  // and drops the results; false, everything kept, for another extension or a failed read
  // (which is reported).
  bool load_parts_file(const wxString& path);
  // A parts file that did not become the current one because the grid leaves some of it
  // out: the parts are saved under another name, and the save dialog opens beside the
  // file, where the user looks for them and where its replace question guards the file.
  void offer_saving_beside(const wxString& path);
  // A name for the parts from the save-parts dialog offering name, opened in the folder of
  // the current parts file, else in parts_source_folder; left where it is when there is
  // neither. False when the dialog was cancelled.
  bool choose_parts_save_path(const wxString& name, wxString& path);
  // Writes the parts grid to the current parts file, in the format of its extension;
  // clears the modified flag. False, the flag kept and the failure reported, when the
  // file could not be written; false, nothing written, when the grid holds a cell that
  // does not read (validate_before_saving).
  bool save_parts();
  // Save as with a chosen path (".xml" added unless it ends in csv or xml).
  bool save_parts_as(const wxString& chosen_path);
  // The stock grid into the project's stock, stock.xml and a time-stamped copy in the
  // backup folder. False, the old stock.xml kept and the failure reported, when
  // stock.xml could not be written; false, neither file written, when the stock grid
  // holds a cell that does not read (validate_before_saving).
  bool save_stock();
  // What save_stock writes, the grid taken as it reads and no failure reported; the
  // file's new state kept in stock_file_seen.
  bool write_stock_file();
  // Asked before Accept or a close writes stock.xml: nothing when the file is as this
  // window last read or wrote it (or gone): wxYES. Otherwise the question whether to
  // replace it; wxYES once the file's version is kept in the backup folder, wxNO to leave
  // it, wxCANCEL (offered only when can_cancel) for neither.
  int ask_before_replacing_stock(bool can_cancel);
  // Whether writing stock.xml now would replace what this window has not shown: a file
  // someone else wrote since, or one that could not be read at start-up.
  bool stock_file_needs_answer() const;
  // The stock grid into the project's stock and a time-stamped copy in the backup folder,
  // when stock.xml is left as it is.
  void keep_stock_in_backup();
  // The current parts file on the caption's tool tip and the file label.
  void show_parts_file_name(const wxString& path);
  // Both grids emptied and filled from the project's lists.
  void show_project_lists();
  // The grid printout command: the print dialog, then the grid in the form shown.
  void print_grid(wxGrid* grid, const char* title);

  // ---- closing (main_window_close.cpp)
  void on_close(wxCloseEvent& event);
  // The stock file at closing; false when the window is to stay open (the user's answer,
  // or a first failed write, reported; a later one asks whether to close without it). A
  // close that cannot wait never asks and always ends.
  bool save_stock_at_close(bool can_stay_open);
  // Column widths of the three grids and both sash positions into the layout record.
  void save_layout();

  // ---- result commands (main_window_results.cpp)
  // Accept in result state 1 (the solution taken off the lists, stock.xml written), Undo
  // Accept in state 2; nothing in state 0.
  void on_accept_clicked(wxCommandEvent& event);
  void on_save_results_clicked(wxCommandEvent& event);
  void OnPrintImageClicked(wxCommandEvent& event);
  void on_statistics_clicked(wxCommandEvent& event);
  void accept_results();
  void undo_accept_results();
  // The result bars to path: a results CSV when the extension is exactly "csv", else a
  // results document. False, the failure reported and any file at path kept as it was,
  // when the file could not be written whole.
  bool save_results(const wxString& path);

  // ---- project and settings commands (main_window_project.cpp)
  void on_project_clicked(wxCommandEvent& event);
  void on_technical_settings_clicked(wxCommandEvent& event);
  void on_interface_settings_clicked(wxCommandEvent& event);
  void on_about_clicked(wxCommandEvent& event);
  // The three commands of the project selector. The saves return false when nothing was
  // written (cancelled, or a failed write, which is reported).
  void load_project();
  bool save_project();
  bool save_everything();
  // The sections chosen of a project document into the project, the grids and the
  // interface settings; false, with the grids as they were, when it cannot be read.
  bool read_project_file(const wxString& path, const t_project_save_load_options& options);
  // Writes the chosen sections of the project, the lists rebuilt from the grids first;
  // with everything, all sections and the header. False, reported, when not written.
  bool write_project_file(const wxString& path, const t_project_save_load_options& options,
                          bool everything);
  // Yes to saving changed parts: to the current parts file, or to a name asked for.
  // False when the name was cancelled or the parts could not be written.
  bool save_changed_parts();

  // ---- adhesive labels (main_window_labels.cpp)
  void on_adhesive_labels_clicked(wxCommandEvent& event);

  // ---- update check (main_window_updates.cpp)
  void on_updates_clicked(wxCommandEvent& event);

 private:
  // The run of run_optimization, its results and its message.
  void run_and_report();
  void delete_results_rows();
  // Rewrites the Cuts cells after a pattern flag changed.
  void rewrite_cuts_column();
  // The grids tell the window about every change of their data.
  static void on_grid_data_changed(void* window);
};

// The status-10 text: the catalogue's "You cannot mix fractional values with real values!"
// and a blank, then "name=value " for the decimal item and for the fraction item. Items
// 0 .. part_count - 1 are parts, then stock items, then an optimisation parameter;
// negative items name a technical parameter.
t_string build_mixed_values_message(int decimal_item, int fraction_item,
                                    const t_fraction& fraction_value, int part_count,
                                    int stock_count, double decimal_value);

// The code 11 text: the invalid-number text, the row (and its column) or parameter, and
// the value refused.
wxString invalid_size_message(const t_run_status& status, int part_count, int stock_count);

// The status-12 text: the catalogue's "The number is too big!", then on a line of its
// own the row of the item (as in the status-10 text), ", ", the catalogue's "Quantity",
// ": " and the quantity; the second line is left out for an item that is no row.
t_string build_too_large_message(int item, int quantity, int part_count, int stock_count);

// The status-8 text: the catalogue's "Invalid number", ": " and the size that cannot be
// scaled, then on a line of its own the catalogue's "Material", ": " and the material of
// the first part or stock item in use of that size (left out when none has it).
wxString unscalable_size_message(const t_fraction& size, const t_parts& parts,
                                 const t_stock& stock);

// The path a results save writes: a chosen name without extension gets "csv" when
// filter is 0 (the CSV filter of the dialog), else "xml".
wxString results_save_path(const wxString& chosen_path, int filter);

// The results CSV: a header line of the catalogue texts Length, Material, Quantity, Waste
// and Cuts, then one line per bar of bars (a list of t_bar) with the cutting pattern as
// the two flags ask; fields joined by ';', lines ended by a line feed, sizes in the
// numeric locale in force. Replaces the file only after a complete write.
bool write_results_csv(const char* path, const t_list& bars, bool group_identical_parts,
                       bool show_part_labels);
