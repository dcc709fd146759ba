// The line reader that every CSV reader of the program shares, and the check a parts CSV
// passes before Load, so that what counts as a line and a record is decided in one place.
// A quoted field that is never closed is a fault of the file, never an end of it: its
// record says which field it is, and every reader refuses such a file whole.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A CSV line is read into a buffer of this many bytes; a longer line is read in pieces,
// each taken as a line of its own.
constexpr int k_csv_line_capacity = 10000;
// A record whose quoted field holds line breaks goes on over the following lines up to
// this many bytes; a quote left open ends its record there or at the end of the file,
// and the record names it as never closed.
constexpr size_t k_csv_record_capacity = 1 << 20;

// One record of the file, as the readers see it.
struct t_csv_record {
  // Each field ends at the separator or at the line end outside quotes. The end of the
  // file ends the last field of a last line without a line end, as programs that join
  // their lines with line ends write it. A quoted field is delivered without its quotes,
  // doubled quotes read as one.
  std::vector<std::string> fields;
  // The record's text without its line end; it ends before a zero byte.
  std::string text;
  long first_line = 0;  // the line of the file it starts on, counted from 1
  long last_line = 0;   // the line it ends on: a quoted text may hold line breaks
  // A piece of a line longer than k_csv_line_capacity - 1 bytes, its line end included.
  bool cut = false;
  // The line held a zero byte: text and fields end before it, as if the line ended there.
  bool zero_byte = false;
  // The field whose quote is never closed, by its position among the fields, or -1.
  // fields holds the fields before it; it ran to the end of the record (the end of the
  // file, or k_csv_record_capacity), taking every line after its quote.
  int open_quote_field = -1;
  // Where that field starts in text, at its quote.
  size_t open_quote_start = 0;
  // The fields the reader reads otherwise than the line spells them: quoted in part
  // ("\"A\" frame", read as A frame; core/csv_field.h). By position, with the field as
  // the line spells it.
  struct t_spelled_field {
    int field;
    std::string spelled;
  };
  std::vector<t_spelled_field> quoted_in_part;
  // What the readers take: a record with some field that is not empty or blank
  // (core/blank_text.h), however short, so that a line such as "6;2" is a part while
  // empty lines and the rows of separators alone that spreadsheets export are skipped. A
  // record with a quote never closed is taken: it holds at least that quote.
  bool taken = false;
};

// Reads the records of a delimited text file. A line ends at a line feed, a carriage
// return and a line feed, or a carriage return alone (as spreadsheets on older Macs
// write), but not inside a quoted field: a line that ends inside one takes the following
// lines into its record, their line ends kept as they are in the text. Every record is
// given without the line end that closes it, so a file with Windows or Mac line ends
// reads as the same file with line feeds. Every line (or piece of a long line) is a
// record; next_record skips those that are not taken. A reader that fills a list checks
// open_quote_found after count_records and refuses the file when it is set, so a stray
// quote never drops the rest of a file unseen.
// The file is read as text_as_utf8 (core/text_encoding.h) gives it, so every field is
// UTF-8 whatever encoding the file is in.
class t_csv_line_reader {
 public:
  t_csv_line_reader(const char* path, char separator);
  t_csv_line_reader(const t_csv_line_reader&) = delete;
  t_csv_line_reader& operator=(const t_csv_line_reader&) = delete;

  bool is_open() const { return m_open; }
  // Counts the records next_record gives from the start of the file and rewinds.
  int count_records();
  // Whether some record read so far has a quote never closed; count_records reads them
  // all.
  bool open_quote_found() const { return m_open_quote_found; }
  // The fields of the next record the readers take. False at the end of the file.
  bool next_record(std::vector<std::string>& fields);
  // The next record, taken or not, with where it stands in the file. False at the end.
  bool next_line(t_csv_record& record);

 private:
  bool next_piece(std::string& piece, size_t& line_end);
  bool m_open = false;
  bool m_open_quote_found = false;
  char m_separator;
  std::string m_text;
  size_t m_position = 0;
  long m_line = 1;
  t_csv_record m_record;
  char m_field[k_csv_line_capacity];
};
