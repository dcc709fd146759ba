// Which sections a project load or save takes: the user's choice and what the file (on
// load) or the project (on save) offers.
#pragma once

struct t_project_save_load_options {
  unsigned char chosen_parts = 1;
  unsigned char chosen_stock = 1;
  unsigned char chosen_parameters = 1;
  unsigned char chosen_results = 1;
  unsigned char available_parts = 1;
  unsigned char available_stock = 1;
  unsigned char available_parameters = 1;
  unsigned char available_results = 1;
};
