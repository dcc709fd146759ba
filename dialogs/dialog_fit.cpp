#include "dialogs/dialog_fit.h"

#include <algorithm>
#include <cmath>

#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {
// Window managers set titles in the desktop's title font, which themes make the
// toolkit's font in bold or a smaller one; the toolkit's own title bars use just that.
// A tenth more leaves room for a wider face of the same size.
const double kTitleFontRoom = 1.1;
// The icon and each button of a title bar are about as wide as the bar is high, with a
// gap beside each; a manager that centres the title keeps as much room on its other side.
// Three bar heights on either side hold the icon and the usual three buttons.
const int kTitleBarHeights = 6;

// The inside the contents need.
wxSize contents_size(wxDialog* dialog) {
  wxSizer* sizer = dialog->GetSizer();
  return sizer ? sizer->GetMinSize() : dialog->GetClientSize();
}

// at_least, widened to what the title needs.
wxSize with_title(wxDialog* dialog, const wxSize& at_least) {
  return wxSize(std::max(at_least.x, title_bar_width(dialog)), at_least.y);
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
  const wxSize least = with_title(dialog, at_least);
  const wxRect rect = dialog->GetRect();
  if ((least.x > 0 && rect.width < least.x) || (least.y > 0 && rect.height < least.y)) {
    wxSize outer = rect.GetSize();
    outer.IncTo(least);
    // About its centre, so that a dialog centred before it was shown stays so.
    dialog->SetSize(rect.x - (outer.x - rect.width) / 2, rect.y, outer.x, outer.y);
    dialog->Layout();
  }
}
}  // namespace

int title_bar_width(wxTopLevelWindow* window) {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.MakeBold();
  int text_width = 0;
  int text_height = 0;
  window->GetTextExtent(window->GetTitle(), &text_width, &text_height, nullptr, nullptr, &font);
  // The frame as the toolkit knows it: what the window manager reported for this or an
  // earlier window, nothing before any was shown. Its top holds the title bar and a
  // border as thick as a side one; a bar is at least a quarter higher than its text.
  const wxSize frame = window->GetSize() - window->GetClientSize();
  const int sides = std::max(frame.x, 0);
  const int bar = std::max(frame.y - sides / 2, text_height + text_height / 4);
  return static_cast<int>(std::ceil(text_width * kTitleFontRoom)) + sides + kTitleBarHeights * bar;
}

void fit_dialog(wxDialog* dialog, const wxSize& at_least) {
  dialog->InvalidateBestSize();
  dialog->Layout();
  const wxSize need = contents_size(dialog);
  wxSize inside = need;
  // at_least is an outer size; the frame's share is what the toolkit knows of it now.
  const wxSize frame = dialog->GetSize() - dialog->GetClientSize();
  const wxSize least = with_title(dialog, at_least);
  if (least.x > 0) inside.x = std::max(inside.x, least.x - frame.x);
  if (least.y > 0) inside.y = std::max(inside.y, least.y - frame.y);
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
  dialog->Bind(wxEVT_SHOW, [dialog, at_least](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) return;
    // Before the window manager maps it, and again once the dialog's own show handlers
    // have set its title and captions.
    grow_to_contents(dialog, at_least);
    dialog->CallAfter([dialog, at_least] { grow_to_contents(dialog, at_least); });
  });
}

void keep_dialog_width(wxDialog* dialog, int width) {
  dialog->Bind(wxEVT_SIZE, [dialog, width](wxSizeEvent& event) {
    event.Skip();
    dialog->CallAfter([dialog, width] {
      const wxSize outer = dialog->GetSize();
      const int frame = outer.x - dialog->GetClientSize().x;
      const int kept = std::max(width, title_bar_width(dialog));
      // While the frame is not known, the outer size is not either.
      if (frame > 0 && outer.x != kept && contents_size(dialog).x + frame <= kept) {
        dialog->SetClientSize(kept - frame, dialog->GetClientSize().y);
        dialog->Layout();
      }
    });
  });
}
