/*
 * Gives tests throw-away folders made by mkdtemp under the system temporary directory, plus
 * whole-file helpers. t_temp_home also points HOME at its folder while it lives, then restores the
 * old value or unsets it. Both destructors add owner rights before removing the tree, and their
 * filesystem calls report failures through error codes rather than throwing.
 */
#include "tests/support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string make_temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarnwell_test_XXXXXX").string();
  // mkdtemp replaces the X's in place with a unique name and creates the folder; on failure the
  // path is empty.
  if (mkdtemp(pattern.data()) == nullptr) return std::string();
  return pattern;
}
}  // namespace

t_temp_home::t_temp_home() : m_path(make_temp_folder()) {
  if (const char* old = std::getenv("HOME")) {
    m_had_home = true;
    m_old_home = old;
  }
  setenv("HOME", m_path.c_str(), 1);
}

t_temp_home::~t_temp_home() {
  if (m_had_home)
    setenv("HOME", m_old_home.c_str(), 1);
  else
    unsetenv("HOME");
  std::error_code ec;
  // Only the top folder regains its rights here, unlike t_temp_dir, which walks the tree first.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_path, ec);
}

t_temp_dir::t_temp_dir() : m_path(make_temp_folder()) {}

t_temp_dir::~t_temp_dir() {
  std::error_code ec;
  // Tests make folders read-only to provoke failed writes; give the rights back first.
  for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Rights go onto each folder before increment descends into it, so read-only subfolders can be
    // walked and then emptied by remove_all; the walk stops at its first error.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_path, ec);
}

std::string read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool write_file_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  return names;
}
