#include "app/data_grid.h"

#include "dialogs/column_fit.h"

#include <algorithm>

#include <wx/colordlg.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "app/grid_cells.h"
#include "app/grid_clipboard.h"
#include "app/grid_leaving_keys.h"
#include "app/grid_text_editor.h"
#include "data/technical_parameters.h"
#include "data/the_interface_file.h"
#include "dialogs/message_box.h"
#include "dialogs/toolkit_font.h"
#include "texts/ui_texts.h"

namespace {
const double kDefaultPrecision = 0.001;
const int kMinimumColumnWidth = 25;
const int kRowLabelWidth = 35;
// The least width a column can be dragged to.
const int kDraggedColumnWidthFloor = 30;
}  // namespace

wxColour row_colour_in_use() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT); }
wxColour row_colour_not_in_use() { return wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT); }
wxColour row_colour_unplaced() { return wxColour(255, 0, 0); }

t_data_grid::t_data_grid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name, int delete_row_id, int copy_id,
                         int paste_id)
    : wxGrid(parent, id, pos, size, style, name),
      context_row(-1),
      popup_menu(new wxMenu),
      m_parameters(nullptr),
      m_changed(nullptr),
      m_changed_data(nullptr),
      m_edit_refused(false) {
  delete_row_item = popup_menu->Append(delete_row_id, "Delete row");
  copy_item = popup_menu->Append(copy_id, "Copy");
  paste_item = popup_menu->Append(paste_id, "Paste");
  Bind(wxEVT_MENU, &t_data_grid::on_delete_row, this, delete_row_id);
  Bind(wxEVT_MENU, &t_data_grid::on_copy, this, copy_id);
  Bind(wxEVT_MENU, &t_data_grid::on_paste, this, paste_id);
}

t_data_grid::~t_data_grid() { delete popup_menu; }

void t_data_grid::set_technical_parameters(const t_technical_parameters* parameters) {
  m_parameters = parameters;
}

void t_data_grid::set_changed_function(t_grid_changed_function function, void* user_data) {
  m_changed = function;
  m_changed_data = user_data;
}

int t_data_grid::rounding_index() const {
  return m_parameters ? m_parameters->fractional_index() : k_default_fractional_index;
}

double t_data_grid::minimum_length() const {
  return m_parameters ? m_parameters->linear.precision : kDefaultPrecision;
}

void t_data_grid::bind_handlers() {
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, &t_data_grid::on_cell_left_click, this);
  Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &t_data_grid::on_cell_right_click, this);
  Bind(wxEVT_GRID_CELL_CHANGING, &t_data_grid::on_cell_changing, this);
  Bind(wxEVT_GRID_CELL_CHANGED, &t_data_grid::on_cell_changed, this);
  Bind(wxEVT_KEY_DOWN, &t_data_grid::on_key_down, this);
}

void t_data_grid::data_changed() {
  if (m_changed) m_changed(m_changed_data);
  after_data_changed();
}

bool t_data_grid::take_open_edit() {
  if (!IsCellEditControlEnabled()) return true;
  m_edit_refused = false;
  // Closing the editor sends the text through the check of every edit (on_cell_changing).
  DisableCellEditControl();
  return !m_edit_refused;
}

bool t_data_grid::validate() {
  // An open editor would store its text over the normalised one when it closes.
  if (!take_open_edit()) return false;
  t_invalid_cell invalid;
  const bool valid = validate_texts(invalid);
  // The texts are normalised, and a normalised size can be longer than the typed one.
  fit_columns_to_texts(*this);
  ForceRefresh();
  if (valid) return true;
  show_message_box(invalid.message, wxT("Message"), wxOK | wxCENTRE);
  SelectBlock(invalid.row, invalid.column, invalid.row, invalid.column, false);
  MakeCellVisible(invalid.row, invalid.column);
  return false;
}

bool t_data_grid::validate_before_saving() {
  // The text in an open editor is what the user sees in the cell.
  if (!take_open_edit()) return false;
  // The check runs on a copy: validate() would also round the sizes and fill in empty
  // counts, numbers that were not typed either.
  wxGridTableBase& table = *GetTable();
  wxGridStringTable copy(table.GetNumberRows(), table.GetNumberCols());
  for (int row = 0; row < table.GetNumberRows(); row++)
    for (int column = 0; column < table.GetNumberCols(); column++)
      copy.SetValue(row, column, table.GetValue(row, column));
  t_invalid_cell invalid;
  if (validate_table(copy, invalid)) return true;
  return validate();
}

