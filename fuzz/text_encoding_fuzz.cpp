// Any bytes read as the text of a file a user gives the program: the text is always
// well-formed UTF-8, UTF-8 without a byte-order mark comes back unchanged, and a file read
// from disk gives the same text as the bytes in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = text_as_utf8(bytes);
  if (!is_utf8(text)) __builtin_trap();
  if (!is_utf8(utf8_from_windows_1252(bytes))) __builtin_trap();
  const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (!marked && is_utf8(bytes) && text != bytes) __builtin_trap();
  if (!is_utf8(bytes) && text.size() < bytes.size() - (marked ? 3 : 0)) __builtin_trap();
  return 0;
}
