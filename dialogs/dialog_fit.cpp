#include "dialogs/dialog_fit.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/sizer.h>

namespace {
// The inside the contents need.
wxSize contents_size(wxDialog* dialog) {
  wxSizer* sizer = dialog->GetSizer();
  return sizer ? sizer->GetMinSize() : dialog->GetClientSize();
}

void grow_to_contents(wxDialog* dialog, const wxSize& at_least) {
  const wxSize need = contents_size(dialog);
  wxSize inside = dialog->GetClientSize();
  if (inside.x < need.x || inside.y < need.y) {
    inside.IncTo(need);
    dialog->SetMinClientSize(need);
    dialog->SetClientSize(inside);
    dialog->Layout();
  }
  wxSize outer = dialog->GetSize();
  if ((at_least.x > 0 && outer.x < at_least.x) || (at_least.y > 0 && outer.y < at_least.y)) {
    outer.IncTo(at_least);
    dialog->SetSize(outer);
    dialog->Layout();
  }
}
}  // namespace

void fit_dialog(wxDialog* dialog, const wxSize& at_least) {
  dialog->InvalidateBestSize();
  dialog->Layout();
  const wxSize need = contents_size(dialog);
  wxSize inside = need;
  // at_least is an outer size; the frame's share is what the toolkit knows of it now.
  const wxSize frame = dialog->GetSize() - dialog->GetClientSize();
  if (at_least.x > 0) inside.x = std::max(inside.x, at_least.x - frame.x);
  if (at_least.y > 0) inside.y = std::max(inside.y, at_least.y - frame.y);
  dialog->SetMinClientSize(need);
  dialog->SetClientSize(inside);
  dialog->Layout();
}

void keep_dialog_fitted(wxDialog* dialog, const wxSize& at_least) {
  dialog->Bind(wxEVT_SIZE, [dialog, at_least](wxSizeEvent& event) {
    event.Skip();
    // After the size is taken: growing inside the size event would be undone by it.
    dialog->CallAfter([dialog, at_least] { grow_to_contents(dialog, at_least); });
  });
}

void keep_dialog_width(wxDialog* dialog, int width) {
  dialog->Bind(wxEVT_SIZE, [dialog, width](wxSizeEvent& event) {
    event.Skip();
    dialog->CallAfter([dialog, width] {
      const wxSize outer = dialog->GetSize();
      const int frame = outer.x - dialog->GetClientSize().x;
      // While the frame is not known, the outer size is not either.
      if (frame > 0 && outer.x != width && contents_size(dialog).x + frame <= width) {
        dialog->SetClientSize(width - frame, dialog->GetClientSize().y);
        dialog->Layout();
      }
    });
  });
}
