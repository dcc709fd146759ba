// The URL- and file-safe Base64 alphabet of RFC 4648 ("-" for 62, "_" for 63), written
// without "=" padding: the text form of the catalogue's embedded files.
#pragma once
#include <cstddef>

// Writes the ceil(4 * length / 3) characters of the input and a terminating NUL.
// Returns false when the output cannot hold them all; the output then holds the empty
// text (when capacity is at least 1), never a cut-off code.
bool base64url_encode(size_t length, const void* input, size_t capacity, char* output);
// Decodes up to length characters, skipping white space and stopping at a NUL, at "=" or
// at any character outside the alphabet. Returns the number of bytes written, or -1 when
// the output is too small (what fitted stays written).
long base64url_decode(size_t length, const char* input, size_t capacity, void* output);
