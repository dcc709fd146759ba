#include "data/csv_line_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/blank_text.h"
#include "core/csv_field.h"
#include "core/text_encoding.h"

t_csv_line_reader::t_csv_line_reader(const char* path, char separator) : m_separator(separator) {
  m_field[0] = '\0';
  m_open = read_text_file_as_utf8(path, m_text);
}

// The next line of the text with its line end, or its next k_csv_line_capacity - 1 bytes
// when it is longer, as a line buffer filled by fgets would hold it. line_end is the
// length of the line end the piece closes with: 2 for a carriage return and a line feed,
// 1 for either alone, 0 for a piece of a longer line and for a last line without one.
bool t_csv_line_reader::next_piece(std::string& piece, size_t& line_end) {
  line_end = 0;
  if (m_position >= m_text.size()) return false;
  const size_t first = m_position;
  const size_t last = first + std::min(m_text.size() - first, size_t{k_csv_line_capacity - 1});
  size_t end = last;
  for (size_t i = first; i < last; ++i) {
    if (m_text[i] != '\n' && m_text[i] != '\r') continue;
    line_end = m_text[i] == '\r' && i + 1 < m_text.size() && m_text[i + 1] == '\n' ? 2 : 1;
    end = i + line_end;
    break;
  }
  piece.assign(m_text, first, end - first);
  m_position = end;
  if (line_end > 0) ++m_line;
  return true;
}

bool t_csv_line_reader::next_line(t_csv_record& record) {
  if (!m_open) return false;
  std::string piece;
  record.first_line = m_line;
  size_t ending = 0;
  if (!next_piece(record.text, ending)) return false;
  size_t more_ending = 0;
  // Each line taken in is read once: a record open up to the capacity must not cost a
  // reading of all its lines per line.
  bool open = csv_quote_open(record.text.c_str(), m_separator);
  while (ending > 0 && record.text.size() < k_csv_record_capacity && open &&
         next_piece(piece, more_ending)) {
    record.text += piece;
    ending = more_ending;
    open = csv_quote_still_open(piece.c_str(), m_separator);
  }
  record.cut = ending == 0 && m_position < m_text.size();
  record.last_line = ending > 0 ? m_line - 1 : m_line;
  record.text.resize(record.text.size() - ending);

  const size_t zero = record.text.find('\0');
  record.zero_byte = zero != std::string::npos;
  if (record.zero_byte) record.text.resize(zero);
  // The fields are split as though every line ended with a line end, the last line of
  // the file too: that closes the last field. A piece of a longer line goes on in the
  // next piece, so its last field is not closed.
  const bool closed = !record.cut || record.zero_byte;
  const std::string line = closed ? record.text + "\n" : record.text;
  record.fields.clear();
  record.quoted_in_part.clear();
  size_t position = 0;
  size_t scanned = 0;
  while (position <= line.size() && next_quoted_csv_field(line.c_str() + position, m_separator,
                                                          m_field, sizeof m_field, scanned)) {
    if (csv_field_quoted_in_part(line.c_str() + position, m_separator))
      record.quoted_in_part.push_back(
          {static_cast<int>(record.fields.size()), line.substr(position, scanned)});
    record.fields.emplace_back(m_field);
    position += scanned + 1;
  }
  // The field the walk stopped at is not delivered; in a closed record that happens only
  // to a quote never closed, in a piece of a long line also to its last field, which the
  // next piece goes on with.
  const bool open_quote =
      position < line.size() && csv_quote_open(line.c_str() + position, m_separator);
  record.open_quote_field = open_quote ? static_cast<int>(record.fields.size()) : -1;
  record.open_quote_start = open_quote ? position : 0;
  if (open_quote) m_open_quote_found = true;
  // A piece of a long line may close no field at all: its text decides.
  const auto blank = [](const std::string& field) { return is_blank_text(field); };
  record.taken = open_quote || (record.fields.empty() ? !is_blank_text(record.text)
                                                      : !std::all_of(record.fields.begin(),
                                                                     record.fields.end(), blank));
  return true;
}

int t_csv_line_reader::count_records() {
  if (!m_open) return 0;
  m_position = 0;
  m_line = 1;
  int records = 0;
  while (next_line(m_record))
    if (m_record.taken && records < INT32_MAX) ++records;
  m_position = 0;
  m_line = 1;
  return records;
}

bool t_csv_line_reader::next_record(std::vector<std::string>& fields) {
  fields.clear();
  while (next_line(m_record)) {
    if (!m_record.taken) continue;
    fields.swap(m_record.fields);
    return true;
  }
  return false;
}
