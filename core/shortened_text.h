// A text of any length cut to fit one line of a message: at most a number of bytes, cut
// after a whole UTF-8 character, with "..." where it was cut.
#pragma once
#include <cstddef>
#include <string>

std::string shortened_text(const std::string& text, size_t bytes);
