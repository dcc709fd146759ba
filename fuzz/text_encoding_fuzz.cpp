// Any bytes read as the text of a file a user gives the program, or as an XML document:
// the text is always well-formed UTF-8, UTF-8 without a byte-order mark comes back
// unchanged, an 8-bit file loses no byte (each becomes a character or a U+FFFD), and a
// refused XML document leaves the text as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text_encoding.h"
#include "core/xml_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = text_as_utf8(bytes);
  if (!is_utf8(text)) __builtin_trap();
  if (!is_utf8(utf8_from_windows_1252(bytes))) __builtin_trap();
  if (!is_utf8(utf8_from_iso_8859_15(bytes))) __builtin_trap();
  if (!is_utf8(utf8_with_replacements(bytes))) __builtin_trap();
  if (!is_utf8(utf8_from_utf16(bytes, size > 0 && data[0] % 2))) __builtin_trap();
  if (!is_utf8(utf8_from_utf32(bytes, size > 0 && data[0] % 2))) __builtin_trap();
  const bool utf16 = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0;
  const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (!utf16 && !marked && is_utf8(bytes) && text != bytes) __builtin_trap();
  if (!utf16 && !is_utf8(bytes) && text.size() < bytes.size() - (marked ? 3 : 0)) __builtin_trap();
  const t_utf8_tally tally = tally_utf8(bytes);
  if ((tally.ill_formed == 0) != is_utf8(bytes)) __builtin_trap();

  std::string xml = "untouched";
  if (xml_text_as_utf8(bytes, xml)) {
    if (!is_utf8(xml)) __builtin_trap();
  } else if (xml != "untouched") {
    __builtin_trap();
  }
  return 0;
}
