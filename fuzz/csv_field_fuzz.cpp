// Any line handed to the CSV field reader, walked the way the importers walk it: the
// fields stay inside their buffer and the walk ends inside the text.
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
  return 0;
}
