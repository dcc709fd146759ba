/*
 * Turns the bytes of an XML document into UTF-8. A byte-order mark or a wide "<" at the start is
 * tried first, then the encoding named in the XML declaration, and only after that the text-file
 * guess between UTF-8 and Windows-1252. declared_encoding pulls the name out of the declaration
 * and looks it up in kEncodingNames. xml_file_decoding reads a regular file with read_whole_file
 * and returns only the decoding report.
 */
#include "core/xml_encoding.h"

#include <cstring>
#include <new>
#include <sys/stat.h>

#include "core/text_encoding.h"

namespace {

// A declared wide encoding reaches the declaration check only when no mark and no wide "<" came
// first, so the bytes are 8-bit and are read like an undeclared document.
enum class t_declared { none, utf8, wide, windows_1252, iso_8859_15, unknown };

struct t_encoding_name {
  const char* name;
  t_declared encoding;
};

// Names compared without regard to case.
const t_encoding_name kEncodingNames[] = {
    {"utf-8", t_declared::utf8},
    {"utf8", t_declared::utf8},
    {"utf-16", t_declared::wide},
    {"utf-16le", t_declared::wide},
    {"utf-16be", t_declared::wide},
    {"utf-32", t_declared::wide},
    {"ucs-2", t_declared::wide},
    {"windows-1252", t_declared::windows_1252},
    {"cp1252", t_declared::windows_1252},
    {"x-cp1252", t_declared::windows_1252},
    {"iso-8859-1", t_declared::windows_1252},
    {"iso_8859-1", t_declared::windows_1252},
    {"iso8859-1", t_declared::windows_1252},
    {"latin1", t_declared::windows_1252},
    {"latin-1", t_declared::windows_1252},
    {"l1", t_declared::windows_1252},
    {"us-ascii", t_declared::windows_1252},
    {"ascii", t_declared::windows_1252},
    {"iso-8859-15", t_declared::iso_8859_15},
    {"iso_8859-15", t_declared::iso_8859_15},
    {"iso8859-15", t_declared::iso_8859_15},
    {"latin9", t_declared::iso_8859_15},
    {"latin-9", t_declared::iso_8859_15},
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the declared name is lowered, so every entry in kEncodingNames must be written in lower
// case.
bool same_name(const std::string& declared, const char* name) {
  if (declared.size() != std::strlen(name)) return false;
  for (size_t i = 0; i < declared.size(); ++i)
    if (lower(declared[i]) != name[i]) return false;
  return true;
}

// The encoding named in the declaration the document starts with.
t_declared declared_encoding(const std::string& bytes) {
  // The declaration must begin with "<?xml" followed by a blank. Without a closing "?>", end is
  // npos and the rest of the document is searched.
  if (bytes.compare(0, 5, "<?xml") != 0 || bytes.size() < 6 || !is_blank(bytes[5]))
    return t_declared::none;
  const size_t end = bytes.find("?>");
  const std::string declaration = bytes.substr(0, end);
  size_t at = declaration.find("encoding");
  // Only the first "encoding" is looked at, and it must follow a blank. It can never sit at index
  // 0, because the bytes start with "<?xml".
  if (at == std::string::npos || !is_blank(declaration[at - 1])) return t_declared::none;
  at += std::strlen("encoding");
  while (at < declaration.size() && is_blank(declaration[at])) ++at;
  if (at >= declaration.size() || declaration[at] != '=') return t_declared::none;
  ++at;
  while (at < declaration.size() && is_blank(declaration[at])) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
    return t_declared::none;
  // The value ends at the next quote of the same kind that opened it, so an attribute quoted with
  // ' may contain ".
  const size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string::npos) return t_declared::none;
  const std::string name = declaration.substr(at + 1, close - at - 1);
  for (const t_encoding_name& known : kEncodingNames)
    if (same_name(name, known.name)) return known.encoding;
  return t_declared::unknown;
}

bool is_ascii(const std::string& bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool starts_with(const std::string& bytes, const char* start, size_t length) {
  return bytes.compare(0, length, start, length) == 0;
}

}  // namespace

bool xml_text_as_utf8(const std::string& bytes, std::string& text, t_text_decoding* decoding) {
  t_text_decoding found;
  // An alias of found.replaced, so the decoders that count only replacements write straight into
  // found.
  size_t& replaced = found.replaced;
  // The byte-order marks and the first character "<" in the wide encodings, longest
  // first: the UTF-32 little-endian mark begins with the UTF-16 one.
  if (starts_with(bytes, "\0\0\xFE\xFF", 4)) {
    text = utf8_from_utf32(bytes.substr(4), true, &replaced);
  } else if (starts_with(bytes, "\xFF\xFE\0\0", 4)) {
    text = utf8_from_utf32(bytes.substr(4), false, &replaced);
  } else if (starts_with(bytes, "\0\0\0<", 4)) {
    text = utf8_from_utf32(bytes, true, &replaced);
  } else if (starts_with(bytes, "<\0\0\0", 4)) {
    text = utf8_from_utf32(bytes, false, &replaced);
  } else if (starts_with(bytes, "\0<", 2)) {
    text = utf8_from_utf16(bytes, true, &replaced);
  } else if (starts_with(bytes, "<\0", 2)) {
    text = utf8_from_utf16(bytes, false, &replaced);
  } else if (starts_with(bytes, "\xFE\xFF", 2) || starts_with(bytes, "\xFF\xFE", 2) ||
             starts_with(bytes, "\xEF\xBB\xBF", 3)) {
    // A UTF-16 or UTF-8 mark: read as any text file with that mark.
    text = text_as_utf8(bytes, &found);
  } else {
    switch (declared_encoding(bytes)) {
      case t_declared::windows_1252:
        text = utf8_from_windows_1252(bytes, &replaced);
        break;
      case t_declared::iso_8859_15:
        text = utf8_from_iso_8859_15(bytes);
        break;
      case t_declared::unknown:
        // Non-ASCII bytes in an unknown encoding are refused before text is written, so the
        // caller's text stays as it was.
        if (!is_ascii(bytes)) return false;
        text = bytes;
        break;
      case t_declared::none:
      case t_declared::utf8:
      case t_declared::wide:
        text = utf8_from_utf8_or_windows_1252(bytes, &found);
        break;
    }
  }
  if (decoding) *decoding = found;
  return true;
}

t_text_decoding xml_file_decoding(const char* path) {
  // Only what load_xml_file reads: a pipe would make the read wait forever.
  struct stat info;
  // Every path that cannot read the document gives the all-zero report.
  if (!path || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return t_text_decoding();
  std::string bytes;
  if (!read_whole_file(path, bytes)) return t_text_decoding();
  try {
    std::string text;
    t_text_decoding decoding;
    if (!xml_text_as_utf8(bytes, text, &decoding)) return t_text_decoding();
    return decoding;
  } catch (const std::bad_alloc&) {
    return t_text_decoding();
  }
}
