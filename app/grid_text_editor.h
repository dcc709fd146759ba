// The editor of the parts and stock grids' text cells: the toolkit's text editor, but one
// that a key typed at any speed cannot close behind the user's back, and whose Up and
// Down arrows store the text and move the grid's cursor.
#pragma once
#include <wx/grid.h>

class t_grid_text_editor : public wxGridCellTextEditor {
 public:
  void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override;
  wxGridCellEditor* Clone() const override { return new t_grid_text_editor; }
};
