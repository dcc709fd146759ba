// Makes file writes fail for the length of a scope, even for root (where folder rights
// are ignored): the file-size limit is lowered and SIGXFSZ ignored, so a write past the
// limit returns an error as a full disk would.
#pragma once
#include <csignal>
#include <sys/resource.h>

class t_write_limit {
 public:
  explicit t_write_limit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~t_write_limit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_old_handler);
  }
  t_write_limit(const t_write_limit&) = delete;
  t_write_limit& operator=(const t_write_limit&) = delete;

 private:
  rlimit m_old{};
  void (*m_old_handler)(int) = nullptr;
};
