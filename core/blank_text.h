// What counts as blank in the texts the program reads from files: the space, the tab and
// the line-end and page characters that editors and spreadsheets leave around a value.
// One rule for every reader and check, so that a field one of them skips as empty is
// never read as a value by another.
#pragma once
#include <string>

bool is_blank_char(char c);

// True when text holds nothing but blanks (or nothing at all).
bool is_blank_text(const std::string& text);
bool is_blank_text(const char* text);

// The text without the blanks at its start and end.
std::string without_blanks(const std::string& text);
