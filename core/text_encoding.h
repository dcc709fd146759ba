// The encodings of the text files users give the program: UTF-8, with or without the
// byte-order mark spreadsheets put at its start, or the Windows code page 1252 that
// spreadsheets on Windows write.
#pragma once
#include <string>

// True when bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short.
bool is_utf8(const std::string& bytes);

// Windows-1252 bytes in UTF-8. The five bytes the code page leaves undefined (81, 8D, 8F,
// 90, 9D) become U+FFFD, so the user sees that a character was not readable.
std::string utf8_from_windows_1252(const std::string& bytes);

// The text of a whole file in UTF-8: a UTF-8 byte-order mark at its start is dropped; the
// rest is taken as UTF-8 when all of it is, otherwise as Windows-1252 throughout, so that
// the texts of one file are never read in two encodings.
std::string text_as_utf8(const std::string& bytes);

// Reads the file at path whole and gives its text as text_as_utf8 does. False when the
// file cannot be opened or read.
bool read_text_file_as_utf8(const char* path, std::string& text);
