/*
 * Decodes the bytes of text files (UTF-8 with or without its byte-order mark, UTF-16, UTF-32,
 * Windows-1252 and ISO-8859-15) into UTF-8, counting each U+FFFD it puts in place of bytes.
 * utf8_sequence is the one check of UTF-8 that is_utf8, tally_utf8 and utf8_with_replacements all
 * walk the bytes with, and every decoder writes through append_utf8. text_as_utf8 looks for a
 * byte-order mark and otherwise hands the bytes to utf8_from_utf8_or_windows_1252, which uses the
 * tally to read a file wholly as UTF-8 or wholly as Windows-1252. The file readers load the whole
 * file before any decoding and report failure instead of returning part of it.
 */
#include "core/text_encoding.h"

#include <cstdio>
#include <new>

namespace {

// The UTF-8 byte-order mark; text_as_utf8 takes its length as sizeof minus the terminating null.
const char kByteOrderMark[] = "\xEF\xBB\xBF";
const char kUtf16LittleEndianMark[] = "\xFF\xFE";
const char kUtf16BigEndianMark[] = "\xFE\xFF";
// U+FFFD, the replacement character, for bytes that hold no character.
const char32_t kUndefined = 0xFFFD;

// Windows-1252 bytes 80 to 9F; the rest of the code page above 7F is Latin-1.
const char32_t kWindows1252High[32] = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178};

// The bytes where ISO-8859-15 differs from Latin-1, and what they stand for there.
struct t_latin_9_byte {
  unsigned char byte;
  char32_t code;
};
// Searched entry by entry for every byte read as ISO-8859-15; a byte not listed keeps its Latin-1
// value as its code point.
const t_latin_9_byte kLatin9[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                                  {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};

// Writes code as one to four UTF-8 bytes, chosen by its range; every caller here passes a code
// point no larger than U+10FFFF. For example, U+20AC is below 0x10000 and becomes E2 82 AC: 0xE0 |
// 2, then 0x80 | 0x02, then 0x80 | 0x2C.
void append_utf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool is_surrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// The UTF-8 sequence that starts at bytes[at]: its length when it is well-formed;
// otherwise 0, with ill_formed set to the number of bytes one U+FFFD stands for (the
// longest start of a well-formed sequence, at least the one byte).
size_t utf8_sequence(const std::string& bytes, size_t at, size_t& ill_formed) {
  // Reset first, so a caller sees 0 whenever a well-formed length is returned.
  ill_formed = 0;
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return 1;
  size_t extra = 0;
  // The range the second byte must lie in excludes overlong forms, surrogates and code
  // points above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2. A lead of
  // 80 to BF, C0, C1 or F5 and above reaches the last branch and is one ill-formed byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ill_formed = 1;
    return 0;
  }
  // On leaving, k is one more than the number of continuation bytes that passed. The loop stops at
  // the first byte out of range or at the end of bytes. For E2 82 at the very end, ill_formed is
  // 2. For E0 80, the 80 is below A0 and ill_formed is 1.
  size_t k = 1;
  for (; k <= extra && at + k < bytes.size(); ++k) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at + k]);
    if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) break;
  }
  // Every continuation byte passed, so the whole sequence is well-formed.
  if (k > extra) return extra + 1;
  ill_formed = k;
  return 0;
}

// Sets *replacements, when asked for, to the number counted.
void tell(size_t* replacements, size_t counted) {
  if (replacements) *replacements = counted;
}

// Each input byte becomes at most three UTF-8 bytes; the reserve of one and a half times the input
// is only a first allocation. Only the Windows-1252 path counts replacements. With latin_9, bytes
// 80 to 9F keep their own values as code points.
std::string utf8_from_code_page(const std::string& bytes, bool latin_9, size_t* replacements) {
  size_t replaced = 0;
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    char32_t code = byte;
    if (latin_9) {
      for (const t_latin_9_byte& differs : kLatin9)
        if (differs.byte == byte) code = differs.code;
    } else if (byte >= 0x80 && byte < 0xA0) {
      // Only bytes 80 to 9F reach the table, so the index runs from 0 to 31.
      code = kWindows1252High[byte - 0x80];
      if (code == kUndefined) ++replaced;
    }
    append_utf8(text, code);
  }
  tell(replacements, replaced);
  return text;
}

