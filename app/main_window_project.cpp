// The project and settings commands: Project, Technical settings, Interface settings and
// About. Their commands arrive with a later change; until then the buttons do nothing.
#include "app/main_vorn_window.h"

void t_main_vorn_window::on_project_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_vorn_window::on_technical_settings_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_vorn_window::on_interface_settings_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_vorn_window::on_about_clicked(wxCommandEvent& event) { event.Skip(); }
