#include "app/grid_leaving_keys.h"

#include <wx/grid.h>

bool is_leave_grid_key(const wxKeyEvent& event) {
  return event.GetKeyCode() == WXK_TAB && event.RawControlDown() && !event.AltDown();
}

void leave_grid(wxGrid& grid, const wxKeyEvent& event) {
  // The grid and the window of its cells each take the keyboard, one after the other in
  // the toolkit's order: from the cells (where a click or a closed editor leaves it) the
  // next control would be the grid itself, a stop that shows nothing. So the keyboard
  // goes to the grid first (past its own SetFocus, which hands it on to the cells; the
  // toolkit reports the grid as focused in both cases), and from there on to the control
  // after or before it.
  grid.wxWindow::SetFocus();
  grid.Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                  : wxNavigationKeyEvent::IsForward);
}

void bind_leave_grid_keys(wxGrid& grid) {
  grid.Bind(wxEVT_KEY_DOWN, [&grid](wxKeyEvent& event) {
    if (is_leave_grid_key(event))
      leave_grid(grid, event);
    else
      event.Skip();
  });
}
