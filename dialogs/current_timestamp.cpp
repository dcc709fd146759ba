/*
 * Copies the core timestamp into a toolkit string, then frees it.
 */
#include "dialogs/current_timestamp.h"

#include "core/timestamp.h"

wxString current_timestamp_text() {
  char* text = timestamp_text();
  wxString result = wxString::FromAscii(text);
  delete[] text;
  return result;
}
