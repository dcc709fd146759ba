/*
 * Records in a t_values_left_out that a file read replaced bytes it could not decode. The path
 * form asks the matching reader's check first; the other form adds the note at once.
 */
#include "app/replaced_bytes.h"

#include "app/values_left_out.h"
#include "core/text_encoding.h"
#include "core/xml_encoding.h"

namespace {
const char kReplacedBytes[] =
    "bytes that are not characters in the file's encoding (shown as \xEF\xBF\xBD)";
}

void note_replaced_bytes(const wxString& path, t_file_reading reading, t_values_left_out& values) {
  const wxScopedCharBuffer utf8 = path.utf8_str();
  // The path goes over as UTF-8; csv_text asks the text reader's check, and any other reading asks
  // the XML loader's.
  const bool replaced = reading == t_file_reading::csv_text ? text_file_replaces_bytes(utf8.data())
                                                            : xml_file_replaces_bytes(utf8.data());
  if (replaced) note_replaced_bytes(values);
}

// Each call appends one more entry, so repeated calls give repeated notes.
void note_replaced_bytes(t_values_left_out& values) { values.content.push_back(kReplacedBytes); }
