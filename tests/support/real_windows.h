// Real windows under a window manager: dialogs and message boxes really shown (not
// answered by the modal hook), looked at while they are on screen and then closed as a
// user would, and the titles the window manager shows read from the X server.
#pragma once
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/dialog_answers.h"

// Lets the toolkit and the window manager run for ms milliseconds: X events are handled,
// timers fire, windows get mapped and decorated.
inline void run_events_for(int ms) {
  const wxLongLong end = wxGetLocalTimeMillis() + ms;
  while (wxGetLocalTimeMillis() < end) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(5);
  }
}

struct t_managed_window {
  Window id;
  std::string title;
};

// The windows the window manager manages and that are mapped, with the titles it shows.
inline std::vector<t_managed_window> managed_windows() {
  std::vector<t_managed_window> shown;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return shown;
  const Window root = DefaultRootWindow(display);
  const Atom client_list = XInternAtom(display, "_NET_CLIENT_LIST", False);
  const Atom wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, root, client_list, 0, 4096, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    const Window* windows = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count; i++) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(display, windows[i], &attributes) ||
          attributes.map_state != IsViewable)
        continue;
      unsigned char* name = nullptr;
      unsigned long length = 0;
      std::string title;
      if (XGetWindowProperty(display, windows[i], wm_name, 0, 1024, False, utf8, &type, &format,
                             &length, &after, &name) == Success &&
          name) {
        title.assign(reinterpret_cast<const char*>(name), length);
        XFree(name);
      }
      shown.push_back({windows[i], title});
    }
    XFree(data);
  }
  XCloseDisplay(display);
  return shown;
}

inline std::vector<std::string> managed_window_titles() {
  std::vector<std::string> titles;
  for (const t_managed_window& window : managed_windows()) titles.push_back(window.title);
  return titles;
}

// The width the window manager gives the title of the mapped window titled title, 0 when
// there is none. Openbox draws the title bar in a window of the frame, and in it the
// title, the icon and each button in windows of their own; the widest of them holds the
// title, cut short with "..." where the text is wider.
inline int title_label_width(const std::string& title) {
  // The list runs from the oldest window: the last one so titled is the newest.
  Window client = 0;
  for (const t_managed_window& window : managed_windows())
    if (window.title == title) client = window.id;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  const Window root = DefaultRootWindow(display);
  const Atom frame_extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int top = 0;
  if (client &&
      XGetWindowProperty(display, client, frame_extents, 0, 4, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data && count == 4)
    top = static_cast<int>(reinterpret_cast<const long*>(data)[2]);
  if (data) XFree(data);
  // Up to the frame, the window the manager made a child of the root.
  Window frame = client;
  while (frame) {
    Window root_of = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, frame, &root_of, &parent, &children, &n)) frame = 0;
    if (children) XFree(children);
    if (!frame || parent == root) break;
    frame = parent;
  }
  const auto viewable_children = [display](Window window) {
    std::vector<std::pair<Window, XWindowAttributes>> out;
    Window root_of = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, window, &root_of, &parent, &children, &n)) return out;
    for (unsigned int i = 0; i < n; i++) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        out.emplace_back(children[i], attributes);
    }
    if (children) XFree(children);
    return out;
  };
  int widest = 0;
  if (frame && top > 0) {
    // The title bar lies in the frame's top, above the window itself.
    for (const auto& bar : viewable_children(frame)) {
      if (bar.second.y + bar.second.height > top) continue;
      for (const auto& part : viewable_children(bar.first))
        widest = std::max(widest, part.second.width);
    }
  }
  XCloseDisplay(display);
  return widest;
}

// Openbox as the tests run it, without a configuration of its own, sets titles in its
// stock title font and keeps a few pixels beside the text in the title's window.
inline wxFont window_manager_title_font() { return wxFont(wxFontInfo(8).FaceName("Sans").Bold()); }
const int kTitleLabelPadding = 6;

