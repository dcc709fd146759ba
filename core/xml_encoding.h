// The bytes of an XML document a user gives the program (parts, project, stock and
// settings files), turned into UTF-8 before the parser sees them, so that texts written in
// an 8-bit code page reach the program whole instead of as bytes that are no UTF-8.
#pragma once
#include <cstddef>
#include <string>

#include "core/text_encoding.h"

// The document in UTF-8, by the first rule that applies:
//   a byte-order mark (UTF-8, UTF-16 or UTF-32), or a document that starts with "<" in
//   UTF-16 or UTF-32, gives the encoding, whatever the declaration says;
//   a declared windows-1252, iso-8859-1, latin1 or us-ascii is read as Windows-1252 (as web
//   browsers read them: the code page is Latin-1 with letters where Latin-1 has control
//   characters), a declared iso-8859-15 or latin9 as ISO-8859-15 (names in any case);
//   a declared UTF-8, a declaration without an encoding, or none at all, is read as
//   utf8_from_utf8_or_windows_1252 (core/text_encoding.h) reads a text file, so that an
//   editor's save in the Windows code page loses no letter; so is a declared UTF-16 or
//   UTF-32 on a document whose bytes are 8-bit, as some programs write it.
// False when the document declares an encoding the program cannot read and holds bytes
// outside ASCII, which would be read as other letters than were written; text is then
// untouched. A document of ASCII alone reads the same in every such encoding and is taken.
// When decoding is given and the document is read, it tells what the reading shows
// otherwise than the bytes spell it (core/text_encoding.h).
bool xml_text_as_utf8(const std::string& bytes, std::string& text,
                      t_text_decoding* decoding = nullptr);

// What the document at path, read as load_xml_file (core/xml_values.h) reads it, shows
// otherwise than it is written. Nothing when it cannot be read or is in an encoding the
// program cannot read: nothing of it is shown then.
t_text_decoding xml_file_decoding(const char* path);
