// The settings root with its folders, the names of the stock copies in backup, and the
// copy of a stock file the program is about to replace unread.
#include "app/settings_paths.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/program_objects.h"
#include "data/stock.h"
#include "tests/app/stock_file_labels.h"
#include "tests/support/file_rights.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

namespace {
// A local time in calendar numbers (full year, month 1 to 12) and the backup name expected for it.
struct t_stamp_case {
  int year, month, day, hour, minute, second;
  const char* name;
};

// Single-digit fields and the zeros of midnight show that no field is padded: 8:04:03 is written
// 8_4_3, and 0:00:00 is written 0_0_0.
const t_stamp_case kStamps[] = {
    {2022, 1, 5, 8, 4, 3, "stock_2022_1_5_8_4_3.xml"},
    {2021, 9, 13, 14, 5, 9, "stock_2021_9_13_14_5_9.xml"},
    {2021, 12, 31, 23, 59, 59, "stock_2021_12_31_23_59_59.xml"},
    {2000, 10, 1, 0, 0, 0, "stock_2000_10_1_0_0_0.xml"},
};

TEST(SettingsPaths, StockCopiesAreNamedByTheTimeWithoutLeadingZeros) {
  for (const t_stamp_case& c : kStamps) {
    SCOPED_TRACE(c.name);
    // std::tm counts years from 1900 and months from 0, so 2022 and January become tm_year 122 and
    // tm_mon 0; t{} zeroes every field not set here.
    std::tm t{};
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    EXPECT_EQ(stock_backup_file_name(t), c.name);
  }
}

// Names of the plain files directly in folder, in the order wxDir yields them, unsorted; empty
// when the folder cannot be opened, since GetFirst is then never called.
std::vector<std::string> files_in(const wxString& folder) {
  std::vector<std::string> names;
  wxDir dir(folder);
  wxString name;
  for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_FILES); more;
       more = dir.GetNext(&name))
    names.push_back(name.ToStdString());
  return names;
}

TEST(SettingsPaths, TheRootAndItsFoldersAreMadeInTheDocumentsFolder) {
  t_temp_dir documents;
  t_file_names names;
  // The root is made two levels below the documents folder given, at halvorsk/tarnwell, with
  // settings and backup inside it.
  ASSERT_TRUE(build_settings_folders(wxString::FromUTF8(documents.path().c_str()), names));
  const std::string root = documents.path() + "/halvorsk/tarnwell";
  EXPECT_EQ(names.settings_folder, root + "/settings");
  EXPECT_EQ(names.backup_folder, root + "/backup");
  EXPECT_EQ(names.stock_file_name, root + "/stock.xml");
  EXPECT_EQ(names.interface_file_name, root + "/settings/interface.xml");
  EXPECT_EQ(names.technical_file_name, root + "/settings/technical.xml");
  EXPECT_EQ(combined_settings_file_name(names), root + "/settings/vorn.xml");
  EXPECT_TRUE(wxDirExists(names.settings_folder));
  EXPECT_TRUE(wxDirExists(names.backup_folder));
  // Building the folders leaves the parts file name unset.
  EXPECT_TRUE(names.parts_file_name.empty());

  // Again: the folders exist, nothing changes.
  t_file_names again;
  // A second call on folders that already exist still succeeds and fills the same paths.
  EXPECT_TRUE(build_settings_folders(wxString::FromUTF8(documents.path().c_str()), again));
  EXPECT_EQ(again.stock_file_name, names.stock_file_name);
}

TEST(SettingsPaths, AFolderThatCannotBeMadeIsToldButThePathsAreFilled) {
  t_temp_dir documents;
  // A file where the folder should be.
  ASSERT_TRUE(write_file_bytes(documents.file("halvorsk"), "x"));
  t_file_names names;
  // The plain file named halvorsk stops the root from being made, so the call fails, yet the names
  // are filled all the same.
  EXPECT_FALSE(build_settings_folders(wxString::FromUTF8(documents.path().c_str()), names));
  EXPECT_EQ(names.stock_file_name, documents.path() + "/halvorsk/tarnwell/stock.xml");
}