void t_data_grid::clear() {
  wxGridUpdateLocker batch(this);
  const int rows = GetNumberRows();
  const int columns = GetNumberCols();
  const int use_it = use_it_column();
  const wxColour normal = row_colour_in_use();
  for (int row = 0; row < rows; row++) {
    for (int column = 0; column < columns; column++) SetCellValue(row, column, wxString());
    colour_grid_row(this, row, normal);
    if (use_it >= 0 && use_it < columns) SetCellValue(row, use_it, wxT("1"));
  }
}

void t_data_grid::colour_row_by_use_it(int row) {
  const int use_it = use_it_column();
  const bool on =
      use_it >= 0 && use_it < GetNumberCols() && use_it_is_on(GetCellValue(row, use_it));
  colour_grid_row(this, row, on ? row_colour_in_use() : row_colour_not_in_use());
}

void t_data_grid::toggle_use_it(int row) {
  const int use_it = use_it_column();
  if (row < 0 || row >= GetNumberRows() || use_it < 0 || use_it >= GetNumberCols()) return;
  const bool on = use_it_is_on(GetCellValue(row, use_it));
  SetCellValue(row, use_it, on ? wxT("") : wxT("1"));
  colour_grid_row(this, row, on ? row_colour_not_in_use() : row_colour_in_use());
  ForceRefresh();
  data_changed();
}

bool t_data_grid::delete_context_row() {
  const int length = length_column();
  if (context_row < 0 || context_row >= GetNumberRows() || length < 0 || length >= GetNumberCols())
    return false;
  if (trim_cell_text(GetCellValue(context_row, length)).empty()) return false;
  if (IsCellEditControlEnabled()) DisableCellEditControl();
  DeleteRows(context_row, 1);
  data_changed();
  return true;
}

void t_data_grid::copy_selection() { copy_grid_selection(this, use_it_column()); }

int t_data_grid::paste_clipboard() {
  // A clipboard that cannot be opened or holds no text pastes nothing; the grid is
  // validated all the same, as after every paste command.
  wxString text;
  if (!get_text_from_clipboard(text)) text.clear();
  return paste_text(text);
}

int t_data_grid::paste_text(const wxString& text) {
  const int first_row = std::max(0, GetGridCursorRow());
  const int written = paste_text_into_grid(this, text, true, use_it_column());
  // A paste can switch a row's "Use it" either way; its text colour follows.
  for (int row = first_row; row < first_row + written; row++) colour_row_by_use_it(row);
  if (written > 0) data_changed();
  validate();
  return written;
}

void t_data_grid::on_cell_left_click(wxGridEvent& event) {
  const int row = event.GetRow();
  const int column = event.GetCol();
  const int colour = colour_column();
  if (colour >= 0 && column == colour) {
    wxColourData data;
    data.SetColour(GetCellBackgroundColour(row, column));
    wxColourDialog dialog(wxGetTopLevelParent(this), &data);
    if (dialog.ShowModal() != wxID_OK) return;
    SetCellBackgroundColour(row, column, dialog.GetColourData().GetColour());
    ForceRefresh();
    // The colour belongs to the part, not to a run: results stay.
    after_data_changed();
  } else if (column == use_it_column()) {
    toggle_use_it(row);
  }
  event.Skip();
}

void t_data_grid::on_cell_right_click(wxGridEvent& event) {
  context_row = event.GetRow();
  PopupMenu(popup_menu);
}

void t_data_grid::on_cell_changing(wxGridEvent& event) {
  const wxString text = trim_cell_text(event.GetString());
  wxScopedCharBuffer utf8 = text.utf8_str();
  if (!is_valid_cell(utf8.data() ? utf8.data() : "", event.GetCol())) {
    show_message_box(wxString::FromUTF8(txt_invalid_number) + wxT(":") + text, wxT("Message"),
                     wxOK | wxCENTRE);
    m_edit_refused = true;
    event.Veto();
    return;
  }
  data_changed();
  event.Skip();
}

void t_data_grid::on_cell_changed(wxGridEvent& event) {
  // A typed size such as "101 15/16" is shown whole.
  widen_column_to_cell(*this, event.GetRow(), event.GetCol());
  event.Skip();
}

