// The about box, the updates window and the Updates command's check on a real toolkit,
// against a small HTTP server on 127.0.0.1; web pages and message boxes go to recorders.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/stattext.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/about_window.h"
#include "app/updates_window.h"
#include "app/web_page_seam.h"
#include "dialogs/message_box.h"
#include "tests/app/local_http_server.h"
#include "tests/dialogs/modal_run.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/temp_home.h"
#include "texts/ui_texts.h"

namespace {
// The version every served file is compared against; "2021.09.13.1" counts as newer, while
// "2021.9.12.99" does not.
const char kRunning[] = "2021.09.13.0";

// One message-box call as the recorder saw it, with the UTF-8 text and title turned into
// std::string so the tests can compare them directly.
struct t_message {
  std::string text;
  std::string title;
  long style;
};
// The recorders are shared by all tests; SetUp clears both, and loops that serve several files
// clear g_messages for each case, so only_message sees one check's box.
std::vector<t_message> g_messages;
std::vector<std::string> g_pages;

// Stands in for the message box: it records the call and answers wxOK, so no box appears and the
// code under test carries on as if OK was pressed.
int record_message(const char* text_utf8, const char* title_utf8, long style) {
  const wxString text = wxString::FromUTF8(text_utf8), title = wxString::FromUTF8(title_utf8);
  g_messages.push_back({text.ToStdString(), title.ToStdString(), style});
  return wxOK;
}

// Returns true so the caller takes the page as opened; open_web_page's result in
// WebPagesGoThroughTheSeam depends on it.
bool record_page(const wxString& address) {
  g_pages.push_back(address.ToStdString());
  return true;
}

class AboutAndUpdates : public testing::Test {
 protected:
  wxFrame* frame = nullptr;
  t_updates_window* updates = nullptr;

  // The recorders are installed before the frame exists, so nothing the test triggers reaches a
  // real box or browser.
  void SetUp() override {
    t_dialog_answers::get().clear();
    fill_ui_texts_english();
    g_messages.clear();
    g_pages.clear();
    set_message_box_function(record_message);
    set_web_page_function(record_page);
    frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
  }
  // A leftover answer means a dialog the test queued for never ran modally. Both seams go back to
  // nullptr, and pump_events lets the frame's deferred Destroy finish before the next test.
  void TearDown() override {
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u);
    t_dialog_answers::get().clear();
    set_message_box_function(nullptr);
    set_web_page_function(nullptr);
    frame->Destroy();
    pump_events();
  }

  // Passing &updates lets the check create the updates window once and reuse it on later checks;
  // timeout_ms bounds the wait on a server that never answers.
  t_update_check_status check(const std::string& address, int timeout_ms = 5000) {
    return run_update_check(frame, &updates, wxNullIcon, address, kRunning, timeout_ms);
  }
  // With any other count it returns a text such as "<0 messages>" instead of failing here, so the
  // caller's expectation prints how many boxes were shown.
  std::string only_message() const {
    if (g_messages.size() != 1) return "<" + std::to_string(g_messages.size()) + " messages>";
    EXPECT_EQ(g_messages[0].title, "Message");
    EXPECT_TRUE(g_messages[0].style & wxOK);
    return g_messages[0].text;
  }
};

const char kLatest[] = "You already have the latest version installed!";
const char kIncomplete[] =
    "Incomplete version number! Please contact us at support@halvorsk.example";
const char kUnreadable[] = "Cannot read version file!";
}  // namespace

