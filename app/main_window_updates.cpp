// The Updates command: the version file on the maker's web server against the running
// version, with the updates window when a newer one exists.
#include "app/main_vorn_window.h"
#include "app/main_window_pictures.h"
#include "app/program_objects.h"
#include "app/updates_window.h"
#include "data/the_interface_file.h"

void t_main_vorn_window::on_updates_clicked(wxCommandEvent& event) {
  run_update_check(this, &updates_window, frame_icon(), version_file_address,
                   the_interface_file.program_version.c_str());
  event.Skip();
}
