// Building the main window: panels, splitters, buttons with their pictures, the three
// grids, the file dialogs and the bindings of every control.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include <initializer_list>

#include "app/cuts_cell_renderer.h"
#include "app/grid_leaving_keys.h"
#include "app/main_vorn_window.h"
#include "app/main_window_pictures.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/stock_grid.h"
#include "data/the_interface_file.h"
#include "dialogs/toolkit_font.h"
#include "runs/project.h"

namespace {
const int kMinimumPaneSize = 200;
const int kResultsDefaultColumnWidth = 65;
const int kResultsFixedHeightRows = 6;
const int kResultsRowLabelWidth = 35;
const int kMinimalColumnWidth = 30;
const int kMinimalRowHeight = 30;
const int kCaptionBorder = 15;
const int kStartButtonBorder = 10;
const long kPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
const int kNormalWidthLeast = 640;
const int kNormalHeightLeast = 400;
const long kSplitterStyle = wxSP_3DSASH | wxSP_3DBORDER;

// Each panel can be reached by Tab, so keyboard users can step between the controls it holds, and
// it draws no frame of its own.
wxPanel* new_panel(wxWindow* parent, const wxSize& size = wxDefaultSize) {
  return new wxPanel(parent, wxID_ANY, wxDefaultPosition, size, kPanelStyle, wxT("panel"));
}

// The picture goes on the given side of the label: wxLEFT for the small header and results
// buttons, wxTOP for the tall buttons of the top bar.
wxButton* new_button(wxWindow* parent, const wxString& label, t_button_picture picture,
                     wxDirection picture_side) {
  auto* button = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, wxT("button"));
  button->SetBitmap(button_picture(picture), picture_side);
  return button;
}

// A pointer to a handler member, so that a table of buttons can name each button's command and
// make_buttons can bind it with the window as the object that is called.
typedef void (t_main_vorn_window::*t_click_handler)(wxCommandEvent&);

// One button of a bar: the window's member that keeps it, its label, its picture and
// the command a click runs.
struct t_bar_button {
  // A pointer to the window's field that will hold the button; make_buttons writes through it, so
  // the field is set before any code later reads it.
  wxButton* t_main_vorn_window::*member;
  const wxChar* label;
  t_button_picture picture;
  t_click_handler handler;
};

// Makes the buttons in the order given (which is their tab order) and binds each.
void make_buttons(t_main_vorn_window& window, wxWindow* parent, wxDirection picture_side,
                  std::initializer_list<t_bar_button> buttons) {
  for (const t_bar_button& b : buttons) {
    wxButton* button = new_button(parent, b.label, b.picture, picture_side);
    // The sizer code that follows each make_buttons call reads these fields, so the buttons must
    // be made before they are laid out.
    window.*b.member = button;
    button->Bind(wxEVT_BUTTON, b.handler, &window);
  }
}

// A bold label at the head of a grid's header row, with an empty tooltip.
wxStaticText* new_caption(wxWindow* parent, const wxString& text) {
  auto* caption = new wxStaticText(parent, wxID_ANY, text);
  caption->SetFont(caption->GetFont().Bold());
  caption->SetToolTip(wxString());
  return caption;
}

// Where the window stands when it is not maximised. It starts maximised, but the size
// it is created with is the one it goes back to when the user takes it out of that
// state, and the toolkit's default for a frame is too small to work in: three quarters
// of the screen's work area, at least 640 x 400 where the screen has room, in its middle.
wxRect normal_frame_rect(const wxPoint& pos, const wxSize& size) {
  // Worked example: a work area of 1920 x 1040 gives 1440 x 780, placed at (240, 130) from the
  // area's corner. An 800 x 500 area gives 600 x 375, which is raised to 640 x 400. A 600 x 380
  // area gives 450 x 285, raised to 640 x 400 and then cut back to 600 x 380.
  const wxRect area = wxDisplay(0u).GetClientArea();
  wxSize normal(area.width * 3 / 4, area.height * 3 / 4);
  normal.IncTo(wxSize(kNormalWidthLeast, kNormalHeightLeast));
  normal.DecTo(area.GetSize());
  // A size given in full by the caller replaces the computed one; a size with any part left at -1
  // is ignored. A position given by the caller replaces the centred one.
  if (size.IsFullySpecified()) normal = size;
  const wxPoint middle(area.x + (area.width - normal.x) / 2, area.y + (area.height - normal.y) / 2);
  return wxRect(pos == wxDefaultPosition ? middle : pos, normal);
}

