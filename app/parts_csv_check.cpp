#include "app/parts_csv_check.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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
};

const t_field_positions& positions() {
  static const t_field_positions found;
  return found;
}

wxString ui_text(const char* text) { return wxString::FromUTF8(text); }

std::string trimmed(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                     text[end - 1] == '\v' || text[end - 1] == '\f'))
    --end;
  return text.substr(0, end);
}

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
  return wxString();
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
  auto field = [&](int position) { return trimmed(fields[position]); };
  if (!given(at.length) || !is_size(field(at.length), true)) return at.length;
  if (!given(at.quantity) || !is_quantity(field(at.quantity))) return at.quantity;
  if (given(at.width) && !field(at.width).empty() && !is_size(field(at.width), false))
    return at.width;
  for (int angle : {at.angle_1, at.angle_2})
    if (given(angle) && !is_angle(field(angle))) return angle;
  return -1;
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
