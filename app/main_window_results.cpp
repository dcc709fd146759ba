// The result commands: Accept / Undo Accept, Save results, Print results and Statistics.
// Their commands arrive with a later change; until then the buttons do nothing.
#include "app/main_vorn_window.h"

void t_main_vorn_window::on_accept_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_vorn_window::on_save_results_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_vorn_window::OnPrintImageClicked(wxCommandEvent& event) { event.Skip(); }

void t_main_vorn_window::on_statistics_clicked(wxCommandEvent& event) { event.Skip(); }
