// Start and F5 in the built program as a user meets them: a process of its own under the
// window manager, 3,000 parts on 6 m bars (a run of about a second), buttons found on the
// screen by their pictures and clicked through the X server, keys pressed there too.
//
// A run shows itself to the user by the wait cursor, and so to these tests: the X server
// reports every change of the cursor shown, and each time it leaves the normal pointer for
// the wait cursor a run has begun. The pointer rests on a button all the while, so nothing
// else changes the cursor.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/image.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/main_window_pictures.h"
#include "tests/app/program_process.h"
#include "tests/app/screen_pictures.h"
#include "tests/support/real_windows.h"
#include "tests/support/temp_home.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

namespace {
const char kProgram[] = TARNWELL_PROGRAM;
const int kPartRows = 3000;
const int kStockBars = 2000;
// Generous for a busy machine; a step that works takes a fraction of it.
const int kWindowWaitMs = 30000;
const int kRunWaitMs = 30000;
// A run begins within a few tens of milliseconds of the press that asks for it, and a
// second run asked for by a click made meanwhile begins as soon as the first ends.
const int kQuietMs = 1500;
// The windows these paths may show: the main window, the about box, the parts file dialog
// and the question whether to save the parts before it.
const std::set<std::string> kExpectedTitles = {"Tarnwell", "About", "Load parts", "info"};

// Titles of the windows shown that none of these paths should show: a toolkit assertion
// box, an error message.
std::string unexpected_windows() {
  std::string titles;
  for (const std::string& title : managed_window_titles())
    if (!kExpectedTitles.count(title)) titles += (titles.empty() ? "\"" : ", \"") + title + "\"";
  return titles;
}

// Asks the window manager to give the window the keyboard, as a click on it does.
void activate(Window window) {
  ask_to_activate(window);
  sleep_ms(300);
}

// A key pressed and let go as a keyboard does.
void press(KeySym symbol) {
  t_display display;
  ASSERT_NE(display.get(), nullptr);
  press_keys(display.get(), {{symbol, false, 0}});
}

// The pointer moved to a point of the screen, where it rests.
void point_at(const wxPoint& point) {
  t_display display;
  ASSERT_NE(display.get(), nullptr);
  XTestFakeMotionEvent(display.get(), DefaultScreen(display.get()), point.x, point.y, CurrentTime);
  XSync(display.get(), False);
  sleep_ms(150);
}

void click_at(const wxPoint& point) { ::click_at(point.x, point.y); }

// Points at the enabled button that shows the picture.
void point_at_button(t_button_picture picture, const char* what) {
  wxPoint at(-1, -1);
  wait_until(
      [&] {
        at = find_picture(picture);
        return at.x >= 0;
      },
      5000);
  ASSERT_GE(at.x, 0) << "no enabled " << what << " button on the screen";
  point_at(at);
}

void click_button(t_button_picture picture, const char* what) {
  point_at_button(picture, what);
  click();
}

// The runs of the program, told by the wait cursor, counted from the watch's making. The
// cursor shown then, with the pointer at rest, is the normal one; the toolkit has more than
// one cursor of that name, and the wait cursor is another (its frames have no name).
class t_run_watch {
 public:
  t_run_watch() {
    Display* display = m_display.get();
    if (!display || !XFixesQueryExtension(display, &m_event_base, &m_error_base)) return;
    XFixesSelectCursorInput(display, DefaultRootWindow(display), XFixesDisplayCursorNotifyMask);
    XFixesCursorImage* shown = XFixesGetCursorImage(display);
    if (!shown) return;
    m_normal = shown->atom;
    XFree(shown);
    m_ready = m_normal != 0;
    m_last_change = std::chrono::steady_clock::now();
  }

  bool ready() const { return m_ready; }
  int runs() {
    take_events();
    return m_runs;
  }
  bool running() {
    take_events();
    return m_running;
  }
  bool wait_for_a_run() {
    return wait_until([this] { return runs() > 0; }, kRunWaitMs);
  }
  // Until no run goes on and the cursor has stayed the normal pointer for a while: a run
  // asked for by a press or click that waited for the last run begins within it.
  bool wait_until_quiet() {
    return wait_until(
        [this] {
          take_events();
          return !m_running && std::chrono::steady_clock::now() - m_last_change >
                                   std::chrono::milliseconds(kQuietMs);
        },
        kRunWaitMs);
  }

 private:
  void take_events() {
    Display* display = m_display.get();
    if (!m_ready) return;
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != m_event_base + XFixesCursorNotify) continue;
      const auto& notice = reinterpret_cast<const XFixesCursorNotifyEvent&>(event);
      m_last_change = std::chrono::steady_clock::now();
      const bool normal = notice.cursor_name == m_normal;
      if (!normal && !m_running) m_runs++;
      m_running = !normal;
    }
  }

  t_display m_display;
  int m_event_base = 0, m_error_base = 0;
  Atom m_normal = 0;
  bool m_ready = false;
  bool m_running = false;
  int m_runs = 0;
  std::chrono::steady_clock::time_point m_last_change;
};

// The runs that come of what act does, once they are over. The pointer is to rest where
// it is until act ends.
int runs_of(const std::function<void()>& act) {
  t_run_watch watch;
  EXPECT_TRUE(watch.ready()) << "the X server tells no cursor changes";
  act();
  EXPECT_TRUE(watch.wait_until_quiet()) << "the runs never ended";
  return watch.runs();
}

