// The main window taken out of its maximised state by the window manager, as a user does
// with a double click on its title bar or the manager's own command: the window it leaves
// must be one the user can find and work in, at a first start and at every start after.
// The sizes are read from the X server, not from the toolkit.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
const int kUsableWidth = 640;
const int kUsableHeight = 400;

// The main window as the X server has it: the client window the manager frames, its
// place on the root window and the height of the title bar above it.
struct t_x_geometry {
  Window client = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int title_height = 0;
  int screen_width = 0, screen_height = 0;
};

t_x_geometry x_geometry_of(const std::string& title) {
  t_x_geometry g;
  for (const t_managed_window& window : managed_windows())
    if (window.title == title) g.client = window.id;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return g;
  g.screen_width = DisplayWidth(display, DefaultScreen(display));
  g.screen_height = DisplayHeight(display, DefaultScreen(display));
  XWindowAttributes attributes;
  if (g.client && XGetWindowAttributes(display, g.client, &attributes)) {
    g.width = attributes.width;
    g.height = attributes.height;
    Window child = 0;
    XTranslateCoordinates(display, g.client, DefaultRootWindow(display), 0, 0, &g.x, &g.y, &child);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, g.client, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0,
                           4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 4)
      g.title_height = static_cast<int>(reinterpret_cast<const long*>(data)[2]);
    if (data) XFree(data);
  }
  XCloseDisplay(display);
  return g;
}

// Asks the window manager to take the window out of its maximised state, as its own
// command (a menu entry or a button on the frame) does.
void unmaximise_through_the_manager(Window client) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = client;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 0;  // remove
  event.xclient.data.l[1] =
      static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] =
      static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = 2;  // from a user's action
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  XCloseDisplay(display);
}

// Two clicks of the left button on the middle of the window's title bar, through the X
// server's XTest extension, as a user's mouse sends them.
void double_click_title_bar(const t_x_geometry& g) {
  ASSERT_GT(g.title_height, 0) << "the window has no title bar";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XTestFakeMotionEvent(display, DefaultScreen(display), g.x + g.width / 2, g.y - g.title_height / 2,
                       CurrentTime);
  XFlush(display);
  wxMilliSleep(100);
  for (int i = 0; i < 2; i++) {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    wxMilliSleep(40);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    wxMilliSleep(60);
  }
  XSync(display, False);
  XCloseDisplay(display);
}

struct t_way {
  const char* what;
  void (*unmaximise)(const t_x_geometry&);
};
const t_way kWays[] = {
    {"the manager's command",
     [](const t_x_geometry& g) { unmaximise_through_the_manager(g.client); }},
    {"a double click on the title bar", double_click_title_bar},
};

class MainWindowSize : public ProgramOnScreenTest {
 protected:
  // Closes the program and starts it again in the same HOME; without its interface
  // settings the start is a first start again.
  void start_again(bool first_start) {
    window().parts_grid->modified = false;
    ASSERT_TRUE(close_program());
    if (first_start) {
      ASSERT_TRUE(wxRemoveFile(the_file_names.interface_file_name));
    }
    ASSERT_TRUE(restart());
    t_dialog_answers::get().clear();
    window().Raise();
    run_events_for(800);
  }
};

TEST_F(MainWindowSize, UnmaximisedTheWindowIsUsableAtAFirstStartAndAfterARestart) {
  struct t_case {
    bool first_start;
    const t_way& way;
  };
  const t_case cases[] = {{true, kWays[0]}, {true, kWays[1]}, {false, kWays[0]}, {false, kWays[1]}};
  bool started = true;  // the fixture's start is a first start
  for (const t_case& c : cases) {
    SCOPED_TRACE(std::string(c.first_start ? "first start, " : "after a restart, ") + c.way.what);
    if (!started) start_again(c.first_start);
    started = false;
    ASSERT_TRUE(window().IsMaximized());
    const t_x_geometry maximised = x_geometry_of("Tarnwell");
    ASSERT_NE(maximised.client, 0u) << "no window titled Tarnwell";
    c.way.unmaximise(maximised);
    run_events_for(1000);
    EXPECT_FALSE(window().IsMaximized()) << "the window is still maximised";
    const t_x_geometry g = x_geometry_of("Tarnwell");
    EXPECT_GE(g.width, kUsableWidth);
    EXPECT_GE(g.height, kUsableHeight);
    // The whole window, title bar included, on the screen.
    EXPECT_GE(g.x, 0);
    EXPECT_GE(g.y - g.title_height, 0);
    EXPECT_LE(g.x + g.width, g.screen_width);
    EXPECT_LE(g.y + g.height, g.screen_height);
  }
}
}  // namespace
