// Printing as a user does: the print commands open the toolkit's own print dialog, which
// is answered with keys through the X server ("Print to File", the pages asked for, then
// Print, Cancel or Escape), and the PDF it writes is read back page by page.
//
// The dialog can never reach a printer of the machine: before the toolkit starts, GTK is
// given a settings file that loads its file backend alone, so "Print to File" is the only
// printer the dialog knows. A watchdog presses Escape when the dialog stays open, and ends
// the test binary when printing still does not return, so a test cannot block.
#pragma once
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/stdpaths.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/print_seam.h"
#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include "tests/app/x_keyboard.h"

// Runs in static initialisation, before main starts the toolkit: GTK reads its settings
// file once, as it starts.
inline const bool kOnlyPrintToFile = [] {
  const char* home = std::getenv("HOME");
  const std::string config = std::string(home ? home : "/tmp") + "/print-to-file-config";
  // The toolkit is not started yet: plain system calls only.
  mkdir(config.c_str(), 0700);
  mkdir((config + "/gtk-3.0").c_str(), 0700);
  FILE* settings = std::fopen((config + "/gtk-3.0/settings.ini").c_str(), "w");
  if (!settings) return false;
  std::fputs("[Settings]\ngtk-print-backends = file\n", settings);
  std::fclose(settings);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  return true;
}();

// What the user does in the print dialog once "Print to File" is chosen.
struct t_print_dialog_answer {
  enum t_end { print, cancel_button, escape };
  std::string pages;  // typed into Pages; empty keeps All Pages
  t_end end = print;
};

// Answers the next dialog by really showing it: the toolkit's print dialog, which the
// driver below answers through the X server.
inline t_dialog_answers::t_answer show_for_real() {
  return [](wxDialog*) { return static_cast<int>(wxID_NONE); };
}

inline bool print_dialog_shown() {
  for (const t_managed_window& window : managed_windows())
    if (window.title == "Print") return true;
  return false;
}

// Answers the print dialog once it is on screen, from a thread of its own while the main
// thread waits inside the toolkit's printing. Printing that has not returned after the
// time-outs is stopped: Escape first, then the binary ends.
class t_print_dialog_driver {
 public:
  explicit t_print_dialog_driver(t_print_dialog_answer answer = {})
      : m_answer(std::move(answer)), m_thread([this] { drive(); }) {}
  ~t_print_dialog_driver() {
    m_returned = true;
    m_thread.join();
  }
  t_print_dialog_driver(const t_print_dialog_driver&) = delete;
  t_print_dialog_driver& operator=(const t_print_dialog_driver&) = delete;

  void printing_returned() { m_returned = true; }
  bool dialog_seen() const { return m_seen; }

 private:
  t_print_dialog_answer m_answer;
  std::atomic<bool> m_returned{false};
  std::atomic<bool> m_seen{false};
  std::thread m_thread;

  static void press(const std::vector<t_key>& keys) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    press_keys(display, keys);
    XCloseDisplay(display);
  }
  static void press(KeySym symbol, bool alt) { press({{symbol, false, 0, alt}}); }

  // Waits up to ms for printing to return; false when it did not.
  bool returned_within(int ms) {
    for (int waited = 0; waited < ms && !m_returned; waited += 100)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return m_returned;
  }

  void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  void drive() {
    for (int waited = 0; waited < 30000 && !m_returned && !m_seen; waited += 100) {
      pause(100);
      m_seen = print_dialog_shown();
    }
    if (m_returned) return;
    if (m_seen) {
      // The dialog fills its list of printers after it is shown, with none chosen: Down
      // chooses the first, the only one, "Print to File", whose file settings then show.
      pause(1500);
      press(XK_Down, false);
      pause(1500);
      if (!m_answer.pages.empty()) {
        // Alt+E chooses "Pages:", which gives the keyboard to its entry.
        press(XK_e, true);
        pause(300);
        std::vector<t_key> keys;
        for (char c : m_answer.pages) keys.push_back({symbol_of(c), false, 60});
        press(keys);
        pause(500);
      }
      switch (m_answer.end) {
        case t_print_dialog_answer::print:
          press(XK_p, true);
          break;
        case t_print_dialog_answer::cancel_button:
          press(XK_c, true);
          break;
        case t_print_dialog_answer::escape:
          press(XK_Escape, false);
          break;
      }
    }
    // A few pages print in a second or two.
    if (returned_within(20000)) return;
    for (int i = 0; i < 5 && !returned_within(2000); i++) press(XK_Escape, false);
    if (m_returned) return;
    std::fprintf(stderr, "printing did not return; the test binary ends here\n");
    std::fflush(stderr);
    _exit(1);
  }
};

