// The pieces of text both fraction kinds read: blanks around the terms and the whole
// integers they are made of.
#pragma once
#include <cstdint>
#include <string>

bool is_fraction_blank(char c);

// The text without the blanks before and after it; empty for a text of blanks only.
std::string without_surrounding_blanks(const char* text);

// A signed decimal integer that fills the whole text (leading blanks allowed).
bool parse_whole_integer(const std::string& text, int64_t& value);
