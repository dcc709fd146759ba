// The parts files the program's own commands read and write: a parts CSV (fields
// separated by ';', in the field order the program writes) or a parts document (XML).
// The file name's extension, compared in lower case, decides which.
#pragma once
#include <wx/string.h>

class t_parts;

enum t_parts_file_format {
  k_parts_file_other,  // neither: the commands read and write nothing
  k_parts_file_csv,
  k_parts_file_xml,
};

t_parts_file_format parts_file_format(const wxString& path);

// Replaces parts by the file's parts; false, parts unchanged, for another extension or
// when the file cannot be read. A parts CSV holding a value the parts grid would refuse
// is not read at all, and where (when given) then names its line, field and text.
bool read_parts_file(const wxString& path, t_parts& parts, wxString* where = nullptr);
// Takes the rows that the parts grid cannot hold out of parts read from path, and gives the
// text of the box that tells what of the file the window leaves out: those rows, and the
// values of the other rows that the grid neither shows nor saves back. Empty when the
// window shows and keeps the whole file; otherwise the file must not become the current
// parts file, so that no Save writes over it with less than it holds.
wxString take_out_what_the_grid_leaves(const wxString& path, t_parts& parts);

// A parts file read for the parts grid, as Load and the command line read it, with the
// boxes that tell the user what became of it.
struct t_parts_file_loading {
  bool read = false;
  wxString failure;     // the error box when the file was not read
  wxString left_out;    // what of the file the window leaves out (take_out_what_the_grid_leaves)
  wxString unreadable;  // sizes and numbers that came in as another value (unreadable_sizes_text)
  // The window holds everything the file holds, so a save may write the grid over it.
  // Otherwise the file must not become the current parts file.
  bool held_whole() const { return read && left_out.empty() && unreadable.empty(); }
};
// Reads the file into parts, its rows the grid cannot hold taken out. Not read, parts stay
// as they were.
t_parts_file_loading load_parts_for_the_grid(const wxString& path, t_parts& parts);
// The boxes of a loading, in the order the user meets them: the failure, or what the
// window leaves out and then the numbers that came in as another value.
void tell_parts_file_loading(const t_parts_file_loading& loading);
// Writes parts in the format of the extension, replacing the file only after a complete
// write; false for another extension or a failed write.
bool write_parts_file(const wxString& path, t_parts& parts);

// The name a chosen save path is written under: ".xml" is added unless the name already
// ends in ".csv" or ".xml" (any case), so that every save writes something the program
// can load back.
wxString parts_save_path(const wxString& chosen_path);

// The default name offered by the save dialogs: "PIECES" (in the current language), the
// separator ("_VORN_" for Save as, "_" for the save question) and the local time.
wxString default_parts_file_name(const char* separator);

// One line per size of the parts, stock or project document at path that could not be
// read and loaded as 0, and per number that loaded as another value (a quantity of 4.5,
// data/unreadable_sizes.h): the catalogue's "Invalid number", the list and row, the
// element and its text; only the lists asked for. Empty when every one read.
wxString unreadable_sizes_text(const wxString& path, bool parts = true, bool stock = true);
