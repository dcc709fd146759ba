// Closing the main window: the question about changed parts, the stock file (once its
// grid reads, and not over a version someone else wrote without asking), the layout,
// then the window goes and the application's exit writes the settings files.
#include <wx/grid.h>
#include <wx/splitter.h>

#include "app/main_vorn_window.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/stock_grid.h"
#include "core/file_state.h"
#include "data/the_interface_file.h"
#include "dialogs/message_box.h"
#include "texts/ui_texts.h"

void t_main_vorn_window::on_close(wxCloseEvent& event) {
  // The question takes the open edits of both grids first.
  if (!ask_to_save_parts() && event.CanVeto()) {
    event.Veto();
    return;
  }
  // A stock cell that does not read keeps the window open with that cell selected:
  // stock.xml would get another number. A close that cannot wait keeps the old file.
  if (!stock_grid->validate_before_saving()) {
    if (event.CanVeto()) {
      event.Veto();
      return;
    }
  } else if (!save_stock_at_close(event.CanVeto())) {
    event.Veto();
    return;
  }
  save_layout();
  clear_results();
  // The popup menus go with their grids and the file dialogs with the window.
  Destroy();
}

bool t_main_vorn_window::save_stock_at_close(bool can_stay_open) {
  if (!the_project) return true;
  const wxString& path = the_file_names.stock_file_name;
  // A close that cannot wait asks nothing: a file someone else wrote stays, and this
  // window's stock goes to the backup folder.
  int answer = wxYES;
  if (can_stay_open)
    answer = ask_before_replacing_stock(true);
  else if (stock_file_needs_answer())
    answer = wxNO;
  if (answer == wxCANCEL) return false;
  if (answer == wxNO) {
    keep_stock_in_backup();
    return true;
  }
  if (write_stock_file()) return true;
  const wxString failed = wxString::FromUTF8(txt_cannot_save_the_file) + wxT("\n") + path;
  if (!can_stay_open) {
    show_message_box(failed, wxT("Error"), wxOK | wxICON_ERROR);
    return true;
  }
  // The rows typed are only in the grid: the window stays so that the user can make room
  // and close again. Once more, and the user may give them up to close.
  if (!stock_save_failed_at_close) {
    stock_save_failed_at_close = true;
    show_message_box(failed, wxT("Error"), wxOK | wxICON_ERROR);
    return false;
  }
  return show_message_box(failed + wxT("\nClose the window without saving the stock?"),
                          wxT("Confirmation"), wxYES_NO | wxICON_WARNING) == wxYES;
}

void t_main_vorn_window::save_layout() {
  parts_grid->save_column_widths();
  stock_grid->save_column_widths();
  t_interface_layout* layout = the_interface_file.interface_layout;
  if (!layout) return;
  auto& widths = layout->GraphicColsWidth1D;
  if (widths.count >= 1) widths.widths[0] = results_grid->GetRowLabelSize();
  for (int column = 0; column + 1 < widths.count && column < results_grid->GetNumberCols();
       column++)
    widths.widths[column + 1] = results_grid->GetColSize(column);
  layout->BasicDataWidth = outer_splitter->GetSashPosition();
  layout->PartsPanelHeight = inner_splitter->GetSashPosition();
}
