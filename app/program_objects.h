// The objects the whole user side of the program shares: the run controller, the object
// behind interface.xml, the current file and folder paths, the drawing view that carries
// the result state and the screen resolution, and the main window and first-start
// language dialog. All of them live on the GUI thread.
#pragma once
#include <wx/string.h>

#include "data/the_interface_file.h"
#include "dialogs/drawing.h"

class t_project;
class t_main_vorn_window;
class t_choose_lang_window;

// Paths of the files and folders the program works with; all empty until start-up.
class t_file_names {
 public:
  wxString parts_file_name;  // current parts document; empty when there is none
  wxString stock_file_name;  // stock.xml in the settings root
  wxString technical_file_name;
  wxString interface_file_name;
  wxString settings_folder;
  wxString backup_folder;  // receives the time-stamped stock copies
};

// Values of t_drawing_view::result_state.
enum {
  kResultsNone = 0,        // nothing to accept
  kResultsAcceptable = 1,  // results shown that Accept can apply
  kResultsAccepted = 2,
};

class t_drawing_view : public t_drawing {
 public:
  int result_state;
  // The screen's pixels per inch, measured by the main window. They start at the common
  // desktop value, so a printout that scales by them never divides by zero before then.
  int screen_ppi_x;
  int screen_ppi_y;

  t_drawing_view();
};

// Built by start-up, deleted at exit; null before and after.
extern t_project* the_project;
// the_interface_file, the object behind interface.xml, is the data model's
// (data/the_interface_file.h).
extern t_file_names the_file_names;
extern t_drawing_view the_drawing_view;
// Destroyed by the toolkit; the language dialog, a child of the main window, with it.
extern t_main_vorn_window* the_main_window;
extern t_choose_lang_window* the_language_window;
