// URL-safe Base64 of the catalogue's embedded files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/base64url.h"

struct EncodeCase {
  std::string bytes;
  const char* text;
};

// The cases cover inputs of zero to four bytes, so every length remainder appears: three bytes
// give four characters, one byte gives two and two bytes give three, and no '=' padding is added.
// The pairs 0xff to "_w" and 0xfb 0xff to "-_8" show '_' and '-' standing for the two highest
// digit values.
TEST(Base64url, EncodesWithoutPadding) {
  const EncodeCase cases[] = {
      {"abc", "YWJj"},
      {"\xff", "_w"},
      {"", ""},
      {"ab", "YWI"},
      {"abcd", "YWJjZA"},
      {"\xfb\xff", "-_8"},
      {std::string("\0\0\0", 3), "AAAA"},
  };
  for (const EncodeCase& c : cases) {
    char out[16];
    // Pre-filling with '#' means that a missing terminator would show up as extra characters in
    // the string comparison instead of passing by chance.
    std::memset(out, '#', sizeof out);
    ASSERT_TRUE(base64url_encode(c.bytes.size(), c.bytes.data(), sizeof out, out));
    EXPECT_STREQ(out, c.text);
  }
}

// "abcd" encodes to "YWJjZA", so a capacity of seven is the first that fits. Capacities one to six
// must fail, and they must still leave a terminated string inside the buffer.
TEST(Base64url, EncoderAlwaysTerminatesAndNeverOverruns) {
  const char bytes[] = "abcd";  // six characters plus the terminator
  for (size_t capacity = 1; capacity <= 7; ++capacity) {
    // The four '#' bytes past the capacity act as guards that catch any write beyond it.
    std::vector<char> out(capacity + 4, '#');
    bool fits = base64url_encode(4, bytes, capacity, out.data());
    EXPECT_EQ(fits, capacity == 7) << capacity;
    EXPECT_LT(std::strlen(out.data()), capacity);
    for (size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], '#');
    if (!fits) {
      // A failed encode leaves an empty string, not a cut prefix of the encoding.
      EXPECT_STREQ(out.data(), "");
    }
  }
  EXPECT_FALSE(base64url_encode(4, bytes, 0, nullptr));
}

struct DecodeCase {
  const char* text;
  std::string bytes;
};

// In these cases blanks and newlines are skipped, '=' ends the input ("YWI=YWJj" gives only "ab"),
// '*' also ends it, and a single leftover character such as "Y" adds no byte.
TEST(Base64url, DecodesSkippingBlanksAndStoppingAtTheEnd) {
  const DecodeCase cases[] = {
      {"YWJj", "abc"},     {"_w", "\xff"},       {"YW\nJj", "abc"}, {" Y W J j ", "abc"},
      {"YWI=YWJj", "ab"},  {"YWJj*YWJj", "abc"}, {"", ""},          {"Y", ""},
      {"-_8", "\xfb\xff"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.text);
    unsigned char out[16];
    long n = base64url_decode(std::strlen(c.text), c.text, sizeof out, out);
    ASSERT_EQ(n, static_cast<long>(c.bytes.size()));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.bytes);
  }
  unsigned char out[4];
  // A length of 2 limits decoding to "YW", which gives the one byte 'a'.
  EXPECT_EQ(base64url_decode(2, "YWJj", sizeof out, out), 1);  // only the given length
}

TEST(Base64url, DecoderReportsAFullOutput) {
  unsigned char out[3] = {0, 0, 0};
  // "YWJjZA" decodes to four bytes but the capacity is two, so the result is -1. The two bytes
  // that fit are already written, and the byte past the capacity stays 0.
  EXPECT_EQ(base64url_decode(6, "YWJjZA", 2, out), -1);
  EXPECT_EQ(out[0], 'a');
  EXPECT_EQ(out[1], 'b');
  EXPECT_EQ(out[2], 0);
}

TEST(Base64url, SeededRandomBytesRoundTrip) {
  unsigned seed = 1151;
  // The fixed seed is printed so that a failing sequence can be produced again.
  std::printf("seed %u\n", seed);
  std::srand(seed);
  for (int round = 0; round < 200; ++round) {
    size_t n = static_cast<size_t>(std::rand() % 64);
    std::vector<unsigned char> bytes(n);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(std::rand());
    // The size n / 3 * 4 + 5 always exceeds the unpadded length plus its terminator; for example,
    // n = 4 gives 9 bytes for 6 characters.
    std::vector<char> text(n / 3 * 4 + 5);
    ASSERT_TRUE(base64url_encode(n, bytes.data(), text.size(), text.data()));
    // The unpadded length is (4n + 2) / 3: n = 1 gives 2, n = 2 gives 3 and n = 3 gives 4.
    EXPECT_EQ(std::strlen(text.data()), (4 * n + 2) / 3);
    std::vector<unsigned char> back(n + 1);
    // The capacity passed is exactly n, so the decoder must fill the output to the last byte
    // without needing any spare room.
    ASSERT_EQ(base64url_decode(std::strlen(text.data()), text.data(), n, back.data()),
              static_cast<long>(n));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin()));
  }
}
