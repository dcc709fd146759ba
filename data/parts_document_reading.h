// A parts document read once for the window: its parts, what of it a save from the parts
// alone would not give back, and the numbers its rows hold that a load reads as other
// values. One reading serves all three, so a big document costs one parse.
#pragma once
#include <cstddef>
#include <vector>

#include "core/text_encoding.h"
#include "data/document_content.h"
#include "data/unreadable_sizes.h"

class t_parts;

struct t_parts_document_reading {
  t_document_content_left_out content;        // beside the parts' values (whole_file)
  t_text_decoding decoding;                   // texts shown otherwise than the bytes spell them
  std::vector<t_unreadable_size> unreadable;  // of the parts section
};

// Reads the document at path as t_parts::load_file does, into parts when given, and fills
// reading. False, parts and reading unchanged, when the file does not parse or holds no
// data > parts.
bool read_parts_document(const char* path, t_parts* parts, t_parts_document_reading& reading);
