/*
 * Converts bytes to and from unpadded URL-safe Base64 text. Both directions push bits into one
 * accumulator, emit a character or byte whenever six or eight bits are pending, then mask off all
 * but the leftover bits.
 */
#include "core/base64url.h"

#include <cctype>

namespace {
const char k_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}
}  // namespace

bool base64url_encode(size_t length, const void* input, size_t capacity, char* output) {
  if (!output || capacity == 0) return false;
  // Every three bytes become four characters; a final one or two bytes two or three.
  size_t needed = length / 3 * 4 + (length % 3 ? length % 3 + 1 : 0);
  // For 5 bytes, needed is 4 + 3 = 7 characters, so capacity must be at least 8 to hold the NUL as
  // well.
  if (needed + 1 > capacity || (length && !input)) {
    output[0] = 0;
    return false;
  }
  const unsigned char* bytes = static_cast<const unsigned char*>(input);
  unsigned bits = 0;
  int pending = 0;
  size_t used = 0;
  for (size_t i = 0; i < length; ++i) {
    bits = (bits << 8) | bytes[i];
    pending += 8;
    while (pending >= 6) {
      pending -= 6;
      output[used++] = k_alphabet[(bits >> pending) & 63];
    }
    // Masking keeps at most four pending bits, so the next shift by eight stays far inside the
    // unsigned accumulator.
    bits &= (1u << pending) - 1;
  }
  // Leftover bits are zero-padded to a sixth: the single byte 0xFF gives "_w".
  if (pending > 0) output[used++] = k_alphabet[(bits << (6 - pending)) & 63];
  output[used] = 0;
  return true;
}

long base64url_decode(size_t length, const char* input, size_t capacity, void* output) {
  if (!input) return 0;
  unsigned char* bytes = static_cast<unsigned char*>(output);
  unsigned bits = 0;
  int pending = 0;
  size_t written = 0;
  for (size_t i = 0; i < length; ++i) {
    char c = input[i];
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    int value = sextet(c);
    if (value < 0) break;  // NUL, "=" or any character outside the alphabet
    bits = (bits << 6) | static_cast<unsigned>(value);
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      if (written >= capacity || !bytes) return -1;
      bytes[written++] = static_cast<unsigned char>((bits >> pending) & 0xFF);
      bits &= (1u << pending) - 1;
    }
  }
  // Bits still pending, fewer than eight, from a final partial group are dropped.
  return static_cast<long>(written);
}