bool starts_with(const std::string& bytes, const char* mark, size_t length) {
  return bytes.compare(0, length, mark, length) == 0;
}

}  // namespace

// Returns at the first ill-formed sequence, so a cut-short sequence at the end also makes the
// bytes not UTF-8.
bool is_utf8(const std::string& bytes) {
  size_t ill_formed = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = utf8_sequence(bytes, i, ill_formed);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

t_utf8_tally tally_utf8(const std::string& bytes) {
  t_utf8_tally tally;
  size_t ill_formed = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = utf8_sequence(bytes, i, ill_formed);
    if (length > 1) ++tally.multi_byte;
    if (length == 0) ++tally.ill_formed;
    // Skipping the ill-formed stretch, which is always at least one byte, makes each stretch count
    // once and keeps the loop moving. For example, E2 82 41 counts one ill-formed sequence and no
    // multi-byte character.
    i += length > 0 ? length : ill_formed;
  }
  return tally;
}

namespace {
bool tally_reads_as_utf8(const t_utf8_tally& tally) {
  // For example, three well-formed multi-byte characters beside one stray byte read as UTF-8,
  // while one of each does not.
  return tally.ill_formed == 0 || tally.multi_byte > tally.ill_formed;
}
}  // namespace

bool reads_as_utf8(const std::string& bytes) { return tally_reads_as_utf8(tally_utf8(bytes)); }

std::string utf8_with_replacements(const std::string& bytes, size_t* replacements) {
  size_t replaced = 0;
  std::string text;
  text.reserve(bytes.size() + 8);
  size_t ill_formed = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = utf8_sequence(bytes, i, ill_formed);
    if (length > 0) {
      // Well-formed sequences are copied byte for byte. A well-formed U+FFFD in the input
      // therefore passes through without being counted.
      text.append(bytes, i, length);
      i += length;
    } else {
      append_utf8(text, kUndefined);
      ++replaced;
      i += ill_formed;
    }
  }
  tell(replacements, replaced);
  return text;
}

std::string utf8_from_windows_1252(const std::string& bytes, size_t* replacements) {
  return utf8_from_code_page(bytes, false, replacements);
}

std::string utf8_from_iso_8859_15(const std::string& bytes) {
  return utf8_from_code_page(bytes, true, nullptr);
}

std::string utf8_from_utf16(const std::string& bytes, bool big_endian, size_t* replacements) {
  // A trailing odd byte is left out of the units and becomes one U+FFFD after the loop.
  const size_t units = bytes.size() / 2;
  auto unit = [&](size_t index) {
    const unsigned char first = static_cast<unsigned char>(bytes[2 * index]);
    const unsigned char second = static_cast<unsigned char>(bytes[2 * index + 1]);
    return big_endian ? static_cast<char32_t>(first << 8 | second)
                      : static_cast<char32_t>(second << 8 | first);
  };
  size_t replaced = 0;
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < units; ++i) {
    const char32_t code = unit(i);
    // A high surrogate combines only with the unit right after it. For example, D83D followed by
    // DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600, and both units are consumed.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units) {
      const char32_t low = unit(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        append_utf8(text, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // A high surrogate with no low one after it, or a low surrogate on its own, is counted and
    // replaced.
    if (is_surrogate(code)) ++replaced;
    append_utf8(text, is_surrogate(code) ? kUndefined : code);
  }
  if (bytes.size() % 2 != 0) {
    append_utf8(text, kUndefined);
    ++replaced;
  }
  tell(replacements, replaced);
  return text;
}

std::string utf8_from_utf32(const std::string& bytes, bool big_endian, size_t* replacements) {
  size_t replaced = 0;
  std::string text;
  text.reserve(bytes.size() / 2);
  // Only complete four-byte units are read. Little-endian input is read from at + 3 down to at, so
  // the last byte of each unit ends up most significant.
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    char32_t code = 0;
    for (size_t k = 0; k < 4; ++k) {
      const unsigned char byte = static_cast<unsigned char>(bytes[at + (big_endian ? k : 3 - k)]);
      code = code << 8 | byte;
    }
    const bool character = code <= 0x10FFFF && !is_surrogate(code);
    if (!character) ++replaced;
    append_utf8(text, character ? code : kUndefined);
  }
  // Any one to three bytes left over give a single U+FFFD.
  if (bytes.size() % 4 != 0) {
    append_utf8(text, kUndefined);
    ++replaced;
  }
  tell(replacements, replaced);
  return text;
}

