#include "core/text_encoding.h"

#include <cstdio>
#include <new>

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";
// U+FFFD, the replacement character, for the bytes the code page leaves undefined.
const char32_t kUndefined = 0xFFFD;

// Windows-1252 bytes 80 to 9F; the rest of the code page above 7F is Latin-1.
const char32_t kWindows1252High[32] = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178};

void append_utf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // The code page reaches no further than the basic multilingual plane.
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool is_utf8(const std::string& bytes) {
  const size_t size = bytes.size();
  size_t i = 0;
  while (i < size) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t extra = 0;
    // The range the second byte must lie in excludes overlong forms, surrogates and
    // code points above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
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
      return false;
    }
    if (size - i <= extra) return false;
    const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
    if (second < low || second > high) return false;
    for (size_t k = 2; k <= extra; ++k)
      if (!is_continuation(static_cast<unsigned char>(bytes[i + k]))) return false;
    i += extra + 1;
  }
  return true;
}

std::string utf8_from_windows_1252(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      text += c;
    else if (byte < 0xA0)
      append_utf8(text, kWindows1252High[byte - 0x80]);
    else
      append_utf8(text, byte);
  }
  return text;
}

std::string text_as_utf8(const std::string& bytes) {
  const size_t mark = sizeof kByteOrderMark - 1;
  const size_t start = bytes.compare(0, mark, kByteOrderMark) == 0 ? mark : 0;
  const std::string body = bytes.substr(start);
  return is_utf8(body) ? body : utf8_from_windows_1252(body);
}

bool read_text_file_as_utf8(const char* path, std::string& text) {
  if (!path) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  bool read = true;
  try {
    std::string bytes;
    char block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    read = !std::ferror(file);
    if (read) text = text_as_utf8(bytes);
  } catch (const std::bad_alloc&) {
    // A file too large to hold is one that cannot be read.
    read = false;
  }
  std::fclose(file);
  return read;
}
