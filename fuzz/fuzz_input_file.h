// The file a fuzz target hands to a reader that takes a path: the input bytes are
// written to one scratch file per process, in memory where the system offers it, and
// the file and its folder are removed at exit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz_input {

inline std::string& folder_made() {
  static std::string folder;
  return folder;
}

inline std::string& file_name() {
  static std::string name;
  return name;
}

inline void remove_scratch() {
  const std::string& folder = folder_made();
  if (folder.empty()) return;
  unlink((folder + "/" + file_name()).c_str());
  rmdir(folder.c_str());
}

// The scratch folder, with a trailing separator; made on the first call.
inline const std::string& folder() {
  static std::string with_separator;
  if (with_separator.empty()) {
    struct stat info {};
    const bool shm = stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode);
    std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/tarnwell_fuzz_XXXXXX";
    const char* made = mkdtemp(&pattern[0]);
    if (!made) std::abort();  // nowhere to write: the target cannot test anything
    folder_made() = made;
    with_separator = folder_made() + "/";
    atexit(remove_scratch);
  }
  return with_separator;
}

// Writes the bytes to the scratch folder under name and answers the file's path, or an
// empty text when it could not be written.
inline std::string write(const char* name, const uint8_t* data, size_t size) {
  file_name() = name;
  const std::string path = folder() + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::string();
  const bool ok = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !ok) return std::string();
  return path;
}

}  // namespace fuzz_input
