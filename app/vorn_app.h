// The application object and the program's start-up and shut-down. OnInit and OnExit
// only wire the toolkit to the program and call start_program and end_program, so tests
// run the same steps inside their own toolkit application.
#pragma once
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/string.h>

class t_VORN_App : public wxApp {
 public:
  ~t_VORN_App() override;
  bool OnInit() override;
  int OnExit() override;
};

// The running version, stored at start-up for the update check and project documents.
extern const char kProgramVersion[];

// Wires the program's seams (message boxes, web pages) to the toolkit.
void wire_program_seams();
// The message seam's toolkit function: a modal message box without parent.
int toolkit_message_box(const char* text, const char* title, long style);

// Start-up with the toolkit's per-user folders. arguments[0] is the program; the first
// argument after it, when there is one, is a parts file. False when the program cannot
// run (no per-user application-data folder): nothing has then been created.
bool start_program(const wxArrayString& arguments);
// The same with the folders given: the application-data folder only has to be non-empty;
// the settings root is made inside documents_folder.
bool start_program_in(const wxString& user_data_folder, const wxString& documents_folder,
                      const wxArrayString& arguments);
// Shut-down after the main window is gone: writes interface.xml and technical.xml
// (reporting failures), then frees the layout record and the project.
void end_program();

// Start-up step: the parts file named on the command line replaces the project's parts,
// unchanged, with the boxes Load shows for the same file, and becomes the current parts
// file when the window holds all of it. Another extension, or a file that cannot be
// read, leaves the parts and no current parts file; a failed read is reported.
bool load_command_line_parts(const wxString& path);
