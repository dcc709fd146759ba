// The failed-save matrix for any writer of a file: a write past the file-size limit (with
// the signal's default action, which would end a writer that writes in place), a read-only
// folder, a folder where the file should be, a link to the file and a file of mode 0600.
// The old file survives each failure byte for byte; a save through a link updates the file
// linked to and keeps the link; a replaced file keeps its rights.
#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/file_rights.h"
#include "tests/support/temp_home.h"

// A writer under test: `save` writes the file at the path it is given. Writers that choose
// their own file name inside a folder name it in `file_name`; the path handed over then ends
// with it.
struct t_matrix_writer {
  const char* name;
  std::function<bool(const char* path)> save;
  const char* file_name = "saved";
};

namespace failed_save_matrix {

inline const char k_old[] = "old file";

inline mode_t mode_of(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

inline bool saved_under_size_limit(const t_matrix_writer& writer, const char* path) {
  struct sigaction old_action {};
  sigaction(SIGXFSZ, nullptr, &old_action);
  signal(SIGXFSZ, SIG_DFL);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit limit = old_limit;
  limit.rlim_cur = 4;  // less than any of the writers writes
  setrlimit(RLIMIT_FSIZE, &limit);
  const bool saved = writer.save(path);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);
  return saved;
}

inline void file_size_limit_keeps_the_old_file(const t_matrix_writer& w) {
  SCOPED_TRACE(w.name);
  t_temp_dir dir;
  const std::string target = dir.file(w.file_name);
  ASSERT_TRUE(write_file_bytes(target, k_old));
  EXPECT_FALSE(saved_under_size_limit(w, target.c_str()));
  EXPECT_EQ(read_file_bytes(target), k_old);
}

// False when root's power over rights cannot be set aside here (the case is then skipped).
inline bool read_only_folder_keeps_the_old_file(const t_matrix_writer& w) {
  SCOPED_TRACE(w.name);
  t_temp_dir dir;
  const std::string target = dir.file(w.file_name);
  EXPECT_TRUE(write_file_bytes(target, k_old));
  chmod(dir.path().c_str(), 0555);
  bool saved = false;
  {
    const t_file_rights_enforced rights;
    if (!rights.holds()) {
      chmod(dir.path().c_str(), 0755);
      return false;
    }
    saved = w.save(target.c_str());
  }
  chmod(dir.path().c_str(), 0755);
  EXPECT_FALSE(saved);
  EXPECT_EQ(read_file_bytes(target), k_old);
  return true;
}

inline void a_folder_in_the_place_of_the_file_is_left_alone(const t_matrix_writer& w) {
  SCOPED_TRACE(w.name);
  t_temp_dir dir;
  const std::string target = dir.file(w.file_name);
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  ASSERT_TRUE(write_file_bytes(target + "/inside", k_old));
  EXPECT_FALSE(w.save(target.c_str()));
  EXPECT_EQ(read_file_bytes(target + "/inside"), k_old);
}

inline void a_link_stays_a_link_and_its_file_is_written(const t_matrix_writer& w) {
  SCOPED_TRACE(w.name);
  t_temp_dir dir;
  const std::string file = dir.file("real");
  const std::string link = dir.file(w.file_name);
  ASSERT_TRUE(write_file_bytes(file, k_old));
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(symlink("real", link.c_str()), 0);
  EXPECT_TRUE(w.save(link.c_str()));
  struct stat s {};
  ASSERT_EQ(lstat(link.c_str(), &s), 0);
  EXPECT_TRUE(S_ISLNK(s.st_mode));
  EXPECT_NE(read_file_bytes(file), k_old);
  EXPECT_FALSE(read_file_bytes(file).empty());
  EXPECT_EQ(mode_of(file), 0640u);
}

inline void a_replaced_file_keeps_mode_0600(const t_matrix_writer& w) {
  SCOPED_TRACE(w.name);
  t_temp_dir dir;
  const std::string target = dir.file(w.file_name);
  ASSERT_TRUE(write_file_bytes(target, k_old));
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  EXPECT_TRUE(w.save(target.c_str()));
  EXPECT_NE(read_file_bytes(target), k_old);
  EXPECT_EQ(mode_of(target), 0600u);
}

// The five cases over every writer, for a test that cannot be split into five (one
// whose fixture runs a window): false when root ignored the folder rights somewhere,
// for the caller to skip with.
template <size_t N>
bool every_case(const t_matrix_writer (&writers)[N]) {
  bool rights_hold = true;
  for (const t_matrix_writer& w : writers) {
    file_size_limit_keeps_the_old_file(w);
    rights_hold = read_only_folder_keeps_the_old_file(w) && rights_hold;
    a_folder_in_the_place_of_the_file_is_left_alone(w);
    a_link_stays_a_link_and_its_file_is_written(w);
    a_replaced_file_keeps_mode_0600(w);
  }
  return rights_hold;
}

}  // namespace failed_save_matrix

// The five cases as tests of `suite`, over every writer of `writers` (an array).
#define TARNWELL_FAILED_SAVE_MATRIX(suite, writers)                           \
  TEST(suite, FileSizeLimitKeepsTheOldFile) {                                 \
    for (const t_matrix_writer& w : writers)                                  \
      failed_save_matrix::file_size_limit_keeps_the_old_file(w);              \
  }                                                                           \
  TEST(suite, ReadOnlyFolderKeepsTheOldFile) {                                \
    for (const t_matrix_writer& w : writers)                                  \
      if (!failed_save_matrix::read_only_folder_keeps_the_old_file(w))        \
        GTEST_SKIP() << "root ignores folder rights here";                    \
  }                                                                           \
  TEST(suite, AFolderInThePlaceOfTheFileIsLeftAlone) {                        \
    for (const t_matrix_writer& w : writers)                                  \
      failed_save_matrix::a_folder_in_the_place_of_the_file_is_left_alone(w); \
  }                                                                           \
  TEST(suite, ALinkStaysALinkAndItsFileIsWritten) {                           \
    for (const t_matrix_writer& w : writers)                                  \
      failed_save_matrix::a_link_stays_a_link_and_its_file_is_written(w);     \
  }                                                                           \
  TEST(suite, AReplacedFileKeepsMode0600) {                                   \
    for (const t_matrix_writer& w : writers)                                  \
      failed_save_matrix::a_replaced_file_keeps_mode_0600(w);                 \
  }
