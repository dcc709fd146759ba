// Saving over a file: the old file survives every failure, byte for byte.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "tests/support/file_rights.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

// Exercises saving over a file so that the old contents survive each failure:
// save_bytes_atomically, the uncommitted t_atomic_file and save_xml_document_atomically are run
// against read-only folders, write and file-size limits, long names, missing folders, links,
// umask, rights and ownership. The table-driven cases go through check_save, which builds folders
// a and b, applies one t_save_case row under its umask, rights and size limit, then restores each
// setting before checking the link, the written file, its mode and the folder listings. Rows that
// depend on file rights run only where t_file_rights_enforced holds, since root would otherwise
// pass them. A last test checks that t_c_numeric_locale prints a decimal point inside a
// decimal-comma locale and restores the comma afterwards.
TEST(AtomicFile, ReplacesTheTargetOnlyWhenTheWriteSucceeded) {
  t_temp_dir dir;
  const std::string target = dir.file("stock.xml");
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "old", 3));
  EXPECT_EQ(read_file_bytes(target), "old");
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "new!", 4));
  EXPECT_EQ(read_file_bytes(target), "new!");

  {
    // Opened and written to, but destroyed at the end of the block without being committed, so the
    // target must still read "new!".
    t_atomic_file abandoned(target.c_str());
    ASSERT_NE(abandoned.file(), nullptr);
    fputs("half", abandoned.file());
  }  // never committed
  EXPECT_EQ(read_file_bytes(target), "new!");
}

TEST(AtomicFile, ReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (!t_file_rights_enforced().holds()) GTEST_SKIP() << "root ignores folder rights";
  t_temp_dir dir;
  const std::string target = dir.file("stock.xml");
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "old", 3));
  // A 0555 folder forbids creating entries in it, so the save cannot make its temporary file there
  // and must report failure.
  chmod(dir.path().c_str(), 0555);
  {
    const t_file_rights_enforced rights;
    EXPECT_FALSE(save_bytes_atomically(target.c_str(), "new", 3));
  }
  // Rights are put back before the read so the check and later cleanup are not refused.
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(read_file_bytes(target), "old");
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  t_temp_dir dir;
  const std::string target = dir.file("stock.xml");
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "old", 3));
  const std::string big(100000, 'x');
  {
    // The limit object lasts only for this block; under it the 100000-byte save is expected to
    // fail.
    t_write_limit limit(16);
    EXPECT_FALSE(save_bytes_atomically(target.c_str(), big.data(), big.size()));
  }
  EXPECT_EQ(read_file_bytes(target), "old");
  // Only the target may remain; a leftover temporary file would make the count 2.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