// The layout holds one more width than there are result columns: 8 widths give 7 columns. With no
// layout, or no widths at all, the results grid gets no columns.
int results_column_count() {
  const t_interface_layout* layout = the_interface_file.interface_layout;
  if (!layout || layout->GraphicColsWidth1D.count < 1) return 0;
  return layout->GraphicColsWidth1D.count - 1;
}

// Reads one integer field of the loaded layout through a member pointer, or returns the fallback
// when no layout has been loaded.
int layout_value(int32_t t_interface_layout::*field, int fallback) {
  const t_interface_layout* layout = the_interface_file.interface_layout;
  return layout ? layout->*field : fallback;
}
}  // namespace

// normal_frame_rect is called twice, once for the position and once for the size; both calls give
// the same rectangle because it depends only on the display and these arguments.
t_main_vorn_window::t_main_vorn_window(const wxString& title, const wxPoint& pos,
                                       const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, normal_frame_rect(pos, size).GetPosition(),
              normal_frame_rect(pos, size).GetSize(), wxDEFAULT_FRAME_STYLE, wxT("frame")),
      sashes_placed(false) {
  create_controls();
  // Cleared once the grids are built, so a grid that is new and untouched is not taken for changed
  // parts when a project load asks whether to save them.
  parts_grid->modified = false;
  // The focus keeper is given the results grid, so it can only be made after create_controls has
  // built that grid.
  focus_keeper = std::make_unique<t_keyboard_focus_keeper>(*this, *results_grid);

  // The bar carries no menu of the program's own; the exit command arrives through the
  // standard identifier that the platform's application menu sends.
  auto* bar = new wxMenuBar;
  auto* file_menu = new wxMenu;
  file_menu->Append(wxID_EXIT, wxT("Exit"));
  Bind(wxEVT_MENU, &t_main_vorn_window::on_exit, this, wxID_EXIT);
  bar->Append(file_menu, wxT("File"));
  // Remove(0) takes the File menu back out of the bar and hands it over, and it is deleted here.
  // The bar is set empty, but the binding on wxID_EXIT stays on the frame.
  delete bar->Remove(0);
  SetMenuBar(bar);

  Bind(wxEVT_CLOSE_WINDOW, &t_main_vorn_window::on_close, this);
  Bind(wxEVT_SIZE, &t_main_vorn_window::on_size, this);
  Bind(wxEVT_SHOW, &t_main_vorn_window::on_show, this);
  // The char hook sees each key press before the focused control does.
  Bind(wxEVT_CHAR_HOOK, &t_main_vorn_window::on_char_hook, this);
}

t_main_vorn_window::~t_main_vorn_window() {
  // The language dialog is a child and goes with the window.
  the_language_window = nullptr;
  // The global is cleared only when it points at this window, so destroying some other window
  // leaves the current main window registered.
  if (the_main_window == this) the_main_window = nullptr;
}

