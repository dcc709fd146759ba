// Whether a file was written by someone else since it was last seen: decided by its
// contents, so a rewrite with the same bytes is no change and a same-sized edit is one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_state.h"
#include "tests/support/temp_home.h"

TEST(FileState, TellsAFileWrittenSinceItWasSeenByItsContents) {
  struct t_case {
    const char* name;
    const char* before;  // null: no file when seen
    std::function<void(const std::string& path)> meanwhile;
    bool changed;
  };
  const t_case cases[] = {
      {"still missing", nullptr, [](const std::string&) {}, false},
      {"created", nullptr, [](const std::string& p) { write_file_bytes(p, "<data/>"); }, true},
      {"created empty", nullptr, [](const std::string& p) { write_file_bytes(p, ""); }, true},
      {"untouched", "<a>1</a>", [](const std::string&) {}, false},
      {"same bytes written again", "<a>1</a>",
       [](const std::string& p) {
         unlink(p.c_str());
         write_file_bytes(p, "<a>1</a>");
       },
       false},
      {"same size, other bytes", "<a>1</a>",
       [](const std::string& p) { write_file_bytes(p, "<a>2</a>"); }, true},
      {"emptied", "<a>1</a>", [](const std::string& p) { write_file_bytes(p, ""); }, true},
      {"removed", "<a>1</a>", [](const std::string& p) { unlink(p.c_str()); }, false},
      {"a folder in its place", "<a>1</a>",
       [](const std::string& p) {
         unlink(p.c_str());
         mkdir(p.c_str(), 0755);
       },
       true},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    t_temp_dir dir;
    const std::string path = dir.file("stock.xml");
    if (c.before) {
      ASSERT_TRUE(write_file_bytes(path, c.before));
    }
    const t_file_state seen = file_state_of(path.c_str());
    EXPECT_EQ(seen.kind, c.before ? t_file_state::read : t_file_state::missing);
    c.meanwhile(path);
    EXPECT_EQ(changed_since(seen, path.c_str()), c.changed);
  }
}

TEST(FileState, AFileThatCannotBeReadIsNeverTakenForTheOneSeen) {
  t_temp_dir dir;
  const std::string path = dir.file("folder");
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  const t_file_state folder = file_state_of(path.c_str());
  EXPECT_EQ(folder.kind, t_file_state::unreadable);
  // Seen as it is, it has not changed; seen as an empty file, it has.
  EXPECT_FALSE(changed_since(folder, path.c_str()));
  const std::string empty = dir.file("empty");
  ASSERT_TRUE(write_file_bytes(empty, ""));
  EXPECT_TRUE(changed_since(file_state_of(empty.c_str()), path.c_str()));
  EXPECT_EQ(file_state_of(nullptr).kind, t_file_state::missing);
  EXPECT_EQ(file_state_of("").kind, t_file_state::missing);
}