TEST_F(AboutAndUpdates, AboutBoxShowsNameVersionAndAddresses) {
  auto* about = new t_about_vorn_window(frame, "About", wxPoint(50, 50), wxSize(450, 340));
  EXPECT_EQ(about->title_text->GetLabel(), "Tarnwell");
  EXPECT_EQ(about->title_text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(about->version_text->GetLabel(), wxString(' ', 19));
  EXPECT_EQ(about->web_site_button->GetLabel(), "www.halvorsk.example");
  EXPECT_EQ(about->contact_text->GetLabel(), "support@halvorsk.example");
  EXPECT_EQ(about->terms_button->GetLabel(), "Terms of license");
  EXPECT_TRUE(about->GetIcon().IsOk());

  wxString title, terms;
  // The terms label changes once the box is shown ("Terms of license" before, "Terms of the
  // license" while modal), so it is read inside the modal run.
  EXPECT_EQ(run_modal(about,
                      [&] {
                        title = about->GetTitle();
                        terms = about->terms_button->GetLabel();
                        click(about->FindWindow(wxID_OK));
                      }),
            wxID_OK);
  EXPECT_EQ(title, "About");
  EXPECT_EQ(terms, "Terms of the license");

  // show_version runs one dialog, which takes this queued wxID_OK; TearDown fails if the answer is
  // left unused.
  t_dialog_answers::get().push_answer(wxID_OK);
  about->show_version(kRunning);
  EXPECT_EQ(about->version_text->GetLabel(), kRunning);
}

TEST_F(AboutAndUpdates, BothAboutButtonsOpenTheMakersSite) {
  auto* about = new t_about_vorn_window(frame, "About", wxPoint(50, 50), wxSize(450, 340));
  // kStillOpen means the lambda ended with the box still modal: neither button closes it.
  EXPECT_EQ(run_modal(about,
                      [&] {
                        click(about->web_site_button);
                        click(about->terms_button);
                      }),
            kStillOpen);  // the box stays open
  ASSERT_EQ(g_pages.size(), 2u);
  EXPECT_EQ(g_pages[0], kMakerWebSiteAddress);
  EXPECT_EQ(g_pages[1], kMakerWebSiteAddress);
}

TEST_F(AboutAndUpdates, TheSameOrAnOlderVersionIsTheLatest) {
  // Fields compare as numbers, not text: in "2021.9.12.99", 2021 equals 2021, 9 equals 09, and 12
  // is less than 13, so it is older. A trailing line feed is also accepted.
  for (const char* served : {"2021.09.13.0", "2021.09.13.0\n", "2021.9.12.99"}) {
    SCOPED_TRACE(served);
    g_messages.clear();
    t_local_http_server server(http_reply(served));
    ASSERT_TRUE(server.ok());
    EXPECT_EQ(check(server.address()), k_update_up_to_date);
    EXPECT_EQ(only_message(), kLatest);
  }
  // An up-to-date result neither creates the updates window nor runs a dialog.
  EXPECT_EQ(updates, nullptr);
  EXPECT_TRUE(t_dialog_answers::get().shown().empty());
}

TEST_F(AboutAndUpdates, ANewerVersionShowsBothInTheUpdatesWindow) {
  t_local_http_server server(http_reply("2021.09.13.1\n"));
  ASSERT_TRUE(server.ok());
  wxString current, fresh, download;
  // This answer runs once the updates window is modal, so its labels are read as shown; returning
  // wxID_CANCEL closes it.
  t_dialog_answers::get().push_answer([&](wxDialog* dialog) {
    auto* window = dynamic_cast<t_updates_window*>(dialog);
    EXPECT_NE(window, nullptr);
    if (window) {
      current = window->current_version_text->GetLabelText();
      fresh = window->new_version_text->GetLabelText();
      download = window->download_address;
    }
    return wxID_CANCEL;
  });
  EXPECT_EQ(check(server.address()), k_update_available);
  EXPECT_TRUE(g_messages.empty());
  ASSERT_NE(updates, nullptr);
  EXPECT_EQ(current, "Current version: 2021.09.13.0");
  EXPECT_EQ(fresh, "New version: 2021.09.13.1\n");  // as received, line feed included
  EXPECT_EQ(download, kMakerProductPageAddress);
  EXPECT_EQ(updates->GetTitle(), "Updates");
  EXPECT_EQ(updates->new_version_text->GetForegroundColour(), wxColour(255, 0, 0));
  ASSERT_EQ(t_dialog_answers::get().shown().size(), 1u);
}

TEST_F(AboutAndUpdates, TheUpdatesWindowIsKeptAndItsTextsSurviveAFailedCheck) {
  // Five fields still count as complete, and 10 against 09 makes it newer. "2021.09" has only two
  // fields and is incomplete.
  t_local_http_server first(http_reply("2021.10.0.0.7"));
  t_local_http_server second(http_reply("2022.1.1.1"));
  t_local_http_server broken(http_reply("2021.09"));
  ASSERT_TRUE(first.ok() && second.ok() && broken.ok());
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  EXPECT_EQ(check(first.address()), k_update_available);
  t_updates_window* made = updates;
  EXPECT_EQ(made->new_version_text->GetLabelText(), "New version: 2021.10.0.0.7");

  t_dialog_answers::get().push_answer(wxID_CANCEL);
  EXPECT_EQ(check(second.address()), k_update_available);
  EXPECT_EQ(updates, made);
  EXPECT_EQ(made->new_version_text->GetLabelText(), "New version: 2022.1.1.1");

  // A failed check shows its box but leaves the kept window's label as the last good check set it.
  EXPECT_EQ(check(broken.address()), k_update_incomplete_version);
  EXPECT_EQ(only_message(), kIncomplete);
  EXPECT_EQ(made->new_version_text->GetLabelText(), "New version: 2022.1.1.1");
}

TEST_F(AboutAndUpdates, MalformedVersionsAreIncomplete) {
  // Three fields, a trailing or leading dot, an empty middle field and an empty file are all
  // incomplete.
  for (const char* served : {"2021.09.13", "2021.09.13.", ".2021.09.13.0", "2021..09.13.0", ""}) {
    SCOPED_TRACE(served);
    g_messages.clear();
    t_local_http_server server(http_reply(served));
    ASSERT_TRUE(server.ok());
    EXPECT_EQ(check(server.address()), k_update_incomplete_version);
    EXPECT_EQ(only_message(), kIncomplete);
  }
  EXPECT_EQ(updates, nullptr);
}

TEST_F(AboutAndUpdates, NoServerOrNoAnswerCannotReadTheFile) {
  // unused_local_port gives 0 when it finds none; with no listener on the port, the connect itself
  // fails.
  const int port = unused_local_port();
  ASSERT_NE(port, 0);
  EXPECT_EQ(check("http://127.0.0.1:" + std::to_string(port) + "/version.txt"),
            k_update_unreadable);
  EXPECT_EQ(only_message(), kUnreadable);

  g_messages.clear();
  t_local_http_server silent("", true);
  ASSERT_TRUE(silent.ok());
  const auto start = std::chrono::steady_clock::now();
  // The check gets a 1000 ms timeout; finishing under 5 s shows that limit was used, not the 5000
  // ms default.
  EXPECT_EQ(check(silent.address(), 1000), k_update_unreadable);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  EXPECT_EQ(only_message(), kUnreadable);

  g_messages.clear();
  // A 404 with a body is unreadable; its body is never parsed as a version, which would be
  // incomplete.
  t_local_http_server missing(http_reply("Not here", "404 Not Found"));
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(check(missing.address()), k_update_unreadable);
  EXPECT_EQ(only_message(), kUnreadable);
}

TEST_F(AboutAndUpdates, AnAddressThatIsNotHttpCannotConnect) {
  // Only the scheme differs from the other addresses, and it alone yields k_update_bad_address.
  EXPECT_EQ(check("ftp://127.0.0.1/version.txt"), k_update_bad_address);
  EXPECT_EQ(only_message(),
            "Cannot connect to the Internet! Please visit our website from a browser.");
}

TEST_F(AboutAndUpdates, DownloadOpensTheProductPageAndStaysOpen) {
  updates = new t_updates_window(frame, "Updates", wxDefaultPosition, wxDefaultSize, wxNullIcon);
  EXPECT_TRUE(updates->download_address.empty());
  // Both labels start at 46 characters before any check fills them.
  EXPECT_EQ(updates->current_version_text->GetLabel().length(), 46u);
  EXPECT_EQ(updates->new_version_text->GetLabel().length(), 46u);
  updates->download_address = kMakerProductPageAddress;
  wxString label;
  EXPECT_EQ(run_modal(updates,
                      [&] {
                        label = updates->download_button->GetLabel();
                        click(updates->download_button);
                      }),
            kStillOpen);
  EXPECT_EQ(label, "Download");
  ASSERT_EQ(g_pages.size(), 1u);
  EXPECT_EQ(g_pages[0], kMakerProductPageAddress);
}

TEST_F(AboutAndUpdates, WebPagesGoThroughTheSeam) {
  // set_web_page_function returns the previously wired function, here the one SetUp installed.
  EXPECT_EQ(set_web_page_function(nullptr), &record_page);
  EXPECT_FALSE(open_web_page("http://127.0.0.1/"));  // nothing wired: nothing opens
  EXPECT_TRUE(g_pages.empty());
  // With nullptr wired, the seam hands back a function that opens nothing and returns false rather
  // than a null pointer, so calling silent is valid.
  const t_web_page_function silent = set_web_page_function(record_page);
  EXPECT_FALSE(silent("http://127.0.0.1/"));
  EXPECT_TRUE(open_web_page("http://127.0.0.1/x"));
  EXPECT_EQ(g_pages, std::vector<std::string>{"http://127.0.0.1/x"});
}

namespace {
// Collects whatever the toolkit logs.
class t_log_recorder : public wxLog {
 public:
  // Filled by DoLogTextAtLevel with every logged text, whatever its level.
  std::vector<std::string> messages;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& text) override {
    messages.push_back(text.ToStdString());
  }
};
}  // namespace

