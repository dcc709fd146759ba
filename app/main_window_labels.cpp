// The adhesive labels command. It arrives with a later change; until then the button does
// nothing.
#include "app/main_vorn_window.h"

void t_main_vorn_window::on_adhesive_labels_clicked(wxCommandEvent& event) { event.Skip(); }
