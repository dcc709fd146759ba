// The built program started as a user starts it, a process of its own under the window
// manager, on the files an earlier installation or the user left in its settings root. A
// first start (interface.xml deleted to reset the window's layout, or holding no settings)
// shows the user's stock.xml in the stock grid, not the sample's; a folder in
// interface.xml's place is reported at start-up and at exit. What the stock grid held at
// the close shows in the stock.xml the close writes from it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/stock.h"
#include "runs/project.h"
#include "tests/app/stock_file_labels.h"
#include "tests/app/x_keyboard.h"
#include "tests/support/real_windows.h"
#include "tests/support/temp_home.h"

extern char** environ;

namespace {
const char kProgram[] = TARNWELL_PROGRAM;
// Generous for a busy machine; a step that works takes a fraction of it.
const int kWaitMs = 20000;

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool wait_until(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    sleep_ms(50);
  }
  return true;
}

// The program in a process of its own, with HOME set to home; killed at the end of the
// scope if it is still running, and by the system if the test process dies first.
class t_program_process {
 public:
  explicit t_program_process(const std::string& home) {
    // Made before the fork: between fork and exec the child may only make system calls.
    std::vector<std::string> variables;
    for (char** v = environ; *v; v++)
      if (std::string(*v).rfind("HOME=", 0) != 0) variables.push_back(*v);
    variables.push_back("HOME=" + home);
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(kProgram), nullptr};
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(126);
      execve(kProgram, argv, env.data());
      _exit(127);
    }
  }
  ~t_program_process() {
    if (!running()) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  t_program_process(const t_program_process&) = delete;
  t_program_process& operator=(const t_program_process&) = delete;

  bool started() const { return m_pid > 0; }
  bool running() {
    if (m_pid <= 0 || m_exited) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_exited = true;
      m_status = status;
    }
    return !m_exited;
  }
  bool exited_cleanly() const {
    return m_exited && WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0;
  }

 private:
  pid_t m_pid = -1;
  bool m_exited = false;
  int m_status = 0;
};

// The newest mapped window with the title, 0 when there is none.
Window window_titled(const std::string& title) {
  Window found = 0;
  for (const t_managed_window& window : managed_windows())
    if (window.title == title) found = window.id;
  return found;
}

std::string titles_shown() {
  std::string titles;
  for (const std::string& title : managed_window_titles()) titles += "\"" + title + "\" ";
  return titles;
}

// A window shown by the program, answered by a key once the manager gave it the keyboard.
struct t_answer {
  const char* title;
  KeySym key;
  bool alt;
};

void answer(const t_answer& step) {
  ASSERT_TRUE(wait_until([&] { return window_titled(step.title) != 0; }, kWaitMs))
      << "no window \"" << step.title << "\"; shown: " << titles_shown();
  // Pressed again while the window stays, in case the key came before it was ready for it.
  for (int attempt = 0; attempt < 3; attempt++) {
    const Window window = window_titled(step.title);
    if (!window) return;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a user's action
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    sleep_ms(400);
    press_keys(display, {{step.key, false, 0, step.alt}});
    XCloseDisplay(display);
    if (wait_until([&] { return window_titled(step.title) != window; }, 2000)) return;
  }
  ADD_FAILURE() << "the window \"" << step.title << "\" stays after its key";
}

const t_answer kLanguage = {"Language", XK_Return, false};
const t_answer kSettingsReset = {"Info", XK_Return, false};
// The question about the sample parts at the close: No.
const t_answer kDoNotSaveParts = {"info", XK_n, true};
const t_answer kCannotSaveSettings = {"Error", XK_Return, false};

// One run of the program: the windows it shows before its main window, each answered, then
// the close through the window manager and what the close and the exit show.
void run_program(const std::string& home, const std::vector<t_answer>& at_start,
                 const std::vector<t_answer>& at_close) {
  t_program_process program(home);
  ASSERT_TRUE(program.started()) << "cannot start " << kProgram;
  for (const t_answer& step : at_start) ASSERT_NO_FATAL_FAILURE(answer(step));
  ASSERT_TRUE(wait_until([] { return window_titled("Tarnwell") != 0; }, kWaitMs))
      << "no main window; shown: " << titles_shown();
  // Nothing else on screen: no box the test did not expect, no toolkit assertion.
  EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});
  ASSERT_TRUE(close_managed_window("Tarnwell"));
  for (const t_answer& step : at_close) ASSERT_NO_FATAL_FAILURE(answer(step));
  ASSERT_TRUE(wait_until([&] { return !program.running(); }, kWaitMs))
      << "the program did not end; shown: " << titles_shown();
  EXPECT_TRUE(program.exited_cleanly());
}

// The lengths of the rows of a stock file, as text.
std::vector<std::string> lengths_in(const t_stock& stock) {
  std::vector<std::string> lengths;
  for (int i = 0; i < stock.count; i++)
    lengths.push_back(stock.items[i].length.to_string().c_str());
  return lengths;
}

struct t_start_case {
  const char* what;
  // What stands in interface.xml's place.
  enum { none, a_document, a_folder } interface_file;
  const char* document;
  bool user_stock;  // a stock.xml with the user's row "mine"
  std::vector<t_answer> at_start, at_close;
};

TEST(BuiltProgramFirstStart, AFirstStartShowsTheUsersStockAndAFolderForTheSettingsIsReported) {
  const t_start_case cases[] = {
      {"interface.xml deleted", t_start_case::none, nullptr, true, {kLanguage}, {kDoNotSaveParts}},
      {"interface.xml without settings",
       t_start_case::a_document,
       "<data></data>",
       true,
       {kLanguage},
       {kDoNotSaveParts}},
      {"a folder in interface.xml's place",
       t_start_case::a_folder,
       nullptr,
       true,
       {kSettingsReset, kLanguage},
       {kDoNotSaveParts, kCannotSaveSettings}},
      {"a new installation", t_start_case::none, nullptr, false, {kLanguage}, {kDoNotSaveParts}},
  };
  for (const t_start_case& c : cases) {
    SCOPED_TRACE(c.what);
    t_temp_dir home;
    const std::string root = home.path() + "/halvorsk/tarnwell";
    for (const std::string& folder : {home.path() + "/halvorsk", root, root + "/settings"})
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string interface_path = root + "/settings/interface.xml";
    if (c.interface_file == t_start_case::a_document) {
      ASSERT_TRUE(write_file_bytes(interface_path, c.document));
    }
    if (c.interface_file == t_start_case::a_folder) {
      ASSERT_EQ(mkdir(interface_path.c_str(), 0755), 0);
    }
    const std::string stock_path = root + "/stock.xml";
    if (c.user_stock) {
      t_stock mine;
      t_stock_item row;
      row.length = t_fraction(4321);
      row.quantity = 7;
      row.material = "Alu";
      row.label = "mine";
      mine.add(row, 7);
      ASSERT_TRUE(mine.save_file(stock_path.c_str()));
    }

    ASSERT_NO_FATAL_FAILURE(run_program(home.path(), c.at_start, c.at_close));

    if (c.user_stock) {
      EXPECT_EQ(labels_in(stock_path), std::vector<std::string>{"mine"});
    } else {
      t_project sample;
      sample.load_sample_linear_project();
      t_stock written;
      ASSERT_TRUE(written.load_file(stock_path.c_str()));
      EXPECT_EQ(lengths_in(written), lengths_in(*sample.stock));
    }
  }
}
}  // namespace
