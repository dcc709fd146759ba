#include "app/parts_csv_check.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/csv_field.h"
#include "core/text_encoding.h"
#include "data/csv_line_reader.h"
#include "data/parts_files.h"
#include "dialogs/size_input.h"
#include "texts/ui_texts.h"

namespace {
// The reader takes a line in pieces of at most this many bytes, its line feed included.
const size_t kLongestLine = k_csv_line_capacity - 1;
// Lines of this many bytes or fewer, line feed included, are skipped by the reader.
const size_t kShortestLine = k_csv_skipped_record_bytes;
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

// The fields the reader delivers from a record: the text before each separator, and the
// text after the last one when the record ended with a line feed; quoted fields without
// their quotes.
std::vector<std::string> split_fields(const std::string& line, bool had_line_feed, char separator) {
  std::vector<std::string> fields;
  const std::string record = had_line_feed ? line + "\n" : line;
  std::vector<char> field(record.size() + 1);
  size_t position = 0;
  size_t scanned = 0;
  while (position <= record.size() && next_quoted_csv_field(record.c_str() + position, separator,
                                                            field.data(), field.size(), scanned)) {
    fields.emplace_back(field.data());
    position += scanned + 1;
  }
  return fields;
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
  // The text the reader takes: without a byte-order mark, and in UTF-8 whatever the
  // file's encoding, so the fields checked are the fields loaded.
  std::string text;
  if (!read_text_file_as_utf8(path.fn_str().data(), text)) return true;
  std::istringstream file(text);
  std::string line;
  long number = 0;
  while (std::getline(file, line)) {
    number++;
    bool had_line_feed = !file.eof();
    const size_t bytes = line.size() + (had_line_feed ? 1 : 0);
    if (bytes > kLongestLine) {
      where = line_place(number) + wxT(": ") + shown_text(line);
      return false;
    }
    // A quoted text may hold line feeds: its record goes on over the next lines.
    const long first_line = number;
    std::string more;
    while (had_line_feed && csv_quote_open((line + "\n").c_str(), separator) &&
           std::getline(file, more)) {
      number++;
      had_line_feed = !file.eof();
      if (more.size() + (had_line_feed ? 1 : 0) > kLongestLine) {
        where = line_place(number) + wxT(": ") + shown_text(more);
        return false;
      }
      line += "\n" + more;
    }
    // The reader drops the carriage return of a Windows line end.
    if (had_line_feed && !line.empty() && line.back() == '\r' &&
        !csv_quote_open((line + "\n").c_str(), separator))
      line.pop_back();
    if (line.size() + (had_line_feed ? 1 : 0) <= kShortestLine) continue;
    if (line.find('\0') != std::string::npos) {
      where = line_place(first_line) + wxT(": ") + shown_text(line);
      return false;
    }
    const std::vector<std::string> fields = split_fields(line, had_line_feed, separator);
    const int bad = bad_field(fields);
    if (bad >= 0) {
      const std::string text = bad < static_cast<int>(fields.size()) ? fields[bad] : std::string();
      where = line_place(first_line) + wxT(", ") + field_name(bad) + wxT(": ") + shown_text(text);
      return false;
    }
  }
  return true;
}