void t_data_grid::append_row() {
  AppendRows(1);
  const int use_it = use_it_column();
  if (use_it >= 0 && use_it < GetNumberCols()) SetCellValue(GetNumberRows() - 1, use_it, wxT("1"));
  AutoSizeRows(false);
}

void t_data_grid::on_key_down(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Return moves down as Down does (Control and Return stay the editor's), so on the last
  // row both go on into a new row: the next row typed never lands on the one just typed.
  const bool enter = (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.ControlDown();
  if (key == WXK_DOWN || enter) {
    if (GetGridCursorRow() == GetNumberRows() - 1) {
      // The edit is stored (or refused) before the row is added, as moving on stores it.
      take_open_edit();
      append_row();
    }
  } else if (is_leave_grid_key(event)) {
    // The edit is taken as any command takes it: a refused text keeps the keyboard here,
    // with its box shown, rather than letting the user leave a cell that did not change.
    if (take_open_edit()) leave_grid(*this, event);
    return;
  } else if (key == 'V' && event.CmdDown()) {
    paste_clipboard();
    // The toolkit's grid has clipboard keys of its own, which would write its own text
    // form (with a line feed after every row) over ours.
    return;
  } else if (key == 'C' && event.CmdDown()) {
    copy_selection();
    return;
  }
  event.Skip();
}

void t_data_grid::on_delete_row(wxCommandEvent&) { delete_context_row(); }

void t_data_grid::on_copy(wxCommandEvent&) { copy_selection(); }

void t_data_grid::on_paste(wxCommandEvent&) { paste_clipboard(); }

void t_data_grid::edit_as_text(std::initializer_list<int> columns) {
  for (int column : columns) {
    if (column < 0) continue;
    auto* attribute = new wxGridCellAttr;
    attribute->SetEditor(new t_grid_text_editor);
    SetColAttr(column, attribute);
  }
}

void t_data_grid::show_use_it_as_check_box(int column) {
  if (column < 0) return;
  auto* attribute = new wxGridCellAttr;
  attribute->SetEditor(new wxGridCellBoolEditor);
  attribute->SetRenderer(new wxGridCellBoolRenderer);
  attribute->SetReadOnly(true);
  SetColAttr(column, attribute);
}

void t_data_grid::finish_setup(int minimal_row_height) {
  SetRowLabelSize(kRowLabelWidth);
  SetColMinimalAcceptableWidth(kDraggedColumnWidthFloor);
  SetRowMinimalAcceptableHeight(minimal_row_height);
  // Columns without an editor of their own (Material) are edited as text all the same.
  RegisterDataType(wxGRID_VALUE_STRING, new wxGridCellStringRenderer, new t_grid_text_editor);
  apply_grid_font();
  AutoSizeRows(false);
  bind_handlers();
}

void t_data_grid::apply_grid_font() {
  wxFont font = GetDefaultCellFont();
  apply_font(font, the_interface_file.interface_settings.font_grid);
  // A face this system cannot show keeps the toolkit's font rather than none.
  if (!font.IsOk()) return;
  SetLabelFont(font);
  SetDefaultCellFont(font);
}

void t_data_grid::set_column_label(int column, const char* text) {
  if (column >= 0 && column < GetNumberCols()) SetColLabelValue(column, wxString::FromUTF8(text));
}

void t_data_grid::restore_widths(const int32_t* widths, int32_t count) {
  if (count <= 0) return;
  SetRowLabelSize(std::max(0, static_cast<int>(widths[0])));
  // The toolkit ignores a width below its minimal acceptable one instead of raising it,
  // and the grids accept nothing below 30 while dragging; a stored width is still held
  // only to 25, so the floor is lowered for the restore alone.
  const int acceptable = GetColMinimalAcceptableWidth();
  if (acceptable > kMinimumColumnWidth) SetColMinimalAcceptableWidth(kMinimumColumnWidth);
  const int columns = GetNumberCols();
  for (int column = 0; column + 1 < count && column < columns; column++)
    SetColSize(column, std::max(kMinimumColumnWidth, static_cast<int>(widths[column + 1])));
  if (acceptable > kMinimumColumnWidth) SetColMinimalAcceptableWidth(acceptable);
}

void t_data_grid::save_widths(int32_t* widths, int32_t count) const {
  if (count <= 0) return;
  widths[0] = GetRowLabelSize();
  const int columns = GetNumberCols();
  for (int column = 0; column + 1 < count && column < columns; column++)
    widths[column + 1] = GetColSize(column);
}
