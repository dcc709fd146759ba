// Headless code reaches the message box only through the seam, in plain UTF-8 text.
#include <gtest/gtest.h>

#include <string>

#include "core/message_seam.h"

namespace {
// Records the arguments of the most recent call. It returns 8 so that its result can be told apart
// from k_message_box_ok.
std::string g_text, g_title;
long g_style = 0;
int record(const char* text, const char* title, long style) {
  g_text = text;
  g_title = title;
  g_style = style;
  return 8;
}
}  // namespace

TEST(MessageSeam, SilentUntilWiredThenPassesTextAndNumbersThrough) {
  // Until a function is installed, the seam shows nothing and reports k_message_box_ok.
  EXPECT_EQ(show_message_text("x", "Message"), k_message_box_ok);
  t_message_box_function before = set_message_box_function(record);
  EXPECT_EQ(show_message_text("Ung\xC3\xBCltige Zahl: abc", "Message", 0x0a), 8);
  EXPECT_EQ(g_text, "Ung\xC3\xBCltige Zahl: abc");
  EXPECT_EQ(g_title, "Message");
  EXPECT_EQ(g_style, 0x0a);
  // Null text and title reach the installed function as empty strings.
  EXPECT_EQ(show_message_text(nullptr, nullptr), 8);
  EXPECT_EQ(g_text, "");
  // Putting back the previous function returns the seam to its silent default, so later tests are
  // not affected.
  set_message_box_function(before);
  EXPECT_EQ(show_message_text("y", "Message"), k_message_box_ok);
}