// The window manager shows the window's whole title.
inline void expect_whole_title(wxTopLevelWindow* window) {
  const wxString title = window->GetTitle();
  const wxFont font = window_manager_title_font();
  int text_width = 0;
  window->GetTextExtent(title, &text_width, nullptr, nullptr, nullptr, &font);
  const int room = title_label_width(title.utf8_str().data());
  EXPECT_GE(room, text_width + kTitleLabelPadding)
      << "the window manager cuts the title \"" << title.utf8_str().data() << "\": " << room
      << " pixels for a text " << text_width << " wide, in a window " << window->GetSize().x
      << " wide";
}

// Asks the window manager to close the window with the title, as a click on the close
// button of its frame does; false when no such window is shown.
inline bool close_managed_window(const std::string& title) {
  Window target = 0;
  for (const t_managed_window& window : managed_windows())
    if (window.title == title) target = window.id;
  if (!target) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // from a pager or a user's action, not an application
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return true;
}

// Whether a window manager runs on the display (it announces itself on the root window).
inline bool window_manager_runs() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool runs =
      check != None &&
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      data && count > 0;
  if (data) XFree(data);
  XCloseDisplay(display);
  return runs;
}

// Whether the toolkit has given the dialog its size (its inside holds its contents) and,
// under a window manager, the manager shows it with its title: on a busy machine the
// manager can take a while to take a new window in.
inline bool dialog_settled(wxDialog* dialog) {
  // The toolkit's own message box is shown by the toolkit alone, unknown to its wxWidgets
  // window: the window manager's title tells when it is up.
  const bool toolkit_box = dynamic_cast<wxMessageDialog*>(dialog) != nullptr;
  if (!toolkit_box && !dialog->IsShownOnScreen()) return false;
  if (dialog->GetSizer()) {
    const wxSize need = dialog->GetSizer()->GetMinSize();
    const wxSize have = dialog->GetClientSize();
    if (have.x < need.x || have.y < need.y) return false;
  }
  if (!window_manager_runs()) return true;
  const std::string title = dialog->GetTitle().utf8_str().data();
  const std::vector<std::string> titles = managed_window_titles();
  return std::find(titles.begin(), titles.end(), title) != titles.end();
}

// The next dialog the program opens is really shown. Once it has been on screen for
// settle_ms and the toolkit has sized it (or after 3 s on a busy machine), look is
// called with it; then it is closed: a message box by the key box_key (Return, its
// default button, unless told otherwise; no key for 0, when look closes it), any other
// dialog by EndModal with close_with.
inline void show_next_dialog_for_real(std::function<void(wxDialog*)> look,
                                      int close_with = wxID_CANCEL, int settle_ms = 400,
                                      int box_key = WXK_RETURN) {
  t_dialog_answers::get().push_answer([look, close_with, settle_ms, box_key](wxDialog* dialog) {
    auto* timer = new wxTimer;
    const wxLongLong start = wxGetLocalTimeMillis();
    // The window manager can still move the frame's edges by a pixel or two after it
    // shows the title, so the size must also have held for a few looks in a row.
    auto steady = std::make_shared<std::pair<wxSize, int>>(wxDefaultSize, 0);
    timer->Bind(wxEVT_TIMER, [timer, dialog, look, close_with, settle_ms, box_key, start,
                              steady](wxTimerEvent&) {
      const wxSize size = dialog->GetSize();
      steady->second = size == steady->first ? steady->second + 1 : 0;
      steady->first = size;
      const wxLongLong waited = wxGetLocalTimeMillis() - start;
      const bool settled = steady->second >= 3 && dialog_settled(dialog);
      if (waited < settle_ms || (waited < 3000 && !settled)) return;
      timer->Stop();
      look(dialog);
      if (dynamic_cast<wxMessageDialog*>(dialog)) {
        wxUIActionSimulator keys;
        if (box_key) keys.Char(box_key);
      } else if (dialog->IsModal()) {
        dialog->EndModal(close_with);
      }
      wxTheApp->CallAfter([timer] { delete timer; });
    });
    timer->Start(50);
    return static_cast<int>(wxID_NONE);
  });
}

// The print previews open on screen and not on their way out.
inline std::vector<wxPreviewFrame*> open_previews() {
  std::vector<wxPreviewFrame*> open;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* preview = dynamic_cast<wxPreviewFrame*>(window);
    if (preview && !preview->IsBeingDeleted() && preview->IsShown()) open.push_back(preview);
  }
  return open;
}
