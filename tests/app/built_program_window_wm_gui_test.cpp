// The built program as a user starts it: a process of its own in a fresh HOME, under the
// window manager, driven only through the X server. Its main window opens maximised; taken
// out of that state in each way a user has, it must leave a window the user can find and
// work in, at the first start and after a restart in the same HOME. How the toolkit first
// maps a frame shows only in a program started this way, not in one started inside the
// test's own process, where the toolkit already knows the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program_process.h"
#include "tests/app/x_keyboard.h"
#include "tests/support/real_windows.h"
#include "tests/support/temp_home.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
const char kProgram[] = TARNWELL_PROGRAM;
const int kUsableWidth = 640;
const int kUsableHeight = 400;
// Generous for a busy machine; a step that works takes a fraction of it.
const int kWindowWaitMs = 20000;
const int kStateWaitMs = 5000;
const int kExitWaitMs = 20000;
// The only windows the program shows on these paths: the first start's language dialog,
// the main window and the question about unsaved parts at close.
const std::set<std::string> kExpectedTitles = {"Language", "Tarnwell", "info"};

std::vector<long> long_property(Window window, const char* name, Atom type) {
  std::vector<long> values;
  t_display display;
  if (!display.get()) return values;
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display.get(), window, display.atom(name), 0, 64, False, type, &actual,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

bool maximised(Window window) {
  t_display display;
  const std::vector<long> state = long_property(window, "_NET_WM_STATE", XA_ATOM);
  const auto has = [&](const char* name) {
    return std::find(state.begin(), state.end(), static_cast<long>(display.atom(name))) !=
           state.end();
  };
  return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

// A window as the X server has it: the client window the manager frames, its place on the
// root window and the frame's edges around it.
struct t_geometry {
  int x = 0, y = 0, width = 0, height = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const t_geometry& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height && top == o.top;
  }
};

std::ostream& operator<<(std::ostream& out, const t_geometry& g) {
  return out << g.width << " x " << g.height << " at " << g.x << ", " << g.y << " (frame " << g.left
             << "/" << g.right << "/" << g.top << "/" << g.bottom << ")";
}

t_geometry geometry_of(Window window) {
  t_geometry g;
  t_display display;
  XWindowAttributes attributes;
  if (!display.get() || !XGetWindowAttributes(display.get(), window, &attributes)) return g;
  g.width = attributes.width;
  g.height = attributes.height;
  Window child = 0;
  XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &g.x, &g.y,
                        &child);
  const std::vector<long> extents = long_property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() == 4) {
    g.left = static_cast<int>(extents[0]);
    g.right = static_cast<int>(extents[1]);
    g.top = static_cast<int>(extents[2]);
    g.bottom = static_cast<int>(extents[3]);
  }
  return g;
}

wxSize screen_size() {
  t_display display;
  if (!display.get()) return wxSize();
  const int screen = DefaultScreen(display.get());
  return wxSize(DisplayWidth(display.get(), screen), DisplayHeight(display.get(), screen));
}

// Titles of the windows shown that none of these paths should show: a toolkit assertion
// box, an error message.
std::string unexpected_windows() {
  std::string titles;
  for (const std::string& title : managed_window_titles())
    if (!kExpectedTitles.count(title)) titles += (titles.empty() ? "\"" : ", \"") + title + "\"";
  return titles;
}

// Waits until the window's geometry has held for a few looks in a row: the manager can
// move the frame's edges a little after it changes the state.
t_geometry settled_geometry(Window window) {
  t_geometry last = geometry_of(window);
  int same = 0;
  wait_until(
      [&] {
        const t_geometry now = geometry_of(window);
        same = now == last ? same + 1 : 0;
        last = now;
        return same >= 4;
      },
      kStateWaitMs);
  return last;
}

