// Makes file rights hold for root as well, for the length of a scope: the calling thread
// sets aside its power to write past them (it stays in the permitted set and comes back
// at the end), so a read-only file or folder refuses a write as it does for any user.
#pragma once
#include <initializer_list>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class t_file_rights_enforced {
 public:
  t_file_rights_enforced() {
    if (geteuid() != 0 || syscall(SYS_capget, &m_header, m_old) != 0) return;
    __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3] = {m_old[0], m_old[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
    m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
  }
  ~t_file_rights_enforced() {
    if (m_lowered) syscall(SYS_capset, &m_header, m_old);
  }
  t_file_rights_enforced(const t_file_rights_enforced&) = delete;
  t_file_rights_enforced& operator=(const t_file_rights_enforced&) = delete;

  // False for root whose power could not be set aside (rights then do not stop writes).
  bool holds() const { return geteuid() != 0 || m_lowered; }

 private:
  __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct m_old[_LINUX_CAPABILITY_U32S_3]{};
  bool m_lowered = false;
};
