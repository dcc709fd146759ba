/*
 * Converts the toolkit strings to UTF-8 and passes them, with the style, to the message seam.
 */
#include "dialogs/message_box.h"

static_assert(k_message_box_ok == wxOK, "the message seam's silent answer is the toolkit's OK");

int show_message_box(const wxString& text, const wxString& title, long style) {
  return show_message_text(text.utf8_str(), title.utf8_str(), style);
}
