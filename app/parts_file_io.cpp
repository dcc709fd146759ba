#include "app/parts_file_io.h"

#include <wx/filename.h>

#include <string>
#include <vector>

#include "app/non_linear_rows.h"
#include "app/parts_csv_check.h"
#include "app/texts_shown_otherwise.h"
#include "app/values_left_out.h"
#include "core/shortened_text.h"
#include "core/text_encoding.h"
#include "data/document_content.h"
#include "data/parts_document_reading.h"
#include "data/parts.h"
#include "data/row_read_back.h"
#include "data/unreadable_sizes.h"
#include "dialogs/current_timestamp.h"
#include "dialogs/message_box.h"
#include "texts/ui_texts.h"

namespace {
const char kPartsCsvSeparator = ';';
}

t_parts_file_format parts_file_format(const wxString& path) {
  const wxString extension = wxFileName(path).GetExt().Lower();
  if (extension == wxT("csv")) return k_parts_file_csv;
  if (extension == wxT("xml")) return k_parts_file_xml;
  return k_parts_file_other;
}

bool read_parts_file(const wxString& path, t_parts& parts, wxString* where) {
  const wxScopedCharBuffer utf8 = path.utf8_str();
  switch (parts_file_format(path)) {
    case k_parts_file_csv: {
      wxString fault;
      if (!check_parts_csv(path, kPartsCsvSeparator, fault)) {
        if (where) *where = fault;
        return false;
      }
      // Read into a list of its own: a file that opens but cannot be read fully must not
      // leave the caller's list half replaced.
      t_parts read;
      if (!read.import_linear_csv(utf8.data(), kPartsCsvSeparator)) return false;
      parts.assign(read);
      return true;
    }
    case k_parts_file_xml: {
      t_parts read;
      if (!read.load_file(utf8.data())) return false;
      parts.assign(read);
      return true;
    }
    case k_parts_file_other:
      break;
  }
  return false;
}

namespace {
// The box for what the window leaves out of parts read from path: their rows and values the
// grid does not keep, what a document holds beside them (content), and the texts it shows
// otherwise than the file spells them (decoding, and a CSV's quotes).
wxString left_out_text(const wxString& path, t_parts& parts,
                       const std::vector<std::string>& content, const t_text_decoding& decoding) {
  const t_rows_left_out rows = take_out_non_linear_rows(parts);
  const bool csv = parts_file_format(path) == k_parts_file_csv;
  t_values_left_out values =
      find_values_left_out(parts, csv ? t_part() : linear_row_read_back(t_part()));
  if (csv) count_extra_csv_fields(path, kPartsCsvSeparator, values);
  values.content.insert(values.content.end(), content.begin(), content.end());
  note_texts_shown_otherwise(decoding, values);
  if (csv) note_quotes_dropped(csv_fields_read_otherwise(path, kPartsCsvSeparator), values);
  return left_out_message(rows, t_rows_left_out(), values, t_values_left_out());
}

// However many values a file holds that could not be read, the box names this many and
// counts the rest, so that it fits on the screen.
const size_t kUnreadableShown = 12;

wxString unreadable_text(const std::vector<t_unreadable_size>& found, bool parts, bool stock) {
  wxString text;
  size_t shown = 0, more = 0;
  for (const t_unreadable_size& size : found) {
    if (!(size.stock ? stock : parts)) continue;
    if (shown == kUnreadableShown) {
      ++more;
      continue;
    }
    ++shown;
    if (!text.empty()) text += wxT("\n");
    // A text of any length fits on one line of the box.
    const std::string value = shortened_text(size.text, 40);
    const std::string line = std::string(txt_invalid_number) + ": " +
                             (size.stock ? txt_stock : txt_pieces_2) + " " + txt_row + " # " +
                             std::to_string(size.row) + ", " + size.field + "=" + value;
    text += wxString::FromUTF8(line.c_str());
  }
  if (more > 0) text += wxString::Format(wxT("\n... and %zu more"), more);
  return text;
}
}  // namespace

wxString take_out_what_the_grid_leaves(const wxString& path, t_parts& parts) {
  if (parts_file_format(path) != k_parts_file_xml)
    return left_out_text(path, parts, {}, text_file_decoding(path.utf8_str().data()));
  t_parts_document_reading reading;
  read_parts_document(path.utf8_str().data(), nullptr, reading);
  return left_out_text(path, parts, reading.content.all(), reading.decoding);
}

t_parts_file_loading load_parts_for_the_grid(const wxString& path, t_parts& parts) {
  t_parts_file_loading loading;
  t_parts read;
  wxString where;
  if (parts_file_format(path) == k_parts_file_xml) {
    // One reading gives the parts and everything the boxes say of the document.
    t_parts_document_reading reading;
    loading.read = read_parts_document(path.utf8_str().data(), &read, reading);
    if (loading.read) {
      loading.left_out = left_out_text(path, read, reading.content.all(), reading.decoding);
      loading.unreadable = unreadable_text(reading.unreadable, true, false);
    }
  } else if (read_parts_file(path, read, &where)) {
    loading.read = true;
    loading.left_out = take_out_what_the_grid_leaves(path, read);
  }
  if (!loading.read) {
    loading.failure = wxString::FromUTF8(txt_error_loading_file) + wxT("\n") + path +
                      (where.empty() ? wxString() : wxT("\n") + where);
    return loading;
  }
  parts.assign(read);
  return loading;
}

void tell_parts_file_loading(const t_parts_file_loading& loading) {
  if (!loading.read) {
    show_message_box(loading.failure, wxT("Error"), wxOK | wxICON_ERROR);
    return;
  }
  if (!loading.left_out.empty())
    show_message_box(loading.left_out, wxT("Info"), wxOK | wxICON_INFORMATION);
  if (!loading.unreadable.empty())
    show_message_box(loading.unreadable, wxT("Info"), wxOK | wxICON_INFORMATION);
}

bool write_parts_file(const wxString& path, t_parts& parts) {
  const wxScopedCharBuffer utf8 = path.utf8_str();
  switch (parts_file_format(path)) {
    case k_parts_file_csv:
      return parts.export_linear_csv(utf8.data(), kPartsCsvSeparator);
    case k_parts_file_xml:
      return parts.save_linear_file(utf8.data());
    case k_parts_file_other:
      break;
  }
  return false;
}

wxString parts_save_path(const wxString& chosen_path) {
  if (parts_file_format(chosen_path) != k_parts_file_other) return chosen_path;
  return chosen_path + wxT(".xml");
}

wxString default_parts_file_name(const char* separator) {
  return wxString::FromUTF8(txt_pieces_2) + wxString::FromUTF8(separator) +
         current_timestamp_text();
}

wxString unreadable_sizes_text(const wxString& path, bool parts, bool stock) {
  std::vector<t_unreadable_size> found;
  if (!find_unreadable_document_sizes(path.utf8_str().data(), found)) return wxString();
  return unreadable_text(found, parts, stock);
}
