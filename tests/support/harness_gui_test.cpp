// The GUI harness itself: message boxes and dialogs are answered, never shown.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "tests/support/dialog_answers.h"

TEST(GuiHarness, AnswersMessageBoxesAndRecordsThem) {
  // The answer queue and the record of shown dialogs outlive each test, so this test clears them
  // before counting.
  t_dialog_answers::get().clear();
  EXPECT_EQ(wxMessageBox("hello", "Message", wxOK), wxOK);
  t_dialog_answers::get().push_answer(wxID_YES);
  EXPECT_EQ(wxMessageBox("save?", "info", wxYES_NO), wxYES);
  // The queued wxID_YES was used by the box before, so this one gets no.
  EXPECT_EQ(wxMessageBox("again?", "info", wxYES_NO), wxNO);
  const auto& shown = t_dialog_answers::get().shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Message");
  EXPECT_EQ(shown[0].message, "hello");
  EXPECT_EQ(shown[1].title, "info");
}

TEST(GuiHarness, RealWindowsOpen) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "harness");
  frame->Show();
  pump_events();
  EXPECT_TRUE(frame->IsShown());
  // Destroy only schedules the deletion; pumping events lets it happen before the next test.
  frame->Destroy();
  pump_events();
}
