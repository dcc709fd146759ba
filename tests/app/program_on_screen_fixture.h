// The program started with its main window raised under the window manager, for tests
// that look at real windows or press keys through the X server.
#pragma once
#include <gtest/gtest.h>

#include "tests/app/program_fixture.h"
#include "tests/support/real_windows.h"

class ProgramOnScreenTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(start());
    // The manager maps, decorates and focuses the window only once events run.
    window().Raise();
    run_events_for(500);
    t_dialog_answers::get().clear();
  }
};
