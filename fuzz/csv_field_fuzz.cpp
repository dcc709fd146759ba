// Any line handed to the CSV field readers, walked the way the importers walk it: the
// fields stay inside their buffer and the walk ends inside the text. The quoted reader
// also reads back any text as the writer quotes it, stops in a closed record only at a
// quote never closed, and a record read on line by line is open where read whole. What the
// writer writes is never taken for a text quoted in part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/csv_field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte picks the separator and the field buffer size.
  char separator = static_cast<char>(data[0]);
  size_t capacity = 1 + data[1] % 32;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::vector<char> field(capacity);
  const char* p = text.c_str();
  const char* end = p + std::strlen(p);
  size_t length = 0;
  while (next_csv_field(p, separator, field.data(), capacity, length)) {
    if (std::strlen(field.data()) >= capacity) std::abort();
    if (std::strncmp(field.data(), p, std::strlen(field.data())) != 0) std::abort();
    p += length + 1;
    if (p > end + 1) std::abort();
    if (p > end) break;
  }

  p = text.c_str();
  while (next_quoted_csv_field(p, separator, field.data(), capacity, length)) {
    if (std::strlen(field.data()) >= capacity) std::abort();
    p += length + 1;
    if (p > end + 1) std::abort();
    if (p > end) break;
  }
  csv_quote_open(text.c_str(), separator);

  // A line reader closes every record with a line feed: the walk stops before its end only
  // at a field whose quote is never closed.
  const bool plain_separator =
      separator != '\0' && separator != '"' && separator != '\n' && separator != '\r';
  if (plain_separator) {
    const std::string closed = text.c_str() + std::string("\n");
    const char* walk = closed.c_str();
    const char* closed_end = walk + closed.size();
    while (walk < closed_end &&
           next_quoted_csv_field(walk, separator, field.data(), capacity, length))
      walk += length + 1;
    if (walk < closed_end && (*walk != '"' || !csv_quote_open(walk, separator))) std::abort();
  }

  // The lines after one that ends inside quotes go on from inside them.
  const size_t line_end = std::strcspn(text.c_str(), "\r\n");
  if (text.c_str()[line_end] != '\0') {
    const std::string head(text.c_str(), line_end + 1);
    const char* rest = text.c_str() + line_end + 1;
    if (csv_quote_open(head.c_str(), separator) &&
        csv_quote_open(text.c_str(), separator) != csv_quote_still_open(rest, separator))
      std::abort();
  }

  // Any text quoted by the writer reads back whole, for a separator that is not itself a
  // quote, a line break or the end of the text.
  if (plain_separator) {
    const std::string written = csv_text_field(text.c_str(), separator) + separator;
    std::vector<char> whole(written.size() + 1);
    size_t scanned = 0;
    if (csv_quote_open(written.c_str(), separator)) std::abort();
    if (!next_quoted_csv_field(written.c_str(), separator, whole.data(), whole.size(), scanned))
      std::abort();
    if (std::strcmp(whole.data(), text.c_str()) != 0) std::abort();
    if (scanned + 1 != written.size()) std::abort();
    // What the writer writes is read as it is written, never as a text quoted in part.
    if (csv_field_quoted_in_part(written.c_str(), separator)) std::abort();
  }
  // A text quoted in part starts with a quote that closes: the quoted reader delivers it
  // from a line closed with a line feed.
  if (plain_separator && csv_field_quoted_in_part(text.c_str(), separator)) {
    const std::string line = text.c_str() + std::string("\n");
    if (line[0] != '"' ||
        !next_quoted_csv_field(line.c_str(), separator, field.data(), capacity, length))
      std::abort();
  }
  return 0;
}
