// The built program started twice in one HOME, each a process of its own under the window
// manager, as a double click too many does. The window closed first writes stock.xml; the
// window closed last must not write its stock over that without asking, and whatever the
// answer, neither version is lost. The windows are closed through the window manager and
// the question is answered with the keyboard, as a user does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "data/stock.h"
#include "tests/app/program_process.h"
#include "tests/app/stock_file_labels.h"
#include "tests/support/temp_home.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
const int kWaitMs = 30000;

struct t_program_window {
  Window id;
  pid_t pid;
  std::string title;
};

// The mapped windows the manager manages, with their titles and the processes that own them.
std::vector<t_program_window> program_windows(Display* display) {
  std::vector<t_program_window> shown;
  const Window root = DefaultRootWindow(display);
  const Atom client_list = XInternAtom(display, "_NET_CLIENT_LIST", False);
  const Atom wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom wm_pid = XInternAtom(display, "_NET_WM_PID", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, root, client_list, 0, 4096, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) != Success ||
      !data)
    return shown;
  const Window* windows = reinterpret_cast<const Window*>(data);
  for (unsigned long i = 0; i < count; i++) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, windows[i], &attributes) ||
        attributes.map_state != IsViewable)
      continue;
    t_program_window window{windows[i], 0, ""};
    unsigned char* value = nullptr;
    unsigned long length = 0;
    if (XGetWindowProperty(display, windows[i], wm_name, 0, 1024, False, utf8, &type, &format,
                           &length, &after, &value) == Success &&
        value) {
      window.title.assign(reinterpret_cast<const char*>(value), length);
      XFree(value);
    }
    value = nullptr;
    if (XGetWindowProperty(display, windows[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &length, &after, &value) == Success &&
        value && length == 1) {
      window.pid = static_cast<pid_t>(*reinterpret_cast<const long*>(value));
    }
    if (value) XFree(value);
    shown.push_back(window);
  }
  XFree(data);
  return shown;
}

// The window of pid titled title once it is shown; 0 when it is not within the wait.
Window wait_for_window(Display* display, pid_t pid, const std::string& title) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (std::chrono::steady_clock::now() < end) {
    for (const t_program_window& window : program_windows(display))
      if (window.pid == pid && window.title == title) return window.id;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

bool window_gone(Display* display, Window id) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (std::chrono::steady_clock::now() < end) {
    bool found = false;
    for (const t_program_window& window : program_windows(display)) found |= window.id == id;
    if (!found) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A request to the window manager on the root window, as a pager or the frame's buttons
// make it.
void ask_window_manager(Display* display, Window window, const char* message) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // from a pager: a user's request
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

void press(Display* display, KeySym symbol) {
  const KeyCode code = XKeysymToKeycode(display, symbol);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// The box of pid titled "Confirmation" brought forward and answered with a key.
bool answer_box(Display* display, pid_t pid, KeySym key) {
  const Window box = wait_for_window(display, pid, "Confirmation");
  if (!box) return false;
  ask_window_manager(display, box, "_NET_ACTIVE_WINDOW");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  press(display, key);
  return window_gone(display, box);
}

// Whether the program ended, within the wait, with status 0.
bool ended_cleanly(t_program_process& program) {
  return wait_until([&] { return !program.running(); }, kWaitMs) && program.exited_cleanly();
}

TEST(TwoProgramsOneHome, TheWindowClosedLastAsksBeforeWritingOverTheOthersStock) {
  t_temp_dir home;
  const std::string root = settings_root_after_first_start(home.path());
  ASSERT_FALSE(root.empty());
  // Written in an editor, not as the program writes it: a window that writes it back
  // changes its bytes, though not its rows.
  const std::string stock_path = root + "/stock.xml";
  const std::string typed =
      "<?xml version=\"1.0\"?>\r\n<data><stock>\r\n<row><length>6000</length>"
      "<quantity>2</quantity><material>Steel</material><label>typed</label>"
      "<use_it>1</use_it></row>\r\n</stock></data>\r\n";
  ASSERT_TRUE(write_file_bytes(stock_path, typed));

  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  t_program_process first(TARNWELL_PROGRAM, home.path()), second(TARNWELL_PROGRAM, home.path());
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(second.started());
  const Window first_window = wait_for_window(display, first.pid(), "Tarnwell");
  const Window second_window = wait_for_window(display, second.pid(), "Tarnwell");
  ASSERT_NE(first_window, 0u);
  ASSERT_NE(second_window, 0u);

  // The first window closed writes its stock: the file it read, unchanged since, is
  // replaced without a word.
  ask_window_manager(display, first_window, "_NET_CLOSE_WINDOW");
  EXPECT_TRUE(ended_cleanly(first));
  const std::string first_wrote = read_file_bytes(stock_path);
  EXPECT_NE(first_wrote, typed);
  EXPECT_EQ(labels_in(stock_path), std::vector<std::string>{"typed"});

  // The second window asks; Escape cancels: it stays, the first one's file with it.
  ask_window_manager(display, second_window, "_NET_CLOSE_WINDOW");
  ASSERT_TRUE(answer_box(display, second.pid(), XK_Escape));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(second.running());
  EXPECT_EQ(read_file_bytes(stock_path), first_wrote);

  // Closed again, the question again; Return takes Yes: the second window's stock is
  // written and the first one's version is kept in the backup folder.
  ask_window_manager(display, second_window, "_NET_CLOSE_WINDOW");
  ASSERT_TRUE(answer_box(display, second.pid(), XK_Return));
  EXPECT_TRUE(ended_cleanly(second));
  EXPECT_EQ(labels_in(stock_path), std::vector<std::string>{"typed"});
  int kept = 0;
  for (const std::string& name : files_in(root + "/backup"))
    if (name.rfind("stock_replaced_", 0) == 0)
      kept += read_file_bytes(root + "/backup/" + name) == first_wrote;
  EXPECT_EQ(kept, 1);

  // No other window came up in either program: no toolkit assertion box, no other message.
  for (const t_program_window& window : program_windows(display))
    ADD_FAILURE() << "left on screen: " << window.title;
  XCloseDisplay(display);
}
}  // namespace