std::string utf8_from_utf8_or_windows_1252(const std::string& bytes, t_text_decoding* decoding) {
  const t_utf8_tally tally = tally_utf8(bytes);
  t_text_decoding found;
  std::string text;
  if (tally.ill_formed == 0) {
    // With no ill-formed sequence, the bytes are already UTF-8 and are copied unchanged, so found
    // stays all zero.
    text = bytes;
  } else if (tally_reads_as_utf8(tally)) {
    text = utf8_with_replacements(bytes, &found.replaced);
  } else {
    text = utf8_from_windows_1252(bytes, &found.replaced);
    // Every well-formed multi-byte character is now shown as two to four code-page letters, and
    // that count goes into the report.
    found.utf8_read_as_code_page = tally.multi_byte;
  }
  if (decoding) *decoding = found;
  return text;
}

std::string text_as_utf8(const std::string& bytes, t_text_decoding* decoding) {
  t_text_decoding found;
  std::string text;
  // The mark is cut off before decoding. A UTF-16 reading sets only replaced and never
  // utf8_read_as_code_page.
  if (starts_with(bytes, kUtf16LittleEndianMark, 2)) {
    text = utf8_from_utf16(bytes.substr(2), false, &found.replaced);
  } else if (starts_with(bytes, kUtf16BigEndianMark, 2)) {
    text = utf8_from_utf16(bytes.substr(2), true, &found.replaced);
  } else {
    const size_t mark = sizeof kByteOrderMark - 1;
    const size_t start = starts_with(bytes, kByteOrderMark, mark) ? mark : 0;
    text = utf8_from_utf8_or_windows_1252(bytes.substr(start), &found);
  }
  if (decoding) *decoding = found;
  return text;
}

bool read_whole_file(const char* path, std::string& bytes) {
  if (!path) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  bool read = true;
  try {
    std::string whole;
    char block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) whole.append(block, got);
    read = !std::ferror(file);
    if (read) bytes.swap(whole);
  } catch (const std::bad_alloc&) {
    // A file too large to hold is one that cannot be read.
    read = false;
  }
  // Reached on every path once the file is open, including after bad_alloc.
  std::fclose(file);
  return read;
}

bool read_text_file_as_utf8(const char* path, std::string& text, t_text_decoding* decoding) {
  std::string bytes;
  if (!read_whole_file(path, bytes)) return false;
  try {
    t_text_decoding found;
    // found is a local, so the caller's decoding is written only after the conversion has
    // finished.
    text = text_as_utf8(bytes, &found);
    if (decoding) *decoding = found;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

t_text_decoding text_file_decoding(const char* path) {
  std::string text;
  t_text_decoding decoding;
  // A file that cannot be read reports all zero, as if nothing were shown otherwise.
  if (!read_text_file_as_utf8(path, text, &decoding)) return t_text_decoding();
  return decoding;
}
