// Time stamps of default file names and the small file queries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>

#include "core/file_utils.h"
#include "core/project_save_load_options.h"
#include "core/timestamp.h"
#include "tests/support/temp_home.h"

TEST(Timestamp, LocalTimeAsYearMonthDayHourMinuteSecond) {
  std::time_t before = std::time(nullptr);
  char* text = timestamp_text();
  std::string stamp = text;
  delete[] text;
  std::time_t after = std::time(nullptr);
  const std::regex form("(\\d{4})_(\\d{2})_(\\d{2})_(\\d{2})_(\\d{2})_(\\d{2})");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(stamp, m, form)) << stamp;
  std::tm parts{};
  parts.tm_year = std::stoi(m[1]) - 1900;
  parts.tm_mon = std::stoi(m[2]) - 1;
  parts.tm_mday = std::stoi(m[3]);
  parts.tm_hour = std::stoi(m[4]);
  parts.tm_min = std::stoi(m[5]);
  parts.tm_sec = std::stoi(m[6]);
  parts.tm_isdst = -1;
  std::time_t when = std::mktime(&parts);
  EXPECT_GE(when, before - 1);
  EXPECT_LE(when, after + 1);
  t_string name = unique_time_name("Results");
  EXPECT_TRUE(
      std::regex_match(std::string(name.c_str()), std::regex("Results_\\d{4}(_\\d{2}){5}_\\d+")))
      << name.c_str();
}

TEST(FileUtils, SizesFoldersAndMissingFiles) {
  t_temp_dir dir;
  ASSERT_TRUE(write_file_bytes(dir.file("five.bin"), "12345"));
  EXPECT_EQ(file_size(dir.file("five.bin").c_str()), 5);
  EXPECT_EQ(file_size(dir.file("missing.bin").c_str()), 0);
  EXPECT_EQ(file_size(nullptr), 0);

  EXPECT_TRUE(is_directory(dir.path().c_str()));
  EXPECT_FALSE(is_directory(dir.file("five.bin").c_str()));
  EXPECT_FALSE(is_directory(dir.file("missing").c_str()));
  EXPECT_TRUE(make_directory(dir.file("items").c_str()));
  EXPECT_TRUE(is_directory(dir.file("items").c_str()));
  EXPECT_FALSE(make_directory(dir.file("items").c_str()));
  EXPECT_FALSE(make_directory(dir.file("no/such/parent").c_str()));
}

TEST(ProjectSaveLoadOptions, EveryFlagStartsSet) {
  t_project_save_load_options o;
  const unsigned char flags[] = {o.chosen_parts,         o.chosen_stock,     o.chosen_parameters,
                                 o.chosen_results,       o.available_parts,  o.available_stock,
                                 o.available_parameters, o.available_results};
  for (unsigned char flag : flags) EXPECT_EQ(flag, 1);
}
