// A temporary HOME folder for tests that read or write settings files.
#pragma once
#include <string>
#include <vector>

class t_temp_home {
 public:
  t_temp_home();   // makes a fresh folder and points HOME at it
  ~t_temp_home();  // restores HOME and removes the folder with everything in it
  t_temp_home(const t_temp_home&) = delete;
  t_temp_home& operator=(const t_temp_home&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  std::string m_old_home;
  bool m_had_home = false;
};

// A fresh temporary folder, removed with its contents at destruction.
class t_temp_dir {
 public:
  t_temp_dir();
  ~t_temp_dir();
  t_temp_dir(const t_temp_dir&) = delete;
  t_temp_dir& operator=(const t_temp_dir&) = delete;
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

// Whole-file helpers for golden and round-trip tests.
std::string read_file_bytes(const std::string& path);
bool write_file_bytes(const std::string& path, const std::string& bytes);

// The names of the regular files in folder, in no set order; none when it cannot be read.
std::vector<std::string> files_in(const std::string& folder);