void t_main_vorn_window::create_controls() {
  SetIcon(frame_icon());

  // The outer split is side by side: the left pane holds the parts and stock grids, the right pane
  // holds the results.
  outer_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        kSplitterStyle, wxT("splitter"));
  outer_splitter->SetSplitMode(wxSPLIT_VERTICAL);
  outer_splitter->SetMinimumPaneSize(kMinimumPaneSize);
  wxPanel* left_panel = new_panel(outer_splitter);
  // The inner splitter is a child of the left panel, not of the outer splitter, so the outer
  // splitter keeps exactly two panes.
  inner_splitter = new wxSplitterWindow(left_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        kSplitterStyle, wxT("splitter"));
  inner_splitter->SetSplitMode(wxSPLIT_HORIZONTAL);
  inner_splitter->SetMinimumPaneSize(kMinimumPaneSize);
  wxPanel* parts_panel = new_panel(inner_splitter);
  wxPanel* stock_panel = new_panel(inner_splitter);
  wxPanel* right_panel = new_panel(outer_splitter);

  // The top bar is a child of the frame and sits above the outer splitter. Its height is fixed at
  // kTopBarHeight.
  wxPanel* top_bar_panel = new_panel(this, wxSize(-1, kTopBarHeight));
  wxPanel* results_buttons_panel = new_panel(right_panel, wxSize(-1, kResultsButtonsHeight));
  wxPanel* check_boxes_panel = new_panel(right_panel, wxSize(-1, kCheckBoxesHeight));

  // The results grid must exist before the right sizer adds it.
  create_results_grid(right_panel);
  auto* right_sizer = new wxBoxSizer(wxVERTICAL);
  right_sizer->Add(results_buttons_panel, 0, wxEXPAND);
  right_sizer->Add(check_boxes_panel, 0, wxEXPAND);
  right_sizer->Add(results_grid, 1, wxEXPAND);
  right_panel->SetSizer(right_sizer);
  // The left pane's width comes from the layout, or is 500 pixels when no layout is loaded.
  outer_splitter->SplitVertically(left_panel, right_panel,
                                  layout_value(&t_interface_layout::BasicDataWidth, 500));

  create_parts_panel(parts_panel);
  create_stock_panel(stock_panel);
  // connect_grids reads both grid pointers, so it has to come after both create_parts_panel and
  // create_stock_panel.
  connect_grids();
  inner_splitter->SplitHorizontally(parts_panel, stock_panel,
                                    layout_value(&t_interface_layout::PartsPanelHeight, 400));
  auto* left_sizer = new wxBoxSizer(wxVERTICAL);
  // The splitter takes the panel's whole height, so the stock grid ends at the window's
  // bottom edge and its scroll bars stay reachable.
  left_sizer->Add(inner_splitter, 1, wxEXPAND);
  left_panel->SetSizer(left_sizer);

  create_top_bar(top_bar_panel);
  create_results_buttons(results_buttons_panel);
  create_check_boxes(check_boxes_panel);

  auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
  // With proportion 0 the top bar keeps its own height, and the splitter, with proportion 1, takes
  // the rest of the frame.
  frame_sizer->Add(top_bar_panel, 0, wxEXPAND | wxBOTTOM, 0);
  frame_sizer->Add(outer_splitter, 1, wxEXPAND);
  SetSizer(frame_sizer);
  SetAutoLayout(true);

  // The PNG handler is added only when none is registered, so building a second window does not
  // register a duplicate.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);

  // These three steps need the accept button and the result buttons, so they run last. They start
  // the window with no results, give the accept button the picture that matches that state, and
  // set the result buttons to match.
  the_drawing_view.result_state = kResultsNone;
  update_accept_button();
  enable_result_buttons();
}

void t_main_vorn_window::create_results_grid(wxWindow* parent) {
  results_grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxSize(480, 400), wxRAISED_BORDER,
                            wxT("grid"));
  results_grid->SetWindowVariant(wxWINDOW_VARIANT_LARGE);
  // The default width is set before CreateGrid so that the new columns take it; false skips a
  // redraw, since nothing is shown yet.
  results_grid->SetDefaultColSize(kResultsDefaultColumnWidth, false);
  // The grid starts with no rows; its columns come from the layout.
  results_grid->CreateGrid(0, results_column_count(), wxGrid::wxGridSelectCells);
  results_grid->EnableEditing(false);
  for (int row = 0; row < kResultsFixedHeightRows; row++) results_grid->DisableRowResize(row);
  results_grid->DisableDragColMove();
  results_grid->SetRowLabelSize(kResultsRowLabelWidth);
  results_grid->SetColMinimalAcceptableWidth(kMinimalColumnWidth);
  results_grid->SetRowMinimalAcceptableHeight(kMinimalRowHeight);
  {
    // The screen's pixels per inch are kept in the_drawing_view for later use; the labels
    // printout, for one, is given screen_ppi_x. The block releases the device context at once.
    wxClientDC dc(results_grid);
    const wxSize ppi = dc.GetPPI();
    the_drawing_view.screen_ppi_x = ppi.GetWidth();
    the_drawing_view.screen_ppi_y = ppi.GetHeight();
  }
  wxFont grid_font = results_grid->GetFont();
  // The font from the interface settings is used only when it comes out valid; otherwise the grid
  // keeps its own font.
  apply_font(grid_font, the_interface_file.interface_settings.font_grid);
  if (grid_font.IsOk()) {
    results_grid->SetLabelFont(grid_font);
    results_grid->SetDefaultCellFont(grid_font);
  }
  results_grid->AutoSizeRows(false);
  // The cuts column's index comes from the interface file. Only an index inside the grid's columns
  // gets the wrapping renderer; a negative or too-large index leaves every column drawn the
  // default way.
  const int cuts_column = the_interface_file.cuts_columns[1].Cuts;
  if (cuts_column >= 0 && cuts_column < results_grid->GetNumberCols()) {
    auto* wrapping = new wxGridCellAttr;
    // Wrapped between pieces only, never inside a size.
    wrapping->SetRenderer(new t_cuts_cell_renderer);
    results_grid->SetColAttr(cuts_column, wrapping);
  }
  // Column drags on the results grid are passed to the window's handler.
  results_grid->Bind(wxEVT_GRID_COL_SIZE, &t_main_vorn_window::on_results_grid_col_size, this);
  bind_leave_grid_keys(*results_grid);
}

