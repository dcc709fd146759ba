// The line reader that the parts and stock CSV importers share.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A CSV line is read into a buffer of this many bytes; a longer line is read in pieces,
// each taken as a line of its own.
constexpr int k_csv_line_capacity = 10000;
// A record of this many bytes or fewer, line feed included, is skipped.
constexpr size_t k_csv_skipped_record_bytes = 4;
// A record whose quoted field holds line feeds goes on over the following lines up to
// this many bytes; a quote left open ends its record there or at the end of the file.
constexpr size_t k_csv_record_capacity = 1 << 20;

// Reads the records of a delimited text file: every line (or piece of a long line)
// longer than k_csv_skipped_record_bytes is one record; shorter ones are skipped.
// A line that ends inside a quoted field takes the following lines into its record.
// The file is read as text_as_utf8 (core/text_encoding.h) gives it: a byte-order mark is
// skipped and a file that is not UTF-8 is read as Windows-1252, so every field is UTF-8.
// A carriage return before the line feed that ends a record is dropped, so a file with
// Windows line ends reads as the same file with line feeds alone.
class t_csv_line_reader {
 public:
  t_csv_line_reader(const char* path, char separator);
  t_csv_line_reader(const t_csv_line_reader&) = delete;
  t_csv_line_reader& operator=(const t_csv_line_reader&) = delete;

  bool is_open() const { return m_open; }
  // Counts the records from the start of the file and rewinds.
  int count_records();
  // The fields of the next record: each field ends at the separator or a line feed
  // outside quotes; a field that reaches the end of the text without one is not
  // delivered. A quoted field is delivered without its quotes, doubled quotes read as
  // one. False at the end of the file.
  bool next_record(std::vector<std::string>& fields);

 private:
  bool next_piece(std::string& piece);
  bool next_line();
  bool m_open = false;
  char m_separator;
  std::string m_text;
  size_t m_position = 0;
  std::string m_record;
  char m_field[k_csv_line_capacity];
};
