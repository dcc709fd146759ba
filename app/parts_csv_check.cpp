#include "app/parts_csv_check.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/blank_text.h"
#include "data/csv_line_reader.h"
#include "data/parts_files.h"
#include "dialogs/size_input.h"
#include "texts/ui_texts.h"

namespace {
const size_t kShownFieldText = 40;

// The positions of the checked fields in the layout the parts are loaded by.
struct t_field_positions {
  int length = csv_column_index(k_linear_part_columns, &t_part::length);
  int quantity = csv_column_index(k_linear_part_columns, &t_part::quantity);
  int width = csv_column_index(k_linear_part_columns, &t_part::width);
  int angle_1 = csv_column_index(k_linear_part_columns, &t_part::angle_1);
  int angle_2 = csv_column_index(k_linear_part_columns, &t_part::angle_2);
  int material = csv_column_index(k_linear_part_columns, &t_part::material);
  int label = csv_column_index(k_linear_part_columns, &t_part::label);
  int customer = csv_column_index(k_linear_part_columns, &t_part::customer);
};

const t_field_positions& positions() {
  static const t_field_positions found;
  return found;
}

wxString ui_text(const char* text) { return wxString::FromUTF8(text); }

// A size is checked as the reader reads it, blanks and all: the size reader trims its
// own blanks, and a blank it does not trim makes the field unreadable for both.
bool is_size(const std::string& text, bool above_zero) {
  const wxString typed = wxString::FromUTF8(text.c_str());
  // Sizes are written as whole numbers, decimals or mixed fractions, never with exponents.
  if (typed.find_first_of(wxT("eE")) != wxString::npos) return false;
  t_fraction value;
  wxString shown;
  const int rounding_index = 4;
  return (above_zero ? parse_length_input(typed, rounding_index, value, shown)
                     : parse_non_negative_input(typed, rounding_index, value, shown)) ==
         k_size_input_accepted;
}

bool is_quantity(const std::string& text) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const long long value = std::atoll(text.c_str());
  return value > 0 && value <= INT_MAX;
}

bool is_angle(const std::string& text) {
  if (text.empty()) return true;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && errno == 0 && std::isfinite(value);
}

wxString field_name(int field) {
  const t_field_positions& at = positions();
  if (field == at.length) return ui_text(txt_length);
  if (field == at.quantity) return ui_text(txt_quantity);
  if (field == at.width) return ui_text(txt_width);
  if (field == at.angle_1 || field == at.angle_2) return ui_text(txt_angle);
  if (field == at.material) return ui_text(txt_material);
  if (field == at.label) return ui_text(txt_label);
  if (field == at.customer) return ui_text(txt_customer);
  // A field past the layout has no name: the user finds it by counting.
  return wxString::Format(wxT("column %d"), field + 1);
}

wxString shown_text(const std::string& text) {
  // Cut after a whole character, never inside one, so the part shown stays UTF-8.
  size_t cut = std::min(text.size(), kShownFieldText);
  while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
  const std::string part = text.substr(0, cut);
  wxString shown = wxString::FromUTF8(part.c_str());
  if (shown.empty() && !part.empty()) shown = wxString::From8BitData(part.c_str());
  if (cut < text.size()) shown += wxT("...");
  return shown;
}

wxString line_place(long line) { return ui_text(txt_row) + wxString::Format(wxT(" %ld"), line); }

// The first field of a line the grid would refuse, or -1. The length and the quantity
// must be there; the width and the angles are checked where given.
int bad_field(const std::vector<std::string>& fields) {
  const t_field_positions& at = positions();
  // A field the layout has no column for (position -1) is never given.
  auto given = [&](int position) {
    return position >= 0 && position < static_cast<int>(fields.size());
  };
  // The quantity and angle readers skip the blanks before a number and stop at those
  // after it, so these fields are checked without them.
  auto number = [&](int position) { return without_blanks(fields[position]); };
  if (!given(at.length) || !is_size(fields[at.length], true)) return at.length;
  if (!given(at.quantity) || !is_quantity(number(at.quantity))) return at.quantity;
  if (given(at.width) && !is_blank_text(fields[at.width]) && !is_size(fields[at.width], false))
    return at.width;
  for (int angle : {at.angle_1, at.angle_2})
    if (given(angle) && !is_angle(number(angle))) return angle;
  return -1;
}

// The field whose quote is never closed as it stands on its line, quote included, where
// the user finds it; the following lines it took in are not its text.
std::string open_quote_text(const t_csv_record& record) {
  const std::string from_quote = record.text.substr(record.open_quote_start);
  return from_quote.substr(0, from_quote.find_first_of("\r\n"));
}
}  // namespace

bool check_parts_csv(const wxString& path, char separator, wxString& where) {
  // The reader's own lines and fields, so the fields checked are the fields loaded.
  t_csv_line_reader reader(path.fn_str().data(), separator);
  if (!reader.is_open()) return true;
  t_csv_record record;
  while (reader.next_line(record)) {
    if (record.cut || record.zero_byte) {
      const long line = record.cut ? record.last_line : record.first_line;
      where = line_place(line) + wxT(": ") + shown_text(record.text);
      return false;
    }
    if (!record.taken) continue;
    if (record.open_quote_field >= 0) {
      where = line_place(record.first_line) + wxT(", ") + field_name(record.open_quote_field) +
              wxT(": ") + shown_text(open_quote_text(record)) + wxT(" (the quote is never closed)");
      return false;
    }
    const int bad = bad_field(record.fields);
    if (bad >= 0) {
      const std::string text =
          bad < static_cast<int>(record.fields.size()) ? record.fields[bad] : std::string();
      where = line_place(record.first_line) + wxT(", ") + field_name(bad) + wxT(": ") +
              shown_text(text);
      return false;
    }
  }
  return true;
}

std::vector<wxString> csv_fields_read_otherwise(const wxString& path, char separator) {
  std::vector<wxString> found;
  t_csv_line_reader reader(path.fn_str().data(), separator);
  if (!reader.is_open()) return found;
  t_csv_record record;
  while (reader.next_line(record)) {
    if (!record.taken) continue;
    for (const t_csv_record::t_spelled_field& field : record.quoted_in_part)
      found.push_back(line_place(record.first_line) + wxT(", ") + field_name(field.field) +
                      wxT(": ") + shown_text(field.spelled));
  }
  return found;
}
