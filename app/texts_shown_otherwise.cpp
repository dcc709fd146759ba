/*
 * Records in the values_left_out list each way a file's texts appear in the grid otherwise than
 * written: replaced bytes, two encodings in one file, and CSV fields whose leading quotes were
 * dropped. Each kind adds one note, and only when it occurred; a file without any of them leaves
 * the list untouched.
 */
#include "app/texts_shown_otherwise.h"

#include "app/values_left_out.h"
#include "core/text_encoding.h"
#include "core/xml_encoding.h"

namespace {
const char kReplacedBytes[] =
    "bytes that are not characters in the file's encoding (shown as \xEF\xBF\xBD)";
const char kTwoEncodings[] =
    "UTF-8 letters in a file that also holds letters of another encoding (read in that "
    "other encoding, such as \xC3\x83\xC2\xBC for \xC3\xBC)";
// However many fields lost their quotes, the box names this many and counts the rest.
const size_t kQuotedFieldsShown = 5;
}  // namespace

void note_texts_shown_otherwise(const wxString& path, t_file_reading reading,
                                t_values_left_out& values) {
  // The UTF-8 buffer is kept in a named variable so its bytes stay valid while the decoder reads
  // the path.
  const wxScopedCharBuffer utf8 = path.utf8_str();
  // CSV files go through the text decoder; every other file goes through the XML one.
  note_texts_shown_otherwise(reading == t_file_reading::csv_text ? text_file_decoding(utf8.data())
                                                                 : xml_file_decoding(utf8.data()),
                             values);
}

void note_texts_shown_otherwise(const t_text_decoding& decoding, t_values_left_out& values) {
  if (decoding.replaced > 0) values.shown_otherwise.push_back(kReplacedBytes);
  if (decoding.utf8_read_as_code_page > 0) values.shown_otherwise.push_back(kTwoEncodings);
}

void note_quotes_dropped(const std::vector<wxString>& fields, t_values_left_out& values) {
  if (fields.empty()) return;
  wxString named;
  // Example: seven fields give the first five joined by "; " followed by " and 2 more".
  for (size_t i = 0; i < fields.size() && i < kQuotedFieldsShown; ++i)
    named += (i == 0 ? wxString() : wxString(wxT("; "))) + fields[i];
  if (fields.size() > kQuotedFieldsShown)
    named += wxString::Format(wxT(" and %zu more"), fields.size() - kQuotedFieldsShown);
  const wxString note =
      wxT("texts with quotes around their first part, shown without them (") + named + wxT(")");
  values.shown_otherwise.push_back(note.utf8_str().data());
}
