// The per-user settings root (the documents folder, then halvorsk, then tarnwell) with its
// folders settings and backup, the paths of the settings files in it, and the names of
// the time-stamped stock copies in backup.
#pragma once
#include <ctime>

#include <wx/string.h>

class t_file_names;
class t_stock;

// Creates the missing folders of the root and its settings and backup folders, and fills
// settings_folder, backup_folder, technical_file_name, interface_file_name and
// stock_file_name. False when a folder is missing afterwards; the paths are filled anyway
// and writing into them fails later, where it is reported.
bool build_settings_folders(const wxString& documents_folder, t_file_names& names);

// The older combined settings file, read when interface.xml or technical.xml is missing.
wxString combined_settings_file_name(const t_file_names& names);

// "stock_2021_9_13_14_5_9.xml": numbers without leading zeros, months from 1.
wxString stock_backup_file_name(const std::tm& local_time);
// Writes the stock list as a time-stamped copy in the backup folder, under that name for
// the current local time, or, when a copy of that second is already there, the name with
// "_1", "_2", ... added: no copy is ever written over. False when no copy was written
// (nothing of it is then left in the folder).
bool save_stock_backup(const t_file_names& names, t_stock& stock);

// Keeps a copy of the file at path in the backup folder before the program replaces it:
// stem and the local time make the name ("interface_unreadable_2021_9_13_14_5_9.xml"),
// and an existing copy of that name is never overwritten. The copy's path; empty when
// there was nothing to copy or the copy could not be written.
wxString keep_backup_copy(const t_file_names& names, const wxString& path, const char* stem);
// The same for the stock file, before the program replaces it without having read it, or
// replaces a version that someone else wrote: reason goes into the name
// ("stock_unreadable_2021_9_13_14_5_9.xml"). False when nothing was copied.
bool keep_stock_file_copy(const t_file_names& names, const char* reason);
