// Saving never loses data: every file the program writes over is written to a temporary
// file in the target's folder, flushed and closed, and only then renamed over the target.
// On any failure the temporary file is removed and the target is left as it was. The
// temporary file's name (".tarnwell-" and six random letters) does not grow with the
// target's, so a target of the longest name the file system allows can be saved.
//
// A target that is a symbolic link (or a chain of them) is followed when the save starts:
// the file it points to is written, through a temporary file in that file's folder, and
// the link stays a link; a link to nothing creates the file it names. A replaced file
// keeps its permission bits (and, where the process may set them, its owner and group); a
// new file gets 0666 less the umask. A file the process may not write, or anything that is
// not a plain file, is refused and left alone. A write past the file-size limit fails as a
// return value instead of ending the process.
#pragma once
#include <cstdio>
#include <string>

namespace pugi {
class xml_document;
}

// Used as a local: the file-size signal is held back for the thread that constructs it
// until it is destroyed.
class t_atomic_file {
 public:
  // Opens a temporary file beside the file target names; file() is null when that fails.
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
  void hold_file_size_signal();
  void release_file_size_signal();

  std::string m_target;  // the file written: target with its links followed
  std::string m_temporary;
  FILE* m_file = nullptr;
  bool m_committed = false;
  bool m_holds_signal = false;
};

// Writes bytes to path atomically.
bool save_bytes_atomically(const char* path, const void* bytes, size_t size);

// Saves an XML document indented with a tab, atomically; the caller switches the
// numeric locale around building the document as usual.
bool save_xml_document_atomically(const pugi::xml_document& document, const char* path);
