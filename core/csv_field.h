// The field reader of the CSV importers. A quoted field that is never closed is never
// delivered: csv_quote_open tells it apart from a last field cut short, so that the
// record readers can refuse it instead of losing it and what follows it.
#pragma once
#include <cstddef>
#include <string>

// Reads the field at the start of text up to the separator, a line feed or the end of
// the text. At the end of the text the field is not delivered: returns false, length is
// the number of characters scanned and field is not written. Otherwise copies the field
// into field (NUL-terminated, cut to capacity - 1 characters so the buffer is never
// overrun), sets length to the number of characters scanned and returns true; the caller
// advances by length + 1, past the separator or line feed.
bool next_csv_field(const char* text, char separator, char* field, size_t capacity, size_t& length);

// The same for a field buffer that is an array: its capacity is taken from its type, so
// a caller cannot hand over a buffer without its size.
template <size_t capacity, typename t_length>
bool next_csv_field(const char* text, char separator, char (&field)[capacity], t_length& length) {
  size_t scanned = 0;
  const bool found = next_csv_field(text, separator, field, capacity, scanned);
  length = static_cast<t_length>(scanned);
  return found;
}

// A text field as the CSV writers write it: in double quotes, with each quote doubled,
// when it holds the separator, a quote, a line feed or a carriage return, since such a
// field would otherwise shift the fields after it; otherwise the text as it is.
std::string csv_text_field(const char* text, char separator);

// True when text ends inside a quoted field, so that its record goes on past the line
// feed that ends text. From the start of a field that next_quoted_csv_field did not
// deliver: true when its quote is never closed.
bool csv_quote_open(const char* text, char separator);
// The same for text that starts inside a quoted field, as the line after one that ended
// inside it does: whether the record is still open at its end, without reading again the
// lines before it.
bool csv_quote_still_open(const char* text, char separator);

// Like next_csv_field, for a field that may be quoted: a field that starts with a double
// quote runs to the closing quote, separators and line feeds within it included, with
// each doubled quote read as one; text after the closing quote up to the separator is
// kept as it is. Field receives the field's text, length the number of characters
// scanned. A quote never closed runs to the end of the text: false, as for any field the
// text ends in, the field not written.
bool next_quoted_csv_field(const char* text, char separator, char* field, size_t capacity,
                           size_t& length);

// True when the field at the start of text starts with a double quote that closes before
// the field ends, with more than blanks after it before the separator ("\"A\" frame"):
// next_quoted_csv_field reads it as spreadsheets do, without the quotes (A frame), so the
// text read is not the text the file spells, and no writer gives that spelling back. A
// field quoted whole, blanks after its closing quote aside, and a field that does not
// start with a quote are read as they are written.
bool csv_field_quoted_in_part(const char* text, char separator);
