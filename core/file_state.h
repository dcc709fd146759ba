// What a file held when the program last read or wrote it, so that a later look tells
// whether someone else (another window of the program, another program) has written it
// since. The contents decide, not the time stamp: a rewrite with the same bytes changes
// nothing that could be lost.
#pragma once
#include <cstdint>

class t_file_state {
 public:
  enum t_kind { missing, unreadable, read };
  t_kind kind = missing;
  uint64_t size = 0;
  uint64_t digest = 0;  // FNV-1a of the bytes

  bool operator==(const t_file_state& other) const {
    return kind == other.kind && size == other.size && digest == other.digest;
  }
  bool operator!=(const t_file_state& other) const { return !(*this == other); }
};

// The file at path as it is now: missing when there is nothing at path, unreadable when
// something is there that cannot be read whole as a file.
t_file_state file_state_of(const char* path);

// Whether writing path now would replace something other than what seen describes: a
// file is there and its contents differ. A file that has gone loses nothing when written.
bool changed_since(const t_file_state& seen, const char* path);
