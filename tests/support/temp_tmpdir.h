// Points the system's temporary directory at a fresh folder while a test offsets or
// prepares shapes, so the offsetting's debug stage files neither meet other runs' files
// nor stay behind.
#pragma once
#include <cstdlib>
#include <string>

#include "tests/support/temp_home.h"

class t_temp_tmpdir {
 public:
  t_temp_tmpdir() {
    const char* old = getenv("TMPDIR");
    m_had = old != nullptr;
    if (m_had) m_old = old;
    setenv("TMPDIR", m_dir.path().c_str(), 1);
  }
  ~t_temp_tmpdir() {
    if (m_had) {
      setenv("TMPDIR", m_old.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  t_temp_tmpdir(const t_temp_tmpdir&) = delete;
  t_temp_tmpdir& operator=(const t_temp_tmpdir&) = delete;
  const std::string& path() const { return m_dir.path(); }

 private:
  t_temp_dir m_dir;
  std::string m_old;
  bool m_had = false;
};
