#include "app/settings_paths.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "app/program_objects.h"
#include "core/atomic_file.h"
#include "core/text_encoding.h"
#include "data/stock.h"

namespace {
const int kFolderMode = 0777;
const int kMaxCopiesOfASecond = 10000;

// Appends a folder to path, creating it when it does not exist; false when it is still
// missing afterwards.
bool add_folder(wxString& path, const wxString& folder) {
  wxFileName name = wxFileName::DirName(path);
  name.AppendDir(folder);
  path = name.GetPath();
  if (wxDirExists(path)) return true;
  // Not the toolkit's wxMkdir, which shows a box when the folder is there after all: two
  // windows of the program started at once both make the missing folders.
  return mkdir(path.utf8_str().data(), kFolderMode) == 0 || wxDirExists(path);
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

// Copies are named by the second, and two can fall in one (an Accept and the close, or
// two windows of the program closing): a name already taken gets a number, "_1", "_2", ...
// The name is claimed by creating the file empty, exclusively, so that no other window
// takes it between the look and the write. The path; empty when no file could be made.
wxString claim_backup_name(const wxString& folder, const wxString& stem) {
  for (int n = 0; n < kMaxCopiesOfASecond; n++) {
    const wxString path = in_folder(
        folder, n == 0 ? stem + wxT(".xml") : wxString::Format(wxT("%s_%d.xml"), stem, n));
    const int fd = open(path.utf8_str().data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      return path;
    }
    if (errno != EEXIST) break;
  }
  return wxString();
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

bool save_stock_backup(const t_file_names& names, t_stock& stock) {
  if (names.backup_folder.empty()) return false;
  const wxString first_name = stock_backup_file_name(local_now());
  const wxString target = claim_backup_name(names.backup_folder, first_name.BeforeLast('.'));
  if (target.empty()) return false;
  if (stock.save_file(target.utf8_str().data())) return true;
  unlink(target.utf8_str().data());
  return false;
}

wxString keep_backup_copy(const t_file_names& names, const wxString& path, const char* stem) {
  if (!wxFileExists(path) || names.backup_folder.empty()) return wxString();
  std::string bytes;
  if (!read_whole_file(path.utf8_str().data(), bytes)) return wxString();
  const wxString name = wxString::FromUTF8(stem) + wxT("_") + time_part(local_now());
  const wxString target = claim_backup_name(names.backup_folder, name);
  if (target.empty()) return wxString();
  if (save_bytes_atomically(target.utf8_str().data(), bytes.data(), bytes.size())) return target;
  unlink(target.utf8_str().data());
  return wxString();
}

bool keep_stock_file_copy(const t_file_names& names, const char* reason) {
  const std::string stem = std::string("stock_") + reason;
  return !keep_backup_copy(names, names.stock_file_name, stem.c_str()).empty();
}
