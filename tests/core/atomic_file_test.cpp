// Saving over a file: the old file survives every failure, byte for byte.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

TEST(AtomicFile, ReplacesTheTargetOnlyWhenTheWriteSucceeded) {
  t_temp_dir dir;
  const std::string target = dir.file("stock.xml");
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "old", 3));
  EXPECT_EQ(read_file_bytes(target), "old");
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "new!", 4));
  EXPECT_EQ(read_file_bytes(target), "new!");

  {
    t_atomic_file abandoned(target.c_str());
    ASSERT_NE(abandoned.file(), nullptr);
    fputs("half", abandoned.file());
  }  // never committed
  EXPECT_EQ(read_file_bytes(target), "new!");
}

TEST(AtomicFile, ReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder rights";
  t_temp_dir dir;
  const std::string target = dir.file("stock.xml");
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "old", 3));
  chmod(dir.path().c_str(), 0555);
  EXPECT_FALSE(save_bytes_atomically(target.c_str(), "new", 3));
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(read_file_bytes(target), "old");
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  t_temp_dir dir;
  const std::string target = dir.file("stock.xml");
  ASSERT_TRUE(save_bytes_atomically(target.c_str(), "old", 3));
  const std::string big(100000, 'x');
  {
    t_write_limit limit(16);
    EXPECT_FALSE(save_bytes_atomically(target.c_str(), big.data(), big.size()));
  }
  EXPECT_EQ(read_file_bytes(target), "old");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) { (void)e; ++entries; }
  EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, MissingFolderFails) {
  t_temp_dir dir;
  EXPECT_FALSE(save_bytes_atomically(dir.file("no/such/file.xml").c_str(), "x", 1));
  pugi::xml_document doc;
  doc.append_child("data");
  EXPECT_FALSE(save_xml_document_atomically(doc, dir.file("no/such.xml").c_str()));
}

TEST(AtomicFile, XmlIsIndentedWithTabs) {
  t_temp_dir dir;
  pugi::xml_document doc;
  doc.append_child("data").append_child("a").text().set("1");
  ASSERT_TRUE(save_xml_document_atomically(doc, dir.file("a.xml").c_str()));
  EXPECT_NE(read_file_bytes(dir.file("a.xml")).find("\n\t<a>1</a>"), std::string::npos);
}

TEST(CNumericLocale, SwitchesToCAndRestores) {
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
