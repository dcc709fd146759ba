#include "app/clicks_made_while_busy.h"

#include <gdk/gdk.h>

#include <vector>

namespace {
bool is_press(GdkEventType type) {
  return type == GDK_BUTTON_PRESS || type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS;
}

unsigned button_bit(const GdkEvent& event) {
  const unsigned button = event.button.button;
  return button < 32 ? 1u << button : 0u;
}
}  // namespace

void drop_clicks_made_while_busy() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  // After the round trip every event the server made up to now can be read.
  gdk_display_sync(display);
  std::vector<GdkEvent*> kept;
  // A release whose press came before the busy time (a drag begun then) still belongs to
  // the control that took the press, and goes through.
  unsigned dropped_presses = 0;
  while (GdkEvent* event = gdk_display_get_event(display)) {
    const GdkEventType type = event->type;
    bool drop = type == GDK_SCROLL;
    if (is_press(type)) {
      dropped_presses |= button_bit(*event);
      drop = true;
    } else if (type == GDK_BUTTON_RELEASE && (dropped_presses & button_bit(*event))) {
      dropped_presses &= ~button_bit(*event);
      drop = true;
    }
    if (drop)
      gdk_event_free(event);
    else
      kept.push_back(event);
  }
  for (GdkEvent* event : kept) {
    gdk_display_put_event(display, event);
    gdk_event_free(event);
  }
}
