// Dialogs that always show every control at least at its best size, and their whole title.
//
// Under a window manager a dialog learns the size of the frame around it only after it
// has been shown, and the toolkit then keeps the outer size and shrinks the inside, which
// in a dialog that cannot be resized squashes the controls; captions set at show time can
// also need more room than the creation captions did. A kept-fitted dialog grows back to
// its contents whenever it finds itself smaller than they need.
//
// A dialog sized to small contents can also be narrower than the window manager's title
// bar needs for the title beside its icon and buttons, and the manager then cuts the
// title short ("Pr... ct"). Fitted and kept-fitted dialogs are at least as wide as
// title_bar_width asks.
#pragma once
#include <wx/gdicmn.h>

class wxDialog;
class wxTopLevelWindow;

// Lays the dialog out and sizes it to its contents, and at least to at_least (either
// dimension -1 for none) and to its title: the inside never smaller than the contents ask
// for.
void fit_dialog(wxDialog* dialog, const wxSize& at_least = wxDefaultSize);

// From now on the dialog grows back to its contents when it is sized smaller than they
// need, and back to at_least (an outer size, either dimension -1 for none) and to its
// title when narrower; as it is shown too, since dialogs set their titles then.
void keep_dialog_fitted(wxDialog* dialog, const wxSize& at_least = wxDefaultSize);

// From now on the dialog keeps the outer width width whenever its contents and its title
// fit into it: the frame a window manager draws around a dialog is known only once the
// dialog is up, and can differ from what the toolkit assumed when it sized the dialog.
void keep_dialog_width(wxDialog* dialog, int width);

// The outer width a window needs for the window manager to show its whole title.
int title_bar_width(wxTopLevelWindow* window);
