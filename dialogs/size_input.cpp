/*
 * Turns a typed size into a t_fraction through one shared parser. The four entry points differ
 * only in whether zero is accepted and whether a rejection is shown to the user. The result code
 * says which check failed, and shown is written only when the text is accepted.
 */
#include "dialogs/size_input.h"

#include "dialogs/message_box.h"
#include "texts/ui_texts.h"

namespace {
enum t_range { k_positive, k_non_negative };

void warn_invalid(const wxString& text) {
  // Copy the catalogue text at the moment it is shown; a language switch rewrites it.
  wxString message = wxString::FromUTF8(txt_invalid_number) + wxT(": ") + text;
  show_message_box(message, wxT("Message"), wxOK | wxCENTRE);
}

// Checks run in order: parse, then range, then rounding. Example: with index 3 the value is
// rounded up onto 1 << 4 = sixteenths, so 2.01 becomes 2 + 1/16.
int parse_size(const wxString& text, int rounding_index, t_fraction& value, wxString& shown,
               t_range range, bool warn) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  // utf8.data() can be null when the conversion fails; from_text then gets the empty text rather
  // than a null pointer.
  const char* typed = utf8.data() ? utf8.data() : "";
  if (!value.from_text(typed)) {
    if (warn) warn_invalid(text);
    return k_size_input_not_a_size;
  }
  bool in_range = range == k_positive ? value > 0.0 : value >= 0.0;
  if (!in_range) {
    if (warn) warn_invalid(text);
    return k_size_input_out_of_range;
  }
  // An index outside what a grid count can be (from a damaged settings file) leaves
  // the fraction as typed.
  if (rounding_index >= 0 && rounding_index <= 29) value.round_up(1 << (rounding_index + 1));
  // to_wide_text hands back an array owned by the caller; it is released with delete[] once shown
  // holds a copy.
  wchar_t* written = value.to_wide_text();
  shown = wxString(written);
  delete[] written;
  return k_size_input_accepted;
}
}  // namespace

int parse_length_input(const wxString& text, int rounding_index, t_fraction& value,
                       wxString& shown) {
  return parse_size(text, rounding_index, value, shown, k_positive, false);
}

int parse_non_negative_input(const wxString& text, int rounding_index, t_fraction& value,
                             wxString& shown) {
  return parse_size(text, rounding_index, value, shown, k_non_negative, false);
}

int parse_non_negative_input_or_warn(const wxString& text, int rounding_index, t_fraction& value,
                                     wxString& shown) {
  return parse_size(text, rounding_index, value, shown, k_non_negative, true);
}

int parse_length_input_or_warn(const wxString& text, int rounding_index, t_fraction& value,
                               wxString& shown) {
  return parse_size(text, rounding_index, value, shown, k_positive, true);
}
