// Control Tab and Control Shift Tab, the keys with which GTK programs take the keyboard
// out of a control that keeps Tab for itself: in the grids Tab moves between cells and
// stops at the first or last column, so without these keys the keyboard stays there.
#pragma once
class wxGrid;
class wxKeyEvent;

// Control Tab, with or without Shift.
bool is_leave_grid_key(const wxKeyEvent& event);
// Gives the keyboard to the next control in the window's tab order after the grid, or
// with Shift to the one before it.
void leave_grid(wxGrid& grid, const wxKeyEvent& event);
// For a grid without editors of its own (the results): the keys leave it, others go on
// to the grid.
void bind_leave_grid_keys(wxGrid& grid);
