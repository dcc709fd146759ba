// The headless helpers: a temporary HOME and the numeric locale guard.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"

TEST(TestHarness, TemporaryHomeIsUsedAndRestored) {
  const char* before = std::getenv("HOME");
  // HOME may be unset, and is then compared as an empty string.
  std::string saved = before ? before : "";
  {
    // HOME points at the temporary directory only while home lives.
    t_temp_home home;
    EXPECT_EQ(std::string(std::getenv("HOME")), home.path());
    EXPECT_TRUE(write_file_bytes(home.path() + "/x.txt", "abc"));
    EXPECT_EQ(read_file_bytes(home.path() + "/x.txt"), "abc");
  }
  EXPECT_EQ(std::string(std::getenv("HOME") ? std::getenv("HOME") : ""), saved);
}

TEST(TestHarness, DecimalCommaLocaleIsAvailableAndRestored) {
  {
    t_numeric_locale_guard guard(kDecimalCommaLocale);
    // ASSERT stops here with the hint instead of failing later on a confusing comma mismatch.
    ASSERT_TRUE(guard.ok()) << "the de_DE.UTF-8 locale is missing; run scripts/install-deps.sh";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1,5");
  }
  // With the guard gone the numeric locale is back, so the decimal point returns.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1.5");
}