// Every name the file system allows can be saved under: the temporary file's name does
// not grow with the target's. A name of 256 bytes is refused by the file system itself.
TEST(AtomicFile, LongestNamesTheFileSystemAllowsCanBeSaved) {
  struct t_name_case {
    size_t bytes;
    const char* letter;
    bool saves;
  };
  const t_name_case cases[] = {
      {245, "p", true},        {250, "p", true}, {255, "p", true},
      {255, "\xC3\x98", true},  // two-byte letters, and one "x" to make up the length
      {256, "p", false},
  };
  for (const t_name_case& c : cases) {
    std::string name;
    while (name.size() + std::strlen(c.letter) + 4 <= c.bytes) name += c.letter;
    name += std::string(c.bytes - 4 - name.size(), 'x') + ".xml";
    SCOPED_TRACE(name);
    ASSERT_EQ(name.size(), c.bytes);
    t_temp_dir dir;
    const std::string target = dir.file(name);
    EXPECT_EQ(save_bytes_atomically(target.c_str(), "old", 3), c.saves);
    if (c.saves) {
      // Written over as well as new, the target alone left in its folder.
      ASSERT_TRUE(save_bytes_atomically(target.c_str(), "new!", 4));
      EXPECT_EQ(read_file_bytes(target), "new!");
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.insert(entry.path().filename().string());
    // A refused name leaves the folder empty; a saved one leaves only the target, with no
    // temporary beside it.
    EXPECT_EQ(names, c.saves ? std::set<std::string>{name} : std::set<std::string>{});
  }
}

TEST(AtomicFile, MissingFolderFails) {
  t_temp_dir dir;
  EXPECT_FALSE(save_bytes_atomically(dir.file("no/such/file.xml").c_str(), "x", 1));
  pugi::xml_document doc;
  doc.append_child("data");
  // The XML path must fail in the same way when the folder is missing.
  EXPECT_FALSE(save_xml_document_atomically(doc, dir.file("no/such.xml").c_str()));
}

TEST(AtomicFile, XmlIsIndentedWithTabs) {
  t_temp_dir dir;
  pugi::xml_document doc;
  doc.append_child("data").append_child("a").text().set("1");
  ASSERT_TRUE(save_xml_document_atomically(doc, dir.file("a.xml").c_str()));
  // Looks for the child element on its own line, indented by exactly one tab.
  EXPECT_NE(read_file_bytes(dir.file("a.xml")).find("\n\t<a>1</a>"), std::string::npos);
}

// Every row saves over "a/stock.xml", which is a plain file or a link (a/next.xml is the
// second link of a chain); "file" is the file that must be written, its folder "folder_mode".
struct t_save_case {
  const char* name;
  const char* link;   // what a/stock.xml points to ('@' stands for the test folder); null: no link
  const char* chain;  // what a/next.xml points to; null: no such link
  const char* file;
  mode_t old_mode;  // rights of the file already there; 0: nothing there
  mode_t folder_mode;
  mode_t umask;
  rlim_t size_limit;  // 0: none
  bool saved;
  mode_t new_mode;  // rights of the file afterwards
};

// Worked example: for a new file, umask 022 gives mode 0644 and umask 077 gives 0600. In the loop
// row, stock.xml points to next.xml and next.xml back to stock.xml, so the save fails and b stays
// empty.
const t_save_case kSaves[] = {
    {"mode 0600 kept", nullptr, nullptr, "a/stock.xml", 0600, 0755, 022, 0, true, 0600},
    {"mode 0640 kept", nullptr, nullptr, "a/stock.xml", 0640, 0755, 022, 0, true, 0640},
    {"new file, umask 022", nullptr, nullptr, "a/stock.xml", 0, 0755, 022, 0, true, 0644},
    {"new file, umask 077", nullptr, nullptr, "a/stock.xml", 0, 0755, 077, 0, true, 0600},
    {"relative link to another folder", "../b/stock.xml", nullptr, "b/stock.xml", 0640, 0755, 022,
     0, true, 0640},
    {"absolute link to another folder", "@/b/stock.xml", nullptr, "b/stock.xml", 0600, 0755, 022, 0,
     true, 0600},
    {"chain of links", "next.xml", "../b/stock.xml", "b/stock.xml", 0640, 0755, 022, 0, true, 0640},
    {"dangling link creates its target", "../b/stock.xml", nullptr, "b/stock.xml", 0, 0755, 077, 0,
     true, 0600},
    {"link loop", "next.xml", "stock.xml", "b/stock.xml", 0, 0755, 022, 0, false, 0},
    {"file-size limit", nullptr, nullptr, "a/stock.xml", 0600, 0755, 022, 16, false, 0600},
    {"file-size limit through a link", "../b/stock.xml", nullptr, "b/stock.xml", 0640, 0755, 022,
     16, false, 0640},
};

// Refused because of file rights, which root passes by unless it sets that power aside.
const t_save_case kRefusals[] = {
    {"read-only file", nullptr, nullptr, "a/stock.xml", 0444, 0755, 022, 0, false, 0444},
    {"link to a read-only file", "../b/stock.xml", nullptr, "b/stock.xml", 0444, 0755, 022, 0,
     false, 0444},
    {"link into a read-only folder", "../b/stock.xml", nullptr, "b/stock.xml", 0644, 0555, 022, 0,
     false, 0644},
};

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::string link_text(const std::string& path) {
  char text[4096];
  // readlink writes no terminating zero, so the string is built from the returned length; a
  // failure yields text no row expects.
  const ssize_t length = readlink(path.c_str(), text, sizeof text);
  return length < 0 ? std::string("(no link)") : std::string(text, static_cast<size_t>(length));
}

// Saves over a/stock.xml as the row sets up, with file rights holding even for root where
// it can, and checks the link, the file written, its rights and that nothing else appeared
// in either folder.
void check_save(const t_save_case& c) {
  SCOPED_TRACE(c.name);
  t_temp_dir dir;
  ASSERT_EQ(mkdir(dir.file("a").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir.file("b").c_str(), 0755), 0);
  const std::string file = dir.file(c.file);
  // The folder of the file actually written, which can be b when a/stock.xml is a link; its mode
  // is the one the row sets.
  const std::string folder = file.substr(0, file.rfind('/'));
  if (c.old_mode != 0) {
    ASSERT_TRUE(write_file_bytes(file, "old"));
    ASSERT_EQ(chmod(file.c_str(), c.old_mode), 0);
  }
  std::string link;
  if (c.link) {
    link = c.link;
    // '@' becomes the test folder's path, turning the row's text into an absolute link.
    if (link[0] == '@') link = dir.path() + link.substr(1);
    ASSERT_EQ(symlink(link.c_str(), dir.file("a/stock.xml").c_str()), 0);
  }
  if (c.chain) {
    ASSERT_EQ(symlink(c.chain, dir.file("a/next.xml").c_str()), 0);
  }
  // Listings are taken before the save so that any extra entry it leaves can be found afterwards.
  const std::set<std::string> before_a = names_in(dir.file("a"));
  const std::set<std::string> before_b = names_in(dir.file("b"));
  ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);

  const std::string bytes(4096, 'x');
  struct sigaction old_action {};
  // The current SIGXFSZ action is saved so that it can be put back at the end whatever the row
  // does.
  sigaction(SIGXFSZ, nullptr, &old_action);
  bool saved = false;
  {
    // The umask and enforced rights last only for this block; the umask is restored explicitly
    // after the save.
    const mode_t old_umask = umask(c.umask);
    const t_file_rights_enforced rights;
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    if (c.size_limit != 0) {
      // The signal's default action would end this test with the file behind it.
      signal(SIGXFSZ, SIG_DFL);
      rlimit limit = old_limit;
      limit.rlim_cur = c.size_limit;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    saved = save_bytes_atomically(dir.file("a/stock.xml").c_str(), bytes.data(), bytes.size());
    // The limit is lifted right after the save so that the checks below are not cut short by it.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    umask(old_umask);
  }
  if (c.size_limit != 0) {
    struct sigaction now {};
    sigaction(SIGXFSZ, nullptr, &now);
    // After a size-limited save, the SIGXFSZ handler must still be SIG_DFL as set here, and the
    // signal must not be left blocked.
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the signal's disposition is the caller's";
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    EXPECT_FALSE(sigismember(&mask, SIGXFSZ)) << "the signal is unblocked again";
    sigaction(SIGXFSZ, &old_action, nullptr);
  }
  // The folder is made writable again before the checks and cleanup.
  chmod(folder.c_str(), 0755);

  EXPECT_EQ(saved, c.saved);
  if (c.link) {
    EXPECT_EQ(link_text(dir.file("a/stock.xml")), link);
    if (c.chain) {
      EXPECT_EQ(link_text(dir.file("a/next.xml")), c.chain);
    }
  }
  struct stat info {};
  // A failed save with no earlier file must create nothing, not even an empty target.
  if (c.old_mode == 0 && !c.saved) {
    EXPECT_NE(stat(file.c_str(), &info), 0) << "nothing is created by a failed save";
  } else {
    EXPECT_EQ(read_file_bytes(file), c.saved ? bytes : std::string("old"));
    ASSERT_EQ(lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    EXPECT_EQ(info.st_mode & 07777, c.new_mode);
  }
  std::set<std::string> after_a = before_a, after_b = before_b;
  // Only a successful save where nothing existed adds an entry: stock.xml in the written file's
  // folder, for example b for the dangling-link row.
  if (c.saved && c.old_mode == 0) (folder == dir.file("a") ? after_a : after_b).insert("stock.xml");
  EXPECT_EQ(names_in(dir.file("a")), after_a) << "no temporary file left, no link replaced";
  EXPECT_EQ(names_in(dir.file("b")), after_b) << "no temporary file left";
}

TEST(AtomicFile, KeepsRightsAndLinksAndLeavesNothingBehind) {
  for (const auto& c : kSaves) check_save(c);
}

TEST(AtomicFile, RefusesFilesItMayNotWriteAndChangesNothing) {
  if (!t_file_rights_enforced().holds())
    GTEST_SKIP() << "running as root without the power to set aside its file-rights override";
  for (const auto& c : kRefusals) check_save(c);
}

TEST(AtomicFile, ReplacedFileKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a file owned by another user";
  t_temp_dir dir;
  const std::string target = dir.file("stock.xml");
  ASSERT_TRUE(write_file_bytes(target, "old"));
  // The target is given to another owner and group, which only root can do.
  ASSERT_EQ(chown(target.c_str(), 4321, 4322), 0);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "new", 3));
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // Replacing the file must keep the owner, the group and the 0640 mode.
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(CNumericLocale, SwitchesToCAndRestores) {
  // The guard puts the numeric locale in decimal-comma form; t_c_numeric_locale switches it to C
  // only for its own scope, and the comma returns afterwards.
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  {
    t_c_numeric_locale c;
    char text[16];
    snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
  }
  char text[16];
  snprintf(text, sizeof text, "%.1f", 2.5);
  EXPECT_STREQ(text, "2,5");
}
