// Headless code reaches the message box only through the seam.
#include <gtest/gtest.h>

#include "core/message_seam.h"

namespace {
wxString g_text, g_title;
int record(const wxString& text, const wxString& title, long) {
  g_text = text;
  g_title = title;
  return wxNO;
}
}  // namespace

TEST(MessageSeam, SilentUntilWiredThenCallsTheWiredFunction) {
  EXPECT_EQ(show_message_box("x", "Message"), wxOK);
  t_message_box_function before = set_message_box_function(record);
  EXPECT_EQ(show_message_box("Invalid number: abc", "Message", wxYES_NO), wxNO);
  EXPECT_EQ(g_text, "Invalid number: abc");
  EXPECT_EQ(g_title, "Message");
  set_message_box_function(before);
  EXPECT_EQ(show_message_box("y", "Message"), wxOK);
}