// Asks the window manager to give the window the keyboard, as a click on it does, and
// waits until it has.
void activate(Window window) {
  t_display display;
  ASSERT_NE(display.get(), nullptr);
  ask_to_activate(window);
  const bool active = wait_until(
      [&] {
        const std::vector<long> now =
            long_property(DefaultRootWindow(display.get()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return !now.empty() && static_cast<Window>(now[0]) == window;
      },
      kStateWaitMs);
  ASSERT_TRUE(active) << "the window manager did not give the window the keyboard";
}

// A key with Alt or not, pressed through XTest as a keyboard does.
void press(KeySym symbol, bool alt = false) {
  t_display display;
  ASSERT_NE(display.get(), nullptr);
  press_keys(display.get(), {{symbol, false, 0, alt}});
}

// Clicks of the left button at a point of the screen, through XTest as a mouse sends them.
void click_at(int x, int y, int clicks) {
  t_display display;
  ASSERT_NE(display.get(), nullptr);
  XTestFakeMotionEvent(display.get(), DefaultScreen(display.get()), x, y, CurrentTime);
  XFlush(display.get());
  sleep_ms(100);
  for (int i = 0; i < clicks; i++) {
    XTestFakeButtonEvent(display.get(), 1, True, CurrentTime);
    XFlush(display.get());
    sleep_ms(40);
    XTestFakeButtonEvent(display.get(), 1, False, CurrentTime);
    XFlush(display.get());
    sleep_ms(60);
  }
  XSync(display.get(), False);
}

// The windows of the window's title bar, as the manager laid them out from the left: the
// icon, the title, then the buttons. Openbox draws each in a window of its own inside the
// bar, which is a child of the frame it puts around the window.
std::vector<XWindowAttributes> title_bar_parts(Window client, int top) {
  std::vector<XWindowAttributes> parts;
  t_display display;
  if (!display.get() || top <= 0) return parts;
  const Window root = DefaultRootWindow(display.get());
  const auto children = [&](Window window) {
    std::vector<std::pair<Window, XWindowAttributes>> out;
    Window root_of = 0, parent = 0, *list = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display.get(), window, &root_of, &parent, &list, &n)) return out;
    for (unsigned int i = 0; i < n; i++) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display.get(), list[i], &attributes) &&
          attributes.map_state == IsViewable)
        out.emplace_back(list[i], attributes);
    }
    if (list) XFree(list);
    return out;
  };
  Window frame = client;
  for (;;) {
    Window root_of = 0, parent = 0, *list = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display.get(), frame, &root_of, &parent, &list, &n)) return parts;
    if (list) XFree(list);
    if (parent == root) break;
    frame = parent;
  }
  for (const auto& bar : children(frame)) {
    if (bar.second.y + bar.second.height > top) continue;
    for (const auto& part : children(bar.first)) parts.push_back(part.second);
  }
  std::sort(parts.begin(), parts.end(),
            [](const XWindowAttributes& a, const XWindowAttributes& b) { return a.x < b.x; });
  return parts;
}

// Answers the dialog with the title by a key, as a user does once it has the keyboard;
// the key is pressed again while the dialog stays, in case it came before the dialog was
// ready for it.
void answer(const std::string& title, KeySym key, bool alt = false) {
  for (int attempt = 0; attempt < 3; attempt++) {
    const Window dialog = window_titled(title);
    if (!dialog) return;
    ASSERT_NO_FATAL_FAILURE(activate(dialog));
    press(key, alt);
    if (wait_until([&] { return window_titled(title) != dialog; }, 2000)) return;
  }
  ADD_FAILURE() << "the dialog \"" << title << "\" stays after its key";
}

void double_click_title_bar(Window client) {
  const t_geometry g = geometry_of(client);
  ASSERT_GT(g.top, 0) << "the window has no title bar";
  click_at(g.x + g.width / 2, g.y - g.top / 2, 2);
}

// The manager's own button for the state, in the title bar's row of buttons right of the
// title: iconify, maximise/restore, close.
void click_maximise_button(Window client) {
  const t_geometry g = geometry_of(client);
  const std::vector<XWindowAttributes> parts = title_bar_parts(client, g.top);
  ASSERT_FALSE(parts.empty()) << "the window has no title bar";
  const auto title = std::max_element(
      parts.begin(), parts.end(),
      [](const XWindowAttributes& a, const XWindowAttributes& b) { return a.width < b.width; });
  std::vector<XWindowAttributes> buttons(title + 1, parts.end());
  ASSERT_EQ(buttons.size(), 3u) << "the title bar's buttons are not iconify, maximise, close";
  const XWindowAttributes& button = buttons[1];
  // The parts lie in the bar at the frame's top left corner.
  const int frame_x = g.x - g.left, frame_y = g.y - g.top;
  click_at(frame_x + button.x + button.width / 2, frame_y + button.y + button.height / 2, 1);
}