void t_main_vorn_window::create_parts_panel(wxPanel* parts_panel) {
  // The header goes on in a second line where the data side is narrower than it, in a
  // language with long captions on a small screen, rather than hiding a button.
  parts_header_sizer = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
  // The buttons are New, Load, Save, Save as, Print and Labels, in that tab order. Save and Save
  // as share the same picture.
  make_buttons(*this, parts_panel, wxLEFT,
               {{&t_main_vorn_window::new_parts_button, wxT("New"), k_picture_blank_page,
                 &t_main_vorn_window::on_new_parts_clicked},
                {&t_main_vorn_window::load_parts_button, wxT("Load"), k_picture_open_folder,
                 &t_main_vorn_window::on_load_parts_clicked},
                {&t_main_vorn_window::save_parts_button, wxT("Save"), k_picture_floppy_disk,
                 &t_main_vorn_window::on_save_parts_clicked},
                {&t_main_vorn_window::save_parts_as_button, wxT("Save as"), k_picture_floppy_disk,
                 &t_main_vorn_window::on_save_parts_as_clicked},
                {&t_main_vorn_window::print_parts_button, wxT("Print"), k_picture_printer,
                 &t_main_vorn_window::on_print_parts},
                {&t_main_vorn_window::labels_button, wxT("Labels"), k_picture_label_tag,
                 &t_main_vorn_window::on_adhesive_labels_clicked}});
  parts_caption = new_caption(parts_panel, wxT("Parts"));
  // The caption goes into the wrapping row first, with a 15-pixel gap on its right, and the
  // buttons follow it.
  parts_header_sizer->Add(parts_caption, 0, wxRIGHT, kCaptionBorder);
  for (wxButton* button : {new_parts_button, load_parts_button, save_parts_button,
                           save_parts_as_button, print_parts_button, labels_button})
    parts_header_sizer->Add(button, 0, wxEXPAND);

  // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter itself instead of having them
  // move focus.
  parts_grid = new t_parts_grid(parts_panel, wxID_ANY, wxDefaultPosition, wxSize(480, 400),
                                wxRAISED_BORDER | wxWANTS_CHARS, wxT("grid"));
  parts_grid->setup();
  // The single space gives the line its height while no file name is shown, so the grid below does
  // not jump when a name appears.
  parts_file_label = new wxStaticText(parts_panel, wxID_ANY, wxT(" "));
  parts_file_label->SetLabel(wxT(" "));
  auto* parts_sizer = new wxBoxSizer(wxVERTICAL);
  // Across the panel, so that the header wraps at the panel's width.
  parts_sizer->Add(parts_header_sizer, 0, wxEXPAND);
  parts_sizer->Add(parts_file_label, 0);
  parts_sizer->Add(parts_grid, 1, wxEXPAND | wxALL, 0);
  parts_panel->SetSizer(parts_sizer);
  // A single handler serves all four wrapping rows: the parts and stock headers, the results
  // buttons and the check boxes.
  parts_panel->Bind(wxEVT_SIZE, &t_main_vorn_window::on_wrapping_row_size, this);
}

