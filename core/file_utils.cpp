/*
 * Thin wrappers over stdio and stat that answer 0 or false on a null path or on any failure.
 */
#include "core/file_utils.h"

#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <sys/types.h>

int file_size(const char* path) {
  if (!path) return 0;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  long size = 0;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::fclose(file);
  // ftell gives -1 on failure, and sizes beyond the int range also come back as 0.
  if (size < 0 || size > INT_MAX) return 0;
  return static_cast<int>(size);
}

bool is_directory(const char* path) {
  struct stat info;
  if (!path || stat(path, &info) != 0) return false;
  return S_ISDIR(info.st_mode);
}

bool make_directory(const char* path) { return path && mkdir(path, 0733) == 0; }
