// Saving never loses data: every file the program writes over is written to a temporary
// file in the target's folder, flushed and closed, and only then renamed over the target.
// On any failure the temporary file is removed and the target is left as it was.
#pragma once
#include <cstdio>
#include <string>

namespace pugi {
class xml_document;
}

class t_atomic_file {
public:
  // Opens a temporary file beside target; file() is null when that fails.
  explicit t_atomic_file(const char* target);
  // Removes the temporary file unless commit() succeeded.
  ~t_atomic_file();
  t_atomic_file(const t_atomic_file&) = delete;
  t_atomic_file& operator=(const t_atomic_file&) = delete;

  FILE* file() const { return m_file; }
  // Flushes, closes and renames over the target; false (target untouched) on any error,
  // including an earlier write error on file().
  bool commit();

private:
  std::string m_target;
  std::string m_temporary;
  FILE* m_file = nullptr;
  bool m_committed = false;
};

// Writes bytes to path atomically.
bool save_bytes_atomically(const char* path, const void* bytes, size_t size);

// Saves an XML document indented with a tab, atomically; the caller switches the
// numeric locale around building the document as usual.
bool save_xml_document_atomically(const pugi::xml_document& document, const char* path);
