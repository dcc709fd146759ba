#include "core/atomic_file.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

t_atomic_file::t_atomic_file(const char* target) : m_target(target ? target : "") {
  if (m_target.empty()) return;
  m_temporary = m_target + ".tmp_XXXXXX";
  const int fd = mkstemp(m_temporary.data());
  if (fd < 0) {
    m_temporary.clear();
    return;
  }
  // mkstemp gives 0600; a settings or parts file should get the usual rights.
  fchmod(fd, 0644);
  m_file = fdopen(fd, "wb");
  if (!m_file) {
    close(fd);
    unlink(m_temporary.c_str());
    m_temporary.clear();
  }
}

t_atomic_file::~t_atomic_file() {
  if (m_file) fclose(m_file);
  if (!m_committed && !m_temporary.empty()) unlink(m_temporary.c_str());
}

bool t_atomic_file::commit() {
  if (!m_file) return false;
  bool ok = fflush(m_file) == 0 && !ferror(m_file);
  ok = fsync(fileno(m_file)) == 0 && ok;
  ok = fclose(m_file) == 0 && ok;
  m_file = nullptr;
  if (ok) ok = rename(m_temporary.c_str(), m_target.c_str()) == 0;
  m_committed = ok;
  return ok;
}

bool save_bytes_atomically(const char* path, const void* bytes, size_t size) {
  t_atomic_file out(path);
  if (!out.file()) return false;
  if (size > 0 && fwrite(bytes, 1, size, out.file()) != size) return false;
  return out.commit();
}

namespace {
class t_file_writer : public pugi::xml_writer {
public:
  explicit t_file_writer(FILE* file) : m_file(file) {}
  void write(const void* data, size_t size) override {
    if (fwrite(data, 1, size, m_file) != size) m_failed = true;
  }
  bool failed() const { return m_failed; }

private:
  FILE* m_file;
  bool m_failed = false;
};
}  // namespace

bool save_xml_document_atomically(const pugi::xml_document& document, const char* path) {
  t_atomic_file out(path);
  if (!out.file()) return false;
  t_file_writer writer(out.file());
  document.save(writer, "\t");
  if (writer.failed()) return false;
  return out.commit();
}
