#include "core/atomic_file.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel itself follows before it reports a loop.
const int kMaxLinks = 40;
const int kNameAttempts = 100;
// The temporary file's name: this prefix and six random letters, in the target's folder.
const char kTemporaryPrefix[] = ".tarnwell-";

// Follows the symbolic links that path names, one after another, as they stand now; a
// relative link is read from the folder that holds it. The result names no link: an
// existing file, something else, or nothing at all (the file a dangling link names).
// False on a loop or an unreadable link.
bool follow_links(std::string path, std::string& file) {
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      file = path;
      return true;
    }
    std::string to(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), &to[0], to.size());
    if (length <= 0 || static_cast<size_t>(length) >= to.size()) return false;
    to.resize(static_cast<size_t>(length));
    // Joined as text, never tidied: ".." must be taken by the kernel from the real folder.
    const size_t slash = path.rfind('/');
    if (to[0] != '/' && slash != std::string::npos) to = path.substr(0, slash + 1) + to;
    path = to;
  }
  return false;
}

// Six letters or digits that no other save is likely to pick at the same moment.
std::string random_suffix(int attempt) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) ^
                             (static_cast<unsigned long long>(getpid()) << 20) ^
                             (static_cast<unsigned long long>(attempt) << 40);
    for (unsigned char& byte : bytes) {
      mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += kLetters[byte % (sizeof kLetters - 1)];
  return suffix;
}

// Gives the new file the old one's owner and group where the process may: a plain user can
// keep a group it belongs to but cannot give a file away. False when the file keeps (part
// of) the process's own.
bool keep_owner(int fd, const struct stat& old) {
  struct stat now;
  if (fstat(fd, &now) != 0) return false;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return true;
  const bool group_kept = fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  return group_kept && now.st_uid == old.st_uid;
}

}  // namespace

t_atomic_file::t_atomic_file(const char* target) {
  hold_file_size_signal();
  if (!target || !*target || !follow_links(target, m_target)) return;

  // Writing over a file is allowed only where writing into it would be: a read-only file
  // stays as it is even though its folder would let a rename replace it.
  struct stat old;
  const bool replaces = lstat(m_target.c_str(), &old) == 0;
  if (!replaces && errno != ENOENT) return;
  if (replaces) {
    if (!S_ISREG(old.st_mode)) return;
    const int probe =
        open(m_target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return;
    close(probe);
  }

  // Created with 0666 so that a new file gets the umask (and the folder's default rights)
  // as any other program's file would. Its name is short whatever the target's, so any
  // name the folder allows can be saved under.
  const size_t slash = m_target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kNameAttempts; ++attempt) {
    m_temporary = folder + kTemporaryPrefix + random_suffix(attempt);
    fd = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    m_temporary.clear();
    return;
  }

  bool ready = true;
  if (replaces) {
    keep_owner(fd, old);  // as far as allowed; the save goes ahead either way
    // A private file stays private: without its own rights the save is refused. Set after
    // the owner, whose change clears the set-id bits.
    ready = fchmod(fd, old.st_mode & 07777) == 0;
  }
  if (ready) m_file = fdopen(fd, "wb");
  if (!m_file) {
    close(fd);
    unlink(m_temporary.c_str());
    m_temporary.clear();
  }
}

t_atomic_file::~t_atomic_file() {
  if (m_file) fclose(m_file);
  if (!m_committed && !m_temporary.empty()) unlink(m_temporary.c_str());
  release_file_size_signal();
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

// A write past the file-size limit raises SIGXFSZ, whose default action ends the process
// with the temporary file left behind. Blocked, the signal waits while the write fails with
// an error like a full disk's; it is discarded before the mask is lifted. Only this
// thread's mask changes, so the process-wide disposition is never touched.
void t_atomic_file::hold_file_size_signal() {
  sigset_t signal_only, old_mask;
  sigemptyset(&signal_only);
  sigaddset(&signal_only, SIGXFSZ);
  if (pthread_sigmask(SIG_BLOCK, &signal_only, &old_mask) != 0) return;
  // Blocked already: the caller's arrangement, left as it is (an outer save holds it).
  m_holds_signal = !sigismember(&old_mask, SIGXFSZ);
}

void t_atomic_file::release_file_size_signal() {
  if (!m_holds_signal) return;
  sigset_t signal_only, pending;
  sigemptyset(&signal_only);
  sigaddset(&signal_only, SIGXFSZ);
  const timespec no_wait{0, 0};
  while (sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ)) {
    if (sigtimedwait(&signal_only, nullptr, &no_wait) < 0 && errno != EINTR) break;
  }
  pthread_sigmask(SIG_UNBLOCK, &signal_only, nullptr);
  m_holds_signal = false;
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
