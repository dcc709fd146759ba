// Closing the main window: the question about changed parts, the stock file (once its
// grid reads), the layout, then the window goes and the application's exit writes the
// settings files.
#include <wx/grid.h>
#include <wx/splitter.h>

#include "app/main_vorn_window.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/stock_grid.h"
#include "data/the_interface_file.h"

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
  } else {
    save_stock();
  }
  save_layout();
  clear_results();
  // The popup menus go with their grids and the file dialogs with the window.
  Destroy();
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
