#include "data/csv_line_reader.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "core/csv_field.h"
#include "core/text_encoding.h"

t_csv_line_reader::t_csv_line_reader(const char* path, char separator) : m_separator(separator) {
  m_field[0] = '\0';
  m_open = read_text_file_as_utf8(path, m_text);
}

// The next line of the text, or its next k_csv_line_capacity - 1 bytes when it is longer,
// up to a zero byte, as a line buffer filled by fgets would hold it.
bool t_csv_line_reader::next_piece(std::string& piece) {
  if (m_position >= m_text.size()) return false;
  const size_t longest = k_csv_line_capacity - 1;
  const auto first = m_text.begin() + static_cast<std::ptrdiff_t>(m_position);
  const auto last =
      first + static_cast<std::ptrdiff_t>(std::min(m_text.size() - m_position, longest));
  const auto line_feed = std::find(first, last, '\n');
  const auto end = line_feed == last ? last : line_feed + 1;
  piece.assign(first, std::find(first, end, '\0'));
  m_position += static_cast<size_t>(end - first);
  return true;
}

bool t_csv_line_reader::next_line() {
  std::string piece;
  while (next_piece(m_record)) {
    while (!m_record.empty() && m_record.back() == '\n' &&
           m_record.size() < k_csv_record_capacity &&
           csv_quote_open(m_record.c_str(), m_separator) && next_piece(piece))
      m_record += piece;
    const size_t size = m_record.size();
    if (size >= 2 && m_record[size - 2] == '\r' && m_record[size - 1] == '\n' &&
        !csv_quote_open(m_record.c_str(), m_separator))
      m_record.erase(size - 2, 1);
    if (m_record.size() > k_csv_skipped_record_bytes) return true;
  }
  return false;
}

int t_csv_line_reader::count_records() {
  if (!m_open) return 0;
  m_position = 0;
  int records = 0;
  while (next_line())
    if (records < INT32_MAX) ++records;
  m_position = 0;
  return records;
}

bool t_csv_line_reader::next_record(std::vector<std::string>& fields) {
  fields.clear();
  if (!m_open || !next_line()) return false;
  const size_t line_length = m_record.size();
  size_t position = 0;
  size_t scanned = 0;
  while (position <= line_length && next_quoted_csv_field(m_record.c_str() + position, m_separator,
                                                          m_field, sizeof m_field, scanned)) {
    fields.emplace_back(m_field);
    position += scanned + 1;
  }
  return true;
}