void t_main_vorn_window::create_stock_panel(wxPanel* stock_panel) {
  stock_header_sizer = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
  stock_caption = new_caption(stock_panel, wxT("Stock"));
  make_buttons(*this, stock_panel, wxLEFT,
               {{&t_main_vorn_window::clear_stock_button, wxT("Clear"), k_picture_blank_page,
                 &t_main_vorn_window::on_clear_stock_clicked},
                {&t_main_vorn_window::print_stock_button, wxT("Print"), k_picture_printer,
                 &t_main_vorn_window::on_print_stock}});
  stock_header_sizer->Add(stock_caption, 0, wxRIGHT, kCaptionBorder);
  stock_header_sizer->Add(clear_stock_button, 0, wxEXPAND);
  stock_header_sizer->Add(print_stock_button, 0, wxEXPAND);

  // The stock grid is asked for a tall size of 1000 pixels at the start; the splitter and sizer
  // then cut it to the room they have.
  stock_grid = new t_stock_grid(stock_panel, wxID_ANY, wxDefaultPosition, wxSize(480, 1000),
                                wxRAISED_BORDER | wxWANTS_CHARS, wxT("grid"));
  stock_grid->setup();
  auto* stock_sizer = new wxBoxSizer(wxVERTICAL);
  stock_sizer->Add(stock_header_sizer, 0, wxEXPAND);
  stock_sizer->Add(stock_grid, 1, wxEXPAND | wxALL, 0);
  stock_panel->SetSizer(stock_sizer);
  stock_panel->Bind(wxEVT_SIZE, &t_main_vorn_window::on_wrapping_row_size, this);
}

void t_main_vorn_window::connect_grids() {
  // The grids check their edits against the technical parameters and tell the window
  // about every change of their data, which drops the shown results.
  const t_technical_parameters* parameters =
      the_project ? the_project->technical_parameters : nullptr;
  for (t_data_grid* grid :
       {static_cast<t_data_grid*>(parts_grid), static_cast<t_data_grid*>(stock_grid)}) {
    grid->set_technical_parameters(parameters);
    // The callback is a plain function that takes the window as a void pointer;
    // on_grid_data_changed casts it back to the window.
    grid->set_changed_function(&t_main_vorn_window::on_grid_data_changed, this);
  }
  // The window keeps its own pointers to each grid's popup menu and menu items; they point at the
  // grids' objects, which stay owned by the grids.
  parts_popup_menu = parts_grid->popup_menu;
  parts_delete_row_item = parts_grid->delete_row_item;
  parts_copy_item = parts_grid->copy_item;
  parts_paste_item = parts_grid->paste_item;
  stock_popup_menu = stock_grid->popup_menu;
  stock_delete_row_item = stock_grid->delete_row_item;
  stock_copy_item = stock_grid->copy_item;
  stock_paste_item = stock_grid->paste_item;
}

void t_main_vorn_window::create_top_bar(wxPanel* top_bar_panel) {
  top_bar_sizer = new wxBoxSizer(wxHORIZONTAL);
  make_buttons(*this, top_bar_panel, wxTOP,
               {{&t_main_vorn_window::start_button, wxT(" "), k_picture_start,
                 &t_main_vorn_window::on_start_clicked},
                {&t_main_vorn_window::project_button, wxT(" "), k_picture_project,
                 &t_main_vorn_window::on_project_clicked},
                {&t_main_vorn_window::technical_settings_button, wxT(" "), k_picture_technical,
                 &t_main_vorn_window::on_technical_settings_clicked},
                {&t_main_vorn_window::interface_settings_button, wxT(" "), k_picture_interface,
                 &t_main_vorn_window::on_interface_settings_clicked},
                {&t_main_vorn_window::about_button, wxT(" "), k_picture_about,
                 &t_main_vorn_window::on_about_clicked},
                {&t_main_vorn_window::updates_button, wxT(" "), k_picture_updates,
                 &t_main_vorn_window::on_updates_clicked}});
  // The start button stands 10 pixels apart from the other top bar buttons.
  top_bar_sizer->Add(start_button, 0, wxEXPAND | wxRIGHT, kStartButtonBorder);
  for (wxButton* button : {project_button, technical_settings_button, interface_settings_button,
                           about_button, updates_button})
    top_bar_sizer->Add(button, 0, wxEXPAND);
  top_bar_panel->SetSizer(top_bar_sizer);
}

