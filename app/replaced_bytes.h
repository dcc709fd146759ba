// A file read with U+FFFD in place of bytes that hold no character in its encoding
// (core/text_encoding.h): the window shows U+FFFD there, and a save from it would write
// U+FFFD over the bytes the file held. Such a file is named in the box that tells what the
// window leaves out, so it does not become the current file and no Save writes over it.
#pragma once
#include <wx/string.h>

struct t_values_left_out;

// How a file is read: the parts CSV reader or the XML document loader.
enum class t_file_reading { csv_text, xml_document };

// Adds the note to values' content when the file at path, read the way given, gets U+FFFD
// in place of bytes; leaves values as they are otherwise.
void note_replaced_bytes(const wxString& path, t_file_reading reading, t_values_left_out& values);
// Adds the note to values' content, for a reading that counted the replacements itself.
void note_replaced_bytes(t_values_left_out& values);