class BuiltProgramRuns : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_manager_runs());
    const std::string root = settings_root_after_first_start(home.path());
    ASSERT_FALSE(root.empty());
    stock_path = root + "/stock.xml";
    ASSERT_TRUE(write_file_bytes(stock_path,
                                 "<?xml version=\"1.0\"?>\n<data><stock><row><length>"
                                 "6000</length><quantity>" +
                                     std::to_string(kStockBars) +
                                     "</quantity><material>Steel</material><label>S"
                                     "</label><use_it>1</use_it></row></stock></data>\n"));
    // Lengths from 300 to 2799 mm, spread over the rows.
    std::string parts = "<?xml version=\"1.0\"?>\n<data><parts>";
    for (int i = 0; i < kPartRows; i++)
      parts += "<row><length>" + std::to_string(300 + i * 7919 % 2500) +
               "</length><quantity>1</quantity><material>Steel</material><label>P" +
               std::to_string(i + 1) + "</label><use_it>1</use_it></row>";
    parts += "</parts></data>\n";
    const std::string parts_path = home.path() + "/parts.xml";
    ASSERT_TRUE(write_file_bytes(parts_path, parts));

    program = std::make_unique<t_program_process>(kProgram, home.path(),
                                                  std::vector<std::string>{parts_path});
    ASSERT_TRUE(program->started()) << "cannot start " << kProgram;
    ASSERT_TRUE(wait_until([] { return window_titled("Tarnwell") != 0; }, kWindowWaitMs))
        << "the main window was not shown; windows: " << unexpected_windows();
    // Shown, filled and laid out once Start is drawn where it stays.
    ASSERT_GE(settled_picture(k_picture_start, kWindowWaitMs).x, 0)
        << "no Start button on the screen";
    activate(window_titled("Tarnwell"));
  }

  void TearDown() override {
    EXPECT_EQ(unexpected_windows(), "");
    EXPECT_TRUE(program && program->running()) << "the program ended";
  }

  // Presses F5 with the main window active; the runs it gives.
  int runs_of_f5() {
    return runs_of([] { press(XK_F5); });
  }

  t_temp_dir home;
  std::string stock_path;
  std::unique_ptr<t_program_process> program;
};

TEST_F(BuiltProgramRuns, F5StartsARunFromEveryStateOfTheWindow) {
  point_at_button(k_picture_start, "Start");
  ASSERT_EQ(runs_of(click), 1);
  // Start had the keyboard, and the run disabled it meanwhile.
  EXPECT_EQ(runs_of_f5(), 1) << "after a click on Start";

  struct t_step {
    const char* what;
    std::function<void()> act;
  };
  const t_step steps[] = {
      // Undo Accept disables itself, with the keyboard on it.
      {"after Accept and Undo Accept",
       [] {
         click_button(k_picture_accept, "Accept");
         click_button(k_picture_undo, "Undo Accept");
       }},
      {"after the about box closed",
       [] {
         click_button(k_picture_about, "About");
         answer_window("About", {XK_Escape, false, 0});
       }},
      // The parts from the command line are offered for saving first: a message box, then
      // the file dialog.
      {"after a message box and a file dialog closed",
       [] {
         click_button(k_picture_open_folder, "Open");
         answer_window("info", {XK_n, false, 0, true});
         answer_window("Load parts", {XK_Escape, false, 0});
       }},
      // Last: Accept takes every part off the list, and the run after it has none.
      {"after Accept", [] { click_button(k_picture_accept, "Accept"); }},
  };
  for (const t_step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    sleep_ms(500);
    EXPECT_EQ(runs_of_f5(), 1) << "F5 " << step.what;
    EXPECT_EQ(unexpected_windows(), "");
  }
}

TEST_F(BuiltProgramRuns, ClicksMadeDuringARunStartNothingOnceItEnds) {
  // A first run: Accept is enabled, and stays so on the screen through the next run.
  point_at_button(k_picture_start, "Start");
  ASSERT_EQ(runs_of(click), 1);
  const std::string stock_before = read_file_bytes(stock_path);
  const wxPoint start = find_picture(k_picture_start);
  const wxPoint accept = find_picture(k_picture_accept);
  const wxPoint about = find_picture(k_picture_about);
  const wxPoint open = find_picture(k_picture_open_folder);
  for (const wxPoint& button : {start, accept, about, open}) ASSERT_GE(button.x, 0);

  t_run_watch watch;
  ASSERT_TRUE(watch.ready());
  click();
  ASSERT_TRUE(watch.wait_for_a_run());
  for (const wxPoint& button : {start, accept, about, open}) click_at(button);
  ASSERT_TRUE(watch.running()) << "the run ended before the clicks were made";
  ASSERT_TRUE(watch.wait_until_quiet());
  EXPECT_EQ(watch.runs(), 1) << "a click on Start made during the run ran again";
  sleep_ms(500);
  EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"})
      << "a click made during the run opened a window";
  EXPECT_TRUE(read_file_bytes(stock_path) == stock_before) << "Accept clicked during the run acted";

  // Clicks after the run work as usual.
  point_at(start);
  EXPECT_EQ(runs_of(click), 1);
  click_at(about);
  answer_window("About", {XK_Escape, false, 0});
}

TEST_F(BuiltProgramRuns, F5PressedDuringARunStartsOneRunAfterIt) {
  point_at_button(k_picture_start, "Start");
  t_run_watch watch;
  ASSERT_TRUE(watch.ready());
  click();
  ASSERT_TRUE(watch.wait_for_a_run());
  press(XK_F5);
  ASSERT_TRUE(watch.running()) << "the run ended before F5 was pressed";
  ASSERT_TRUE(watch.wait_until_quiet());
  EXPECT_EQ(watch.runs(), 2);
}
}  // namespace
