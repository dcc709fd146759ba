// The windows reach the message box through the seam, in UTF-8.
#include <gtest/gtest.h>

#include "dialogs/message_box.h"

namespace {
// The last text and title that record received, decoded from UTF-8.
wxString g_text, g_title;
// Answers wxNO so the test can tell the wired function's answer from the unwired default, wxOK.
int record(const char* text, const char* title, long) {
  g_text = wxString::FromUTF8(text);
  g_title = wxString::FromUTF8(title);
  return wxNO;
}
}  // namespace

TEST(MessageSeam, SilentUntilWiredThenCallsTheWiredFunction) {
  EXPECT_EQ(show_message_box("x", "Message"), wxOK);
  t_message_box_function before = set_message_box_function(record);
  EXPECT_EQ(show_message_box("Invalid number: abc", "Message", wxYES_NO), wxNO);
  EXPECT_EQ(g_text, "Invalid number: abc");
  EXPECT_EQ(g_title, "Message");
  // Puts back the function returned by the earlier call, so the box is silent again afterwards.
  set_message_box_function(before);
  EXPECT_EQ(show_message_box("y", "Message"), wxOK);
}
