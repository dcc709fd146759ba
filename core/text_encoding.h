// The encodings of the text files users give the program: UTF-8, with or without the
// byte-order mark spreadsheets put at its start and with the odd byte an editor left that
// is not UTF-8; UTF-16 with its byte-order mark, as spreadsheets write "Unicode" files;
// and the 8-bit code pages that spreadsheets and editors on Windows write.
//
// Bytes that hold no character in the encoding they are read in become U+FFFD. Such a
// text must not be written back over its file, since the bytes would be lost, so each
// reader that can put one in takes an optional replacements: when given, it is set to the
// number of U+FFFD put in place of bytes. A U+FFFD the bytes hold well-formed (EF BF BD in
// UTF-8) is a character like any other and is not counted.
//
// A file whose encoding is guessed can hold two: UTF-8 letters beside bytes that an editor
// in the Windows code page added. One of the two is then shown otherwise than it was
// typed, whichever encoding the file is read in, so the readers that guess tell that too.
#pragma once
#include <cstddef>
#include <string>

// What a reading shows otherwise than the file's bytes spell it. A text with any of it
// must not be written back over its file.
struct t_text_decoding {
  // U+FFFD put in place of bytes that hold no character in the encoding read.
  size_t replaced = 0;
  // Well-formed UTF-8 characters of two to four bytes read as letters of the code page,
  // each shown as two to four of them ("Ã¼" for "ü"), because the file also holds bytes
  // that are not UTF-8 and was read as Windows-1252 whole.
  size_t utf8_read_as_code_page = 0;

  bool shown_otherwise() const { return replaced > 0 || utf8_read_as_code_page > 0; }
};

// True when bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short.
bool is_utf8(const std::string& bytes);

// What the choice between UTF-8 and the code page rests on: the well-formed characters of
// two to four bytes, and the ill-formed sequences (each the longest start of a well-formed
// sequence, or a single byte), each of which would be shown as one U+FFFD.
struct t_utf8_tally {
  size_t multi_byte = 0;
  size_t ill_formed = 0;
};
t_utf8_tally tally_utf8(const std::string& bytes);

// True when bytes are read as UTF-8: they are well-formed UTF-8, or they hold more
// well-formed multi-byte characters than ill-formed sequences (a UTF-8 file with a few
// stray bytes). Text in the code page practically never holds a well-formed multi-byte
// character, since its accented letters stand alone between plain ones.
bool reads_as_utf8(const std::string& bytes);

// UTF-8 bytes with each ill-formed sequence replaced by U+FFFD, so the user sees where the
// file held a byte that was not a character.
std::string utf8_with_replacements(const std::string& bytes, size_t* replacements = nullptr);

// Windows-1252 bytes in UTF-8. The five bytes the code page leaves undefined (81, 8D, 8F,
// 90, 9D) become U+FFFD, so the user sees that a character was not readable.
std::string utf8_from_windows_1252(const std::string& bytes, size_t* replacements = nullptr);

// ISO-8859-15 (Latin-9) bytes in UTF-8: Latin-1 with the euro sign and seven letters in
// place of eight of its signs. Every byte is a character there, so none is replaced.
std::string utf8_from_iso_8859_15(const std::string& bytes);

// UTF-16 code units (after the byte-order mark) in UTF-8. A surrogate pair becomes its one
// character; a surrogate without its partner, and an odd last byte, become U+FFFD.
std::string utf8_from_utf16(const std::string& bytes, bool big_endian,
                            size_t* replacements = nullptr);

// UTF-32 code units in UTF-8; a unit that is no character, and bytes left over at the end,
// become U+FFFD.
std::string utf8_from_utf32(const std::string& bytes, bool big_endian,
                            size_t* replacements = nullptr);

// Bytes without a UTF-16 byte-order mark in UTF-8: as UTF-8 (stray bytes shown as U+FFFD)
// when reads_as_utf8, otherwise as Windows-1252 throughout, so that the texts of one file
// are never read in two encodings. decoding, when given, tells what is shown otherwise.
std::string utf8_from_utf8_or_windows_1252(const std::string& bytes,
                                           t_text_decoding* decoding = nullptr);

// The text of a whole file in UTF-8: a UTF-16 byte-order mark (little or big endian) at
// its start makes the rest UTF-16; a UTF-8 byte-order mark is dropped; the rest is read as
// utf8_from_utf8_or_windows_1252 gives it.
std::string text_as_utf8(const std::string& bytes, t_text_decoding* decoding = nullptr);

// Reads the file at path whole. False when the file cannot be opened or read, or is too
// large to hold.
bool read_whole_file(const char* path, std::string& bytes);

// Reads the file at path whole and gives its text as text_as_utf8 does. False when the
// file cannot be opened or read; text and decoding are then untouched.
bool read_text_file_as_utf8(const char* path, std::string& text,
                            t_text_decoding* decoding = nullptr);

// What the file at path, read as read_text_file_as_utf8 reads a CSV or other text file,
// shows otherwise than it is written. Nothing when it cannot be read: nothing of it is
// shown.
t_text_decoding text_file_decoding(const char* path);
