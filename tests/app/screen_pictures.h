// Buttons of the built program found on the screen by the pictures they show, as a user
// finds them: the test reads the screen through the X server and looks for the picture's
// pixels there.
#pragma once
#include <wx/image.h>

#include <vector>

#include "app/main_window_pictures.h"
#include "tests/app/program_process.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The middle of the place on the screen where the button picture is drawn, as the enabled
// button draws it; (-1, -1) when it is nowhere. Only the picture's opaque pixels count:
// the others show the button under them.
inline wxPoint find_picture(t_button_picture picture) {
  const wxImage image = button_picture(picture).ConvertToImage();
  struct t_pixel {
    int x, y;
    unsigned long rgb;
  };
  std::vector<t_pixel> opaque;
  for (int y = 0; y < image.GetHeight(); y++)
    for (int x = 0; x < image.GetWidth(); x++) {
      const bool shows = image.HasAlpha() ? image.GetAlpha(x, y) == 255
                                          : !(image.HasMask() && image.IsTransparent(x, y));
      if (shows)
        opaque.push_back({x, y,
                          static_cast<unsigned long>(image.GetRed(x, y)) << 16 |
                              static_cast<unsigned long>(image.GetGreen(x, y)) << 8 |
                              image.GetBlue(x, y)});
    }
  t_display display;
  if (!display.get() || opaque.empty()) return wxPoint(-1, -1);
  const Window root = DefaultRootWindow(display.get());
  XWindowAttributes attributes;
  XGetWindowAttributes(display.get(), root, &attributes);
  XImage* screen =
      XGetImage(display.get(), root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!screen) return wxPoint(-1, -1);
  wxPoint found(-1, -1);
  for (int y = 0; y + image.GetHeight() <= attributes.height && found.x < 0; y++)
    for (int x = 0; x + image.GetWidth() <= attributes.width && found.x < 0; x++) {
      bool same = true;
      for (const t_pixel& p : opaque)
        if ((XGetPixel(screen, x + p.x, y + p.y) & 0xffffff) != p.rgb) {
          same = false;
          break;
        }
      if (same) found = wxPoint(x + image.GetWidth() / 2, y + image.GetHeight() / 2);
    }
  XDestroyImage(screen);
  return found;
}

// Where the button picture stands once the window is shown, filled and laid out: found
// twice in a row at the same place within wait_ms. (-1, -1) when it never settles.
inline wxPoint settled_picture(t_button_picture picture, int wait_ms) {
  wxPoint at(-1, -1);
  const bool settled = wait_until(
      [&] {
        const wxPoint now = find_picture(picture);
        const bool same = now.x >= 0 && now == at;
        at = now;
        return same;
      },
      wait_ms);
  return settled ? at : wxPoint(-1, -1);
}