TEST(SettingsPaths, AStockFileAboutToBeReplacedIsKeptAndNeverOverwritten) {
  t_temp_dir documents;
  t_file_names names;
  ASSERT_TRUE(build_settings_folders(wxString::FromUTF8(documents.path().c_str()), names));
  // With no stock.xml yet, the call fails and the backup folder stays empty.
  EXPECT_FALSE(keep_stock_file_copy(names, "unreadable")) << "no stock file, nothing kept";
  EXPECT_TRUE(files_in(names.backup_folder).empty());

  // Two copies are kept with different contents, possibly within one second: both must remain, so
  // the second cannot take the first one's name.
  ASSERT_TRUE(write_file_bytes(names.stock_file_name.ToStdString(), "first"));
  ASSERT_TRUE(keep_stock_file_copy(names, "unreadable"));
  ASSERT_TRUE(write_file_bytes(names.stock_file_name.ToStdString(), "second"));
  ASSERT_TRUE(keep_stock_file_copy(names, "unreadable"));

  const std::vector<std::string> kept = files_in(names.backup_folder);
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> contents;
  for (const std::string& name : kept) {
    // rfind at position 0 is a starts-with test: the reason given to the call appears in the name
    // after "stock_".
    EXPECT_EQ(name.rfind("stock_unreadable_", 0), 0u) << name;
    contents.push_back(read_file_bytes(names.backup_folder.ToStdString() + "/" + name));
  }
  // Sorted because files_in gives no order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

// The plain backup name for a copy made at when, in local time.
std::string stock_copy_name(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return stock_backup_file_name(local).ToStdString();
}

// Copies are named by the second. Another window's copies of this second and the next few
// are in the folder already (its Accept, its close answered No): every copy written now
// gets a name of its own, and each of theirs still holds its rows.
TEST(SettingsPaths, StockCopiesOfOneSecondNeverWriteOverOneAnother) {
  t_temp_dir documents;
  t_file_names names;
  ASSERT_TRUE(build_settings_folders(wxString::FromUTF8(documents.path().c_str()), names));
  const std::string backup = names.backup_folder.ToStdString();

  // Alone in its second, a copy has the plain name.
  const std::time_t before = std::time(nullptr);
  t_stock first = stock_labelled("first");
  ASSERT_TRUE(save_stock_backup(names, first));
  const std::time_t after = std::time(nullptr);
  const std::vector<std::string> alone = files_in(backup);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_TRUE(alone[0] == stock_copy_name(before) || alone[0] == stock_copy_name(after))
      << alone[0];
  // Removed so that the folder afterwards holds only the other window's copies.
  wxRemoveFile(wxString::FromUTF8((backup + "/" + alone[0]).c_str()));

  const std::time_t now = std::time(nullptr);
  std::vector<std::string> theirs;
  // Names for now and the next four seconds are taken in advance, so both saves below find their
  // plain name taken even if the clock moves on meanwhile.
  for (int second = 0; second < 5; second++) {
    theirs.push_back(backup + "/" + stock_copy_name(now + second));
    t_stock other = stock_labelled("theirs");
    ASSERT_TRUE(other.save_file(theirs.back().c_str()));
  }
  t_stock accepted = stock_labelled("accepted"), closed = stock_labelled("closed");
  ASSERT_TRUE(save_stock_backup(names, accepted));
  ASSERT_TRUE(save_stock_backup(names, closed));

  for (const std::string& path : theirs)
    EXPECT_EQ(labels_in(path), std::vector<std::string>{"theirs"}) << path;
  std::vector<std::string> ours;
  for (const std::string& name : files_in(backup)) {
    const std::vector<std::string> labels = labels_in(backup + "/" + name);
    // Rows that are not labelled "theirs" were written by this test; a file with no rows is
    // recorded as "".
    if (labels != std::vector<std::string>{"theirs"}) {
      ours.push_back(labels.empty() ? "" : labels[0]);
      // The name of a second taken, with a number: "stock_2021_9_13_14_5_9_1.xml".
      bool numbered = false;
      for (int second = 0; second < 5; second++) {
        const std::string taken = stock_copy_name(now + second);
        // The stem is the taken name without ".xml", followed by "_". For
        // "stock_2021_9_13_14_5_9.xml" (26 characters) the stem has 23 characters, and
        // "..._9_1.xml" (28 characters) passes: it is longer than 27, and its first non-digit
        // after the stem is at 24, which is 28 minus 4.
        const std::string stem = taken.substr(0, taken.size() - 4) + "_";
        numbered |= name.rfind(stem, 0) == 0 && name.size() > stem.size() + 4 &&
                    name.find_first_not_of("0123456789", stem.size()) == name.size() - 4;
      }
      EXPECT_TRUE(numbered) << name;
    }
  }
  std::sort(ours.begin(), ours.end());
  EXPECT_EQ(ours, (std::vector<std::string>{"accepted", "closed"}));
}

TEST(SettingsPaths, AStockCopyThatCannotBeWrittenLeavesNothing) {
  t_temp_dir documents;
  t_file_names names;
  ASSERT_TRUE(build_settings_folders(wxString::FromUTF8(documents.path().c_str()), names));
  t_stock stock = stock_labelled("lost");
  {
    // With writes held to 4 by the file-size limit, the save fails; the braces end the limit
    // before the folder is listed.
    const t_write_limit limit(4);
    EXPECT_FALSE(save_stock_backup(names, stock));
  }
  EXPECT_TRUE(files_in(names.backup_folder.ToStdString()).empty());
  // With no backup folder name, there is nowhere to write, and the save fails as well.
  names.backup_folder.clear();
  EXPECT_FALSE(save_stock_backup(names, stock));
}

// The kept copy goes to a name of its own, so there is no old copy to lose: a copy that
// cannot be written is reported and leaves nothing half written in the backup folder.
TEST(SettingsPaths, AStockCopyThatCannotBeWrittenIsReportedAndLeavesNothing) {
  t_temp_dir documents;
  t_file_names names;
  ASSERT_TRUE(build_settings_folders(wxString::FromUTF8(documents.path().c_str()), names));
  ASSERT_TRUE(write_file_bytes(names.stock_file_name.ToStdString(), "the stock file"));
  {
    // A copy cut short by the limit must not be left behind in the backup folder.
    const t_write_limit limit(4);
    EXPECT_FALSE(keep_stock_file_copy(names, "unreadable"));
  }
  EXPECT_TRUE(files_in(names.backup_folder).empty());

  const std::string backup = names.backup_folder.ToStdString();
  // 0555 takes away the right to write in the backup folder, so no new copy can be made there.
  ASSERT_EQ(chmod(backup.c_str(), 0555), 0);
  bool kept = true;
  bool rights_hold = false;
  {
    // holds() tells whether folder rights bind this process; when they do not, the call is
    // skipped, and kept stays true until the test skips.
    const t_file_rights_enforced rights;
    rights_hold = rights.holds();
    if (rights_hold) kept = keep_stock_file_copy(names, "unreadable");
  }
  // Write rights are restored before any skip or check, so the folder is writable again whatever
  // happened.
  chmod(backup.c_str(), 0755);
  if (!rights_hold) GTEST_SKIP() << "root ignores folder rights here";
  EXPECT_FALSE(kept);
  EXPECT_TRUE(files_in(names.backup_folder).empty());
}
}  // namespace