// Alt+Space opens the manager's window menu; E is its Restore entry's key.
void restore_from_window_menu(Window client) {
  ASSERT_NO_FATAL_FAILURE(activate(client));
  press(XK_space, true);
  sleep_ms(300);
  press(XK_e);
}

struct t_way {
  const char* what;
  void (*unmaximise)(Window);
};
const t_way kWays[] = {
    {"a double click on the title bar", double_click_title_bar},
    {"the title bar's maximise button", click_maximise_button},
    {"Restore in the window manager's menu", restore_from_window_menu},
};

// Closes the program as a user does, with the manager's close command; the question about
// unsaved parts is answered No. Fails unless the program ends by itself, cleanly.
void close_program(t_program_process& program) {
  ASSERT_TRUE(close_managed_window("Tarnwell"));
  wait_until([&] { return !program.running() || window_titled("info"); }, kExitWaitMs);
  ASSERT_NO_FATAL_FAILURE(answer("info", XK_n, true));
  const bool ended = wait_until([&] { return !program.running(); }, kExitWaitMs);
  ASSERT_TRUE(ended) << "the program did not end after its window was closed";
  EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0)
      << "the program ended with status " << program.status();
}

// One start of the program: on a first start the language dialog is answered with
// Return (English is chosen), the main window is found maximised, taken out of that state
// by way and measured, and the program is closed.
void start_and_unmaximise(const std::string& home, bool first_start, const t_way& way) {
  t_program_process program(kProgram, home);
  ASSERT_TRUE(program.started()) << "cannot start " << kProgram;
  if (first_start) {
    ASSERT_TRUE(wait_until([] { return window_titled("Language") != 0; }, kWindowWaitMs))
        << "no language dialog at the first start; windows: " << unexpected_windows();
    ASSERT_NO_FATAL_FAILURE(answer("Language", XK_Return));
  }
  Window window = 0;
  ASSERT_TRUE(wait_until(
      [&] {
        window = window_titled("Tarnwell");
        return (window && maximised(window)) || !program.running();
      },
      kWindowWaitMs))
      << "the main window was not shown maximised";
  ASSERT_TRUE(program.running()) << "the program ended at its start";
  EXPECT_EQ(window_titled("Language"), 0u) << "a language dialog at a start after the first";
  EXPECT_EQ(unexpected_windows(), "");
  const wxSize screen = screen_size();
  const t_geometry full = settled_geometry(window);
  EXPECT_EQ(full.left + full.width + full.right, screen.x) << "maximised: " << full;

  way.unmaximise(window);
  EXPECT_TRUE(wait_until([&] { return !maximised(window); }, kStateWaitMs))
      << "the window is still maximised";
  const t_geometry g = settled_geometry(window);
  std::ostringstream seen;
  seen << "un-maximised: " << g << " on a screen of " << screen.x << " x " << screen.y;
  EXPECT_GE(g.width, kUsableWidth) << seen.str();
  EXPECT_GE(g.height, kUsableHeight) << seen.str();
  // The whole window, its frame included, on the screen.
  EXPECT_GE(g.x - g.left, 0) << seen.str();
  EXPECT_GE(g.y - g.top, 0) << seen.str();
  EXPECT_LE(g.x + g.width + g.right, screen.x) << seen.str();
  EXPECT_LE(g.y + g.height + g.bottom, screen.y) << seen.str();
  EXPECT_EQ(unexpected_windows(), "");

  ASSERT_NO_FATAL_FAILURE(close_program(program));
}

TEST(BuiltProgramWindow, UnmaximisedTheMainWindowIsUsableAtTheFirstStartAndAfterARestart) {
  ASSERT_TRUE(window_manager_runs());
  for (const t_way& way : kWays) {
    t_temp_dir home;
    for (const bool first_start : {true, false}) {
      SCOPED_TRACE(std::string(first_start ? "first start, " : "after a restart, ") + way.what);
      ASSERT_NO_FATAL_FAILURE(start_and_unmaximise(home.path(), first_start, way));
    }
  }
}
}  // namespace
