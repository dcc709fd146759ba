#include "app/grid_text_editor.h"

#include <wx/generic/grideditors.h>

namespace {
// Closes the grid's editor when it is still the one that lost the keyboard and the
// keyboard has not come back to it. The control is compared, never used, until the grid
// shows that it still exists.
void close_if_left(wxGrid* grid, wxWindow* control) {
  if (!grid->IsCellEditControlShown()) return;
  wxGridCellEditorPtr editor(
      grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol()));
  if (!editor || editor->GetWindow() != control) return;
  if (control->IsDescendant(wxWindow::FindFocus())) return;
  grid->DisableCellEditControl();
}
}  // namespace

void t_grid_text_editor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) {
  wxGridCellTextEditor::Create(parent, id, handler);
  // The editor's window sits in one of the grid's own windows.
  wxGrid* grid = parent ? wxDynamicCast(parent->GetParent(), wxGrid) : nullptr;
  // The grid creates its editors with a handler of this class (whose type the toolkit
  // does not export, so it cannot be checked here).
  auto* toolkit_handler = static_cast<wxGridCellEditorEvtHandler*>(handler);
  wxWindow* control = GetWindow();
  if (!grid || !toolkit_handler || !control) return;
  // Up and Down are the toolkit's to move the keyboard between controls, which closed
  // the editor and left the cursor in its cell, so the next text typed replaced this one.
  // They go to the grid as Tab and Return do: the edit is stored and the cursor moves, as
  // on a cell not being edited (and Down on the last row adds a row).
  toolkit_handler->Bind(wxEVT_KEY_DOWN, [grid](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_UP || key == WXK_DOWN)
      grid->GetEventHandler()->ProcessEvent(event);
    else
      event.Skip();
  });
  // The toolkit closes the editor after every loss of the keyboard, once the events
  // waiting have been handled, whatever they did. After Tab or a click on another cell
  // the grid has closed this editor itself, and a key typed soon after opens the next
  // cell's editor before that late close comes: the close then takes the new editor
  // with its first key, and the next key starts the cell again, in place of what was
  // typed. So the toolkit's close is held back (bound ahead of its own handler, which
  // still gets the event), and the editor is closed only if, when the close comes, it is
  // still open and the keyboard has not come back to it.
  toolkit_handler->Bind(wxEVT_KILL_FOCUS, [grid, toolkit_handler, control](wxFocusEvent& event) {
    toolkit_handler->SetInSetFocus(true);
    grid->CallAfter([grid, control] { close_if_left(grid, control); });
    event.Skip();
  });
}
