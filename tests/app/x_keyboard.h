// Keys pressed through the X server's XTest extension, as a user's keyboard sends them:
// from a thread of their own, at their own times, whether the program is busy or not,
// while the toolkit's event loop runs on.
#pragma once
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

// After the test framework's headers, whose names Xlib's macros (None, Bool) would spoil.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// The typing thread talks to the X server beside the toolkit; Xlib must know before its
// first call, which the toolkit makes in main.
inline const bool kXlibThreads = XInitThreads() != 0;

inline const int kFastestKeyMs = 30;
inline const int kSlowestKeyMs = 150;
inline const unsigned kDefaultTypingSeed = 20261214;

// TARNWELL_TYPING_SEED replays another run's keys.
inline unsigned typing_seed() {
  const char* chosen = std::getenv("TARNWELL_TYPING_SEED");
  return chosen && *chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10))
                           : kDefaultTypingSeed;
}

struct t_key {
  KeySym symbol;
  bool shift;
  int delay_ms;  // after the press of the key before
  bool alt = false;
  bool control = false;
};

inline KeySym symbol_of(char c) {
  const unsigned char u = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
  if (u >= '0' && u <= '9') return XK_0 + (u - '0');
  if (u >= 'a' && u <= 'z') return XK_a + (u - 'a');
  if (u == ' ') return XK_space;
  if (u == '/') return XK_slash;
  if (u == '.') return XK_period;
  if (u == '-') return XK_minus;
  if (u == ',') return XK_comma;
  return NoSymbol;
}

// Presses and lets go of every key at its time, from a thread of its own on a connection
// of its own, as a keyboard does: the keys come whether the program is busy or not. Each
// key is held for half the time to the next one.
inline void press_keys(Display* display, const std::vector<t_key>& keys) {
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  auto due = std::chrono::steady_clock::now();
  for (size_t i = 0; i < keys.size(); i++) {
    due += std::chrono::milliseconds(keys[i].delay_ms);
    std::this_thread::sleep_until(due);
    const KeyCode code = XKeysymToKeycode(display, keys[i].symbol);
    if (keys[i].control) XTestFakeKeyEvent(display, control, True, CurrentTime);
    if (keys[i].alt) XTestFakeKeyEvent(display, alt, True, CurrentTime);
    if (keys[i].shift) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    const int next = i + 1 < keys.size() ? keys[i + 1].delay_ms : 100;
    std::this_thread::sleep_for(std::chrono::milliseconds(next / 2));
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (keys[i].shift) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    if (keys[i].alt) XTestFakeKeyEvent(display, alt, False, CurrentTime);
    if (keys[i].control) XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
  }
  XSync(display, False);
}

// Runs send on a connection of its own, from a thread of its own, while the toolkit's
// event loop runs; returns once send is done and the program has had half a second to
// handle what it sent.
inline void send_while_running(const std::function<void(Display*)>& send) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  ASSERT_TRUE(XTestQueryExtension(display, &event_base, &error_base, &major, &minor))
      << "the X server has no XTest";

  std::atomic<bool> sent(false);
  std::thread device([&] {
    send(display);
    sent = true;
  });
  wxEventLoop loop;
  wxTimer watch;
  wxLongLong settled_at = 0;
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!sent) return;
    if (settled_at == 0) settled_at = wxGetLocalTimeMillis() + 500;
    if (wxGetLocalTimeMillis() >= settled_at) loop.Exit();
  });
  watch.Start(20);
  loop.Run();
  watch.Stop();
  device.join();
  XCloseDisplay(display);
}

// Types the keys while the toolkit's event loop runs; returns once every key is sent and
// the program has had half a second to handle the last ones.
inline void type_keys(const std::vector<t_key>& keys) {
  {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (const t_key& key : keys)
      ASSERT_NE(XKeysymToKeycode(display, key.symbol), 0) << "no key for " << key.symbol;
    XCloseDisplay(display);
  }
  send_while_running([&keys](Display* display) { press_keys(display, keys); });
}

// A click of the left button in the middle of the window, as a mouse sends it: the
// pointer moves there, the button goes down and comes up 80 ms later.
inline void click_through_x(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  const wxRect on_screen = window->GetScreenRect();
  const int x = on_screen.x + on_screen.width / 2, y = on_screen.y + on_screen.height / 2;
  send_while_running([x, y](Display* display) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
  });
}

// Time between two keys: 30 to 150 ms, the short ones more often, as in a burst of typing.
inline std::piecewise_linear_distribution<double> key_gaps() {
  const double bounds[] = {kFastestKeyMs, kSlowestKeyMs};
  const double weights[] = {1.0, 0.2};
  return std::piecewise_linear_distribution<double>(std::begin(bounds), std::end(bounds),
                                                    std::begin(weights));
}
