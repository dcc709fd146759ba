// The built program in a process of its own, as a user starts it: its own HOME, the
// environment of the test with the changes a case asks for (a German desktop's LANG, say),
// and the arguments of a command line. Start-up, the command line and the environment's
// locale show only in a program started this way.
#pragma once
#include <signal.h>
#include <sys/stat.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/x_keyboard.h"
#include "tests/support/real_windows.h"
#include "tests/support/temp_home.h"

extern char** environ;

inline void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Whether done() came true within ms milliseconds, asked every 50 ms.
inline bool wait_until(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    sleep_ms(50);
  }
  return true;
}

// Xlib on a connection of the test's own.
class t_display {
 public:
  t_display() : m_display(XOpenDisplay(nullptr)) {}
  ~t_display() {
    if (m_display) XCloseDisplay(m_display);
  }
  t_display(const t_display&) = delete;
  t_display& operator=(const t_display&) = delete;
  Display* get() const { return m_display; }
  Atom atom(const char* name) const { return XInternAtom(m_display, name, False); }

 private:
  Display* m_display;
};

// The settings root in home (home/halvorsk/tarnwell) with its settings folder, and an
// interface.xml that says the first start is over: the program starts straight into its
// main window. Empty when it could not be made.
inline std::string settings_root_after_first_start(const std::string& home) {
  const std::string root = home + "/halvorsk/tarnwell";
  for (const std::string& folder : {home + "/halvorsk", root, root + "/settings"})
    if (mkdir(folder.c_str(), 0755) != 0) return std::string();
  if (!write_file_bytes(root + "/settings/interface.xml",
                        "<?xml version=\"1.0\"?>\n<data>\n\t<first_start>0</first_start>\n"
                        "</data>\n"))
    return std::string();
  return root;
}

// The environment of a started program: the test's own, without the variables named in
// dropped, then the settings given ("NAME=value"), then HOME.
inline std::vector<std::string> program_environment(const std::string& home,
                                                    const std::vector<std::string>& dropped,
                                                    const std::vector<std::string>& settings) {
  std::vector<std::string> variables;
  for (char** v = environ; *v; v++) {
    const std::string variable = *v;
    const std::string name = variable.substr(0, variable.find('='));
    bool drop = name == "HOME";
    for (const std::string& d : dropped) drop |= name == d;
    for (const std::string& s : settings) drop |= name == s.substr(0, s.find('='));
    if (!drop) variables.push_back(variable);
  }
  variables.insert(variables.end(), settings.begin(), settings.end());
  variables.push_back("HOME=" + home);
  return variables;
}

// The program, killed at the end of the scope if it is still running, and by the system if
// the test process dies first.
class t_program_process {
 public:
  t_program_process(const char* program, const std::string& home,
                    const std::vector<std::string>& arguments = {},
                    const std::vector<std::string>& dropped = {},
                    const std::vector<std::string>& settings = {}) {
    // Made before the fork: between fork and exec the child may only make system calls.
    std::vector<std::string> variables = program_environment(home, dropped, settings);
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(126);
      execve(program, argv.data(), env.data());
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
  pid_t pid() const { return m_pid; }
  bool running() {
    if (m_pid <= 0 || m_exited) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_exited = true;
      m_status = status;
    }
    return !m_exited;
  }
  // How it ended, as waitpid reports it; meaningful once running() is false.
  int status() const { return m_status; }
  bool exited_cleanly() const {
    return m_exited && WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0;
  }

 private:
  pid_t m_pid = -1;
  bool m_exited = false;
  int m_status = 0;
};

// The newest mapped window with the title, 0 when there is none.
inline Window window_titled(const std::string& title) {
  Window found = 0;
  for (const t_managed_window& window : managed_windows())
    if (window.title == title) found = window.id;
  return found;
}

// The titles on screen, quoted, for failure messages.
inline std::string titles_shown() {
  std::string titles;
  for (const std::string& title : managed_window_titles()) titles += "\"" + title + "\" ";
  return titles;
}

// Asks the window manager to give the window the keyboard, as a user's click on it does.
inline void ask_to_activate(Window window) {
  t_display display;
  if (!display.get()) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = display.atom("_NET_ACTIVE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // from a user's action
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display.get(), False);
}

// A click of the left button where the pointer is, as a mouse sends it.
inline void click() {
  t_display display;
  if (!display.get()) return;
  XTestFakeButtonEvent(display.get(), 1, True, CurrentTime);
  XFlush(display.get());
  sleep_ms(30);
  XTestFakeButtonEvent(display.get(), 1, False, CurrentTime);
  XSync(display.get(), False);
}

// A quick click at a point of the screen: the pointer does not wait there.
inline void click_at(int x, int y) {
  {
    t_display display;
    if (!display.get()) return;
    XTestFakeMotionEvent(display.get(), DefaultScreen(display.get()), x, y, CurrentTime);
    XFlush(display.get());
  }
  sleep_ms(30);
  click();
}

// The window titled title, once shown within wait_ms, brought forward as a user's click
// brings it and answered with key (Return takes a box's default button). The key is
// pressed again while the window stays, in case it came before the window was ready.
inline void answer_window(const std::string& title, const t_key& key, int wait_ms = 20000) {
  ASSERT_TRUE(wait_until([&] { return window_titled(title) != 0; }, wait_ms))
      << "no window \"" << title << "\"; shown: " << titles_shown();
  for (int attempt = 0; attempt < 3; attempt++) {
    const Window window = window_titled(title);
    if (!window) return;
    ask_to_activate(window);
    sleep_ms(400);
    t_display display;
    ASSERT_NE(display.get(), nullptr);
    press_keys(display.get(), {key});
    if (wait_until([&] { return window_titled(title) != window; }, 2000)) return;
  }
  ADD_FAILURE() << "the window \"" << title << "\" stays after its key";
}
