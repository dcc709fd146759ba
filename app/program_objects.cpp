#include "app/program_objects.h"

namespace {
const int kDefaultScreenPpi = 96;
}

t_drawing_view::t_drawing_view()
    : result_state(kResultsNone),
      screen_ppi_x(kDefaultScreenPpi),
      screen_ppi_y(kDefaultScreenPpi) {}

// Constructed in this order and destroyed in reverse at program end. Neither needs the
// other, nor the interface-settings object that the data model defines.
t_drawing_view the_drawing_view;
t_file_names the_file_names;

t_project* the_project = nullptr;
t_main_vorn_window* the_main_window = nullptr;
t_choose_lang_window* the_language_window = nullptr;
