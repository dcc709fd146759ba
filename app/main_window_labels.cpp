// The Labels command: adhesive labels for the parts in the grid, one per piece, printed
// or shown in a print preview.
#include <wx/log.h>

#include "app/main_vorn_window.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "data/the_interface_file.h"
#include "dialogs/labels_printout.h"
#include "dialogs/labels_window.h"
#include "dialogs/print_seam.h"
#include "dialogs/printout_grid.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

namespace {
t_printout_adhesive_labels* new_labels_printout(const t_parts& parts) {
  return new t_printout_adhesive_labels(parts, &the_interface_file,
                                        wxString::FromUTF8(txt_adhesive_labels),
                                        the_drawing_view.screen_ppi_x);
}
}  // namespace

void t_main_vorn_window::on_adhesive_labels_clicked(wxCommandEvent& event) {
  if (the_project && take_open_edits()) {
    t_parts& parts = *the_project->parts;
    parts_grid->to_parts_list(parts);
    const int choice =
        choose_adhesive_labels(this, &labels_window, parts, the_interface_file.demand_labels);
    if (choice == kLabelsPreview) {
      // Each printout holds its own copy of the parts, so the preview stays as it was
      // while the user goes on editing; the preview frame owns both printouts.
      if (!show_print_preview(this, new_labels_printout(parts), new_labels_printout(parts)))
        wxLogError(wxT("Error!"));
    } else if (choice == kLabelsPrint) {
      t_printout_adhesive_labels printout(parts, &the_interface_file,
                                          wxString::FromUTF8(txt_adhesive_labels),
                                          the_drawing_view.screen_ppi_x);
      const wxPrinterError outcome = print_with_dialog(this, printout);
      if (outcome != wxPRINTER_NO_ERROR) log_print_failure(outcome);
    }
  }
  event.Skip();
}