// The text of each page of a PDF, by pdftotext (poppler-utils).
inline std::vector<std::string> pdf_pages(const std::string& pdf) {
  const std::string text = pdf + ".txt";
  const std::string command = "pdftotext -layout '" + pdf + "' '" + text + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0)
      << "pdftotext failed (scripts/install-deps.sh installs poppler-utils)";
  const std::string all = read_file_bytes(text);
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t feed = all.find('\f'); feed != std::string::npos; feed = all.find('\f', start)) {
    pages.push_back(all.substr(start, feed - start));
    start = feed + 1;
  }
  return pages;
}

inline bool holds(const std::string& text, const std::string& wanted) {
  return text.find(wanted) != std::string::npos;
}

// The program on screen, printing through the toolkit's print dialog into a PDF file.
class PrintThroughTheDialogTest : public ProgramOnScreenTest {
 protected:
  t_temp_dir folder;
  std::string cwd_before;

  static std::string utf8(const wxString& text) { return text.utf8_str().data(); }

  void SetUp() override {
    ASSERT_TRUE(kOnlyPrintToFile) << "GTK's settings file could not be written";
    ProgramOnScreenTest::SetUp();
    // The file printer writes "output.pdf" in the documents folder, or in the current one
    // where there is none.
    cwd_before = utf8(wxGetCwd());
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(folder.path().c_str())));
    set_print_function(nullptr);
  }
  void TearDown() override {
    wxSetWorkingDirectory(wxString::FromUTF8(cwd_before.c_str()));
    ProgramOnScreenTest::TearDown();
  }

  // Fills the parts grid with count parts of lengths 1001, 1002, ... labelled "Part001",
  // "Part002", ...; returns the labels.
  static std::vector<std::string> type_numbered_parts(int count) {
    std::vector<std::string> labels;
    std::vector<std::string> lengths;
    for (int i = 1; i <= count; i++) {
      char text[16];
      std::snprintf(text, sizeof text, "Part%03d", i);
      labels.push_back(text);
      lengths.push_back(std::to_string(1000 + i));
    }
    std::vector<std::vector<const char*>> rows;
    for (size_t i = 0; i < labels.size(); i++)
      rows.push_back({lengths[i].c_str(), "1", "Steel", labels[i].c_str()});
    type_parts(rows);
    return labels;
  }

  std::vector<std::string> output_candidates() const {
    return {folder.file("output.pdf"),
            utf8(wxStandardPaths::Get().GetDocumentsDir()) + "/output.pdf"};
  }

  // Runs command, which opens the print dialog, and answers the dialog; returns the path of
  // the PDF written, empty when none came within wait_ms.
  std::string print_through_the_dialog(const std::function<void()>& command,
                                       const t_print_dialog_answer& answer = {},
                                       int wait_ms = 20000) {
    for (const std::string& path : output_candidates())
      if (wxFileExists(wxString::FromUTF8(path))) wxRemoveFile(wxString::FromUTF8(path));
    // The toolkit's print dialog itself is shown, not answered by the modal hook.
    t_dialog_answers::get().push_answer(show_for_real());
    {
      t_print_dialog_driver driver(answer);
      command();
      driver.printing_returned();
      EXPECT_TRUE(driver.dialog_seen()) << "no print dialog titled Print was shown";
      EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u)
          << "the print dialog did not pass the modal hook";
    }
    // The file is written as the job is sent, after the dialog's loop has ended.
    for (int waited = 0; waited < wait_ms; waited += 100) {
      for (const std::string& path : output_candidates()) {
        const std::string bytes = read_file_bytes(path);
        if (holds(bytes, "%%EOF")) return path;
      }
      run_events_for(100);
    }
    return std::string();
  }
};