void t_main_vorn_window::create_results_buttons(wxPanel* results_buttons_panel) {
  // Accept gets its picture from the accept state (create_controls). Where the results
  // side is narrower than the row, in a language with long captions on a small screen,
  // the row goes on in a second line rather than hiding a button.
  results_buttons_sizer = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
  // The accept button is made by hand, with no picture, because its picture depends on the state;
  // it is made first so that it comes first in the row and in the tab order.
  accept_button = new wxButton(results_buttons_panel, wxID_ANY, wxT(" "), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, wxT("button"));
  accept_button->Bind(wxEVT_BUTTON, &t_main_vorn_window::on_accept_clicked, this);
  make_buttons(*this, results_buttons_panel, wxLEFT,
               {{&t_main_vorn_window::save_results_button, wxT(" "), k_picture_save_results,
                 &t_main_vorn_window::on_save_results_clicked},
                {&t_main_vorn_window::print_results_button, wxT(" "), k_picture_print_results,
                 &t_main_vorn_window::OnPrintImageClicked},
                {&t_main_vorn_window::statistics_button, wxT(" "), k_picture_statistics,
                 &t_main_vorn_window::on_statistics_clicked}});
  for (wxButton* button :
       {accept_button, save_results_button, print_results_button, statistics_button})
    results_buttons_sizer->Add(button, 0, wxEXPAND);
  results_buttons_panel->SetSizer(results_buttons_sizer);
  results_buttons_panel->Bind(wxEVT_SIZE, &t_main_vorn_window::on_wrapping_row_size, this);
}

// The check boxes start without text.
void t_main_vorn_window::create_check_boxes(wxPanel* check_boxes_panel) {
  check_boxes_sizer = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
  piece_label_check_box = new wxCheckBox(check_boxes_panel, wxID_ANY, wxString(), wxDefaultPosition,
                                         wxDefaultSize, 0, wxDefaultValidator, wxT("check"));
  group_identical_parts_check_box =
      new wxCheckBox(check_boxes_panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                     wxDefaultValidator, wxT("check"));
  piece_label_check_box->Bind(wxEVT_CHECKBOX, &t_main_vorn_window::on_piece_label_clicked, this);
  group_identical_parts_check_box->Bind(
      wxEVT_CHECKBOX, &t_main_vorn_window::on_group_identical_parts_clicked, this);
  check_boxes_sizer->Add(piece_label_check_box, 0, wxEXPAND);
  check_boxes_sizer->Add(group_identical_parts_check_box, 0, wxEXPAND);
  check_boxes_panel->SetSizer(check_boxes_sizer);
  check_boxes_panel->Bind(wxEVT_SIZE, &t_main_vorn_window::on_wrapping_row_size, this);
}

namespace {
// Makes the dialog into the caller's pointer on the first call and returns the same dialog on
// every later call, so a dialog keeps its last folder and file name between uses. The window is
// the dialog's parent.
wxFileDialog& made_on_first_use(wxFileDialog*& dialog, wxWindow* parent, const wxChar* title,
                                const wxChar* filter, long style) {
  if (!dialog)
    dialog = new wxFileDialog(parent, title, wxString(), wxString(), filter, style,
                              wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
  return *dialog;
}
}  // namespace

wxFileDialog& t_main_vorn_window::load_parts_file_dialog() {
  // Filter 0 is XML and filter 1 is CSV.
  return made_on_first_use(load_parts_dialog, this, wxT("Load parts"),
                           wxT("XML files (.xml)|*.xml|Excel/CSV files (.csv)|*.csv"),
                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

wxFileDialog& t_main_vorn_window::save_parts_file_dialog() {
  return made_on_first_use(save_parts_dialog, this, wxT("Save parts"),
                           wxT("XML files (.xml)|*.xml"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

wxFileDialog& t_main_vorn_window::open_project_file_dialog() {
  return made_on_first_use(open_project_dialog, this, wxT("Open files"),
                           wxT("XML files (.xml)|*.xml"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

wxFileDialog& t_main_vorn_window::save_project_file_dialog() {
  return made_on_first_use(save_project_dialog, this, wxT("Save files"),
                           wxT("XML files (.xml)|*.xml"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

wxFileDialog& t_main_vorn_window::save_results_file_dialog() {
  // CSV comes first here, so it is the filter shown by default.
  return made_on_first_use(save_results_dialog, this, wxT("Save files"),
                           wxT("Excel/CSV files (.csv)|*.csv|XML files (.xml)|*.xml"),
                           wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

// The void pointer is the window passed to set_changed_function in connect_grids. Any change in
// either grid drops the results shown.
void t_main_vorn_window::on_grid_data_changed(void* window) {
  static_cast<t_main_vorn_window*>(window)->drop_results_for_edit();
}
