#include "app/settings_paths.h"

#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "app/program_objects.h"
#include "core/atomic_file.h"
#include "core/text_encoding.h"

namespace {
const int kFolderMode = 0777;

// Appends a folder to path, creating it when it does not exist; false when it is still
// missing afterwards.
bool add_folder(wxString& path, const wxString& folder) {
  wxFileName name = wxFileName::DirName(path);
  name.AppendDir(folder);
  path = name.GetPath();
  if (wxDirExists(path)) return true;
  return wxMkdir(path, kFolderMode) || wxDirExists(path);
}

wxString in_folder(const wxString& folder, const wxString& name) {
  return wxFileName(folder, name).GetFullPath();
}

std::tm local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

wxString time_part(const std::tm& t) {
  return wxString::Format(wxT("%d_%d_%d_%d_%d_%d"), t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                          t.tm_hour, t.tm_min, t.tm_sec);
}
}  // namespace

bool build_settings_folders(const wxString& documents_folder, t_file_names& names) {
  wxString root = documents_folder;
  bool complete = add_folder(root, wxT("halvorsk"));
  complete = add_folder(root, wxT("tarnwell")) && complete;
  wxString settings = root;
  complete = add_folder(settings, wxT("settings")) && complete;
  wxString backup = root;
  complete = add_folder(backup, wxT("backup")) && complete;

  names.settings_folder = settings;
  names.backup_folder = backup;
  names.technical_file_name = in_folder(settings, wxT("technical.xml"));
  names.interface_file_name = in_folder(settings, wxT("interface.xml"));
  names.stock_file_name = in_folder(root, wxT("stock.xml"));
  return complete;
}

wxString combined_settings_file_name(const t_file_names& names) {
  return in_folder(names.settings_folder, wxT("vorn.xml"));
}

wxString stock_backup_file_name(const std::tm& local_time) {
  return wxT("stock_") + time_part(local_time) + wxT(".xml");
}

wxString stock_backup_path(const t_file_names& names) {
  return in_folder(names.backup_folder, stock_backup_file_name(local_now()));
}

wxString keep_backup_copy(const t_file_names& names, const wxString& path, const char* stem) {
  if (!wxFileExists(path) || names.backup_folder.empty()) return wxString();
  const wxString name = wxString::FromUTF8(stem) + wxT("_") + time_part(local_now());
  wxString target = in_folder(names.backup_folder, name + wxT(".xml"));
  for (int n = 1; wxFileExists(target); n++)
    target = in_folder(names.backup_folder, wxString::Format(wxT("%s_%d.xml"), name, n));

  std::string bytes;
  if (!read_whole_file(path.utf8_str().data(), bytes)) return wxString();
  if (!save_bytes_atomically(target.utf8_str().data(), bytes.data(), bytes.size()))
    return wxString();
  return target;
}

bool keep_stock_file_copy(const t_file_names& names, const char* reason) {
  const std::string stem = std::string("stock_") + reason;
  return !keep_backup_copy(names, names.stock_file_name, stem.c_str()).empty();
}
