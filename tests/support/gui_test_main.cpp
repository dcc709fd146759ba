// Test entry point of the GUI test binaries: a real wxWidgets application under Xvfb,
// wx logging on stderr, failed wx assertions as test failures, every dialog answered.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "tests/support/dialog_answers.h"

namespace {
class t_test_app : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void fail_on_wx_assert(const wxString& file, int line, const wxString& func, const wxString& cond,
                       const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion failed in " << func.utf8_str() << ": "
                                        << cond.utf8_str() << " " << msg.utf8_str();
}
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new t_test_app);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "cannot start wxWidgets (is DISPLAY set?)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxSetAssertHandler(fail_on_wx_assert);
  wxModalDialogHook* hook = &t_dialog_answers::get();
  hook->Register();

  const int rc = RUN_ALL_TESTS();

  hook->Unregister();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return rc;
}
