/*
 * Records what a file holds as its kind, its byte count and the FNV-1a digest of a full read, and
 * compares a fresh record with a saved one.
 */
#include "core/file_state.h"

#include <cstdio>
#include <sys/stat.h>

t_file_state file_state_of(const char* path) {
  t_file_state state;
  struct stat info;
  if (!path || !*path || stat(path, &info) != 0) return state;
  // Something exists at path, so any later failure reports unreadable rather than missing.
  state.kind = t_file_state::unreadable;
  if (!S_ISREG(info.st_mode)) return state;
  FILE* file = std::fopen(path, "rb");
  if (!file) return state;
  uint64_t digest = 14695981039346656037ull, size = 0;
  unsigned char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    for (size_t i = 0; i < got; i++) {
      digest ^= buffer[i];
      digest *= 1099511628211ull;
    }
    size += got;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return state;
  state.kind = t_file_state::read;
  state.size = size;
  state.digest = digest;
  return state;
}

bool changed_since(const t_file_state& seen, const char* path) {
  const t_file_state now = file_state_of(path);
  // A missing file never counts as changed, and an unreadable one differs from any read state.
  return now.kind != t_file_state::missing && now != seen;
}