// The toolkit alone would log "Failed to open URL ..." here, which the program's log
// shows as a box later.
TEST_F(AboutAndUpdates, WithoutABrowserNothingIsSaidAndNothingWaits) {
  // An empty directory as PATH and no BROWSER leave no program to launch as a browser.
  t_temp_dir empty_path;
  const char* old_path = std::getenv("PATH");
  const std::string saved_path = old_path ? old_path : "";
  setenv("PATH", empty_path.path().c_str(), 1);
  unsetenv("BROWSER");
  auto* recorder = new t_log_recorder;
  // The previous target is restored before the expectations run, so a failing check logs as usual.
  wxLog* before = wxLog::SetActiveTarget(recorder);

  const auto start = std::chrono::steady_clock::now();
  const bool opened = open_in_default_browser("http://127.0.0.1:9/tarnwell/");
  // Pumping events and flushing make any deferred log text reach the recorder before it is
  // inspected.
  pump_events();
  wxLog::FlushActive();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  wxLog::SetActiveTarget(before);
  setenv("PATH", saved_path.c_str(), 1);
  EXPECT_FALSE(opened);
  EXPECT_LT(seconds, 5.0);
  // The streamed message is evaluated only on failure, so front() is reached only when messages is
  // not empty.
  EXPECT_TRUE(recorder->messages.empty()) << recorder->messages.front();
  EXPECT_TRUE(t_dialog_answers::get().shown().empty());
  // The recorder is no longer the active target after SetActiveTarget(before), so the test deletes
  // it itself.
  delete recorder;
}
