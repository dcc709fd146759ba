#include "data/csv_line_reader.h"

#include <climits>
#include <cstdint>

#include "core/csv_field.h"

t_csv_line_reader::t_csv_line_reader(const char* path, char separator) : m_separator(separator) {
  m_line[0] = '\0';
  if (path) m_file = fopen(path, "rb");
}

t_csv_line_reader::~t_csv_line_reader() {
  if (m_file) fclose(m_file);
}

bool t_csv_line_reader::next_line() {
  while (fgets(m_line, sizeof m_line, m_file)) {
    m_record = m_line;
    while (!m_record.empty() && m_record.back() == '\n' &&
           m_record.size() < k_csv_record_capacity &&
           csv_quote_open(m_record.c_str(), m_separator) && fgets(m_line, sizeof m_line, m_file))
      m_record += m_line;
    if (m_record.size() > k_csv_skipped_record_bytes) return true;
  }
  return false;
}

int t_csv_line_reader::count_records() {
  if (!m_file) return 0;
  rewind(m_file);
  int records = 0;
  while (next_line())
    if (records < INT32_MAX) ++records;
  rewind(m_file);
  return records;
}

bool t_csv_line_reader::next_record(std::vector<std::string>& fields) {
  fields.clear();
  if (!m_file || !next_line()) return false;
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
