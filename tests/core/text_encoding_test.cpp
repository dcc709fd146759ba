// The encodings of the text files users give the program: which bytes are UTF-8, the
// Windows code page 1252 in UTF-8, and the choice made once for a whole file.
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_home.h"

// One byte string and whether is_utf8 accepts it.
struct t_utf8_case {
  const char* what;
  std::string bytes;
  bool utf8;
};

// Empty text and a zero byte count as UTF-8. Overlong forms, surrogates, values above U+10FFFF,
// cut sequences and bytes that cannot start one are all rejected.
const t_utf8_case kUtf8Cases[] = {
    {"nothing", "", true},
    {"ASCII", "2500;2;0;Steel;A;\n", true},
    {"two bytes", "Ma\xC3\x9F", true},
    {"three bytes", "\xE2\x82\xAC", true},
    {"four bytes", "\xF0\x9F\x94\xA9", true},
    {"a zero byte", std::string("a\0b", 3), true},
    {"a Windows-1252 byte", "Ma\xDF", false},
    {"a lone continuation byte", "\x80", false},
    {"cut short at the end", "ab\xE2\x82", false},
    {"cut short by ASCII", "\xC3 A", false},
    {"overlong slash", "\xC0\xAF", false},
    {"overlong three bytes", "\xE0\x80\xAF", false},
    {"a surrogate", "\xED\xA0\x80", false},
    {"above U+10FFFF", "\xF4\x90\x80\x80", false},
    {"no such lead byte", "\xFF", false},
};

TEST(TextEncoding, TellsWellFormedUtf8) {
  for (const t_utf8_case& c : kUtf8Cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(is_utf8(c.bytes), c.utf8);
  }
}

struct t_code_page_case {
  const char* bytes;
  const char* utf8;
};

// Every byte of 80 to 9F that differs from Latin-1, the five undefined ones, and Latin-1.
const t_code_page_case kWindows1252[] = {
    {"Stahl \xD8-40", "Stahl Ø-40"},
    {"T\xFCrrahmen", "Türrahmen"},
    {"\x80\x82\x83\x84\x85\x86\x87", "€‚ƒ„…†‡"},
    {"\x88\x89\x8A\x8B\x8C\x8E", "ˆ‰Š‹ŒŽ"},
    {"\x91\x92\x93\x94\x95\x96\x97", "‘’“”•–—"},
    {"\x98\x99\x9A\x9B\x9C\x9E\x9F", "˜™š›œžŸ"},
    {"\x81\x8D\x8F\x90\x9D", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"\xA0\xA9\xBF\xC0\xFF", "\xC2\xA0©¿Àÿ"},
    {"plain;12 3/16\r\n", "plain;12 3/16\r\n"},
};

// Every converted text must also pass is_utf8. The five bytes the code page leaves undefined each
// become U+FFFD, and a CR LF ending passes through unchanged.
TEST(TextEncoding, ReadsTheWindowsCodePage) {
  for (const t_code_page_case& c : kWindows1252) {
    SCOPED_TRACE(c.utf8);
    const std::string text = utf8_from_windows_1252(c.bytes);
    EXPECT_EQ(text, c.utf8);
    EXPECT_TRUE(is_utf8(text));
  }
}

struct t_file_case {
  const char* what;
  std::string bytes;
  std::string text;
};

const t_file_case kFiles[] = {
    {"UTF-8 stays as it is", "Ma\xC3\x9F;\n", "Ma\xC3\x9F;\n"},
    {"the mark is dropped", "\xEF\xBB\xBFMa\xC3\x9F;\n", "Ma\xC3\x9F;\n"},
    {"only the mark", "\xEF\xBB\xBF", ""},
    {"a mark not at the start stays", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
    // One byte that is not UTF-8 makes the whole file Windows-1252, the valid pair too.
    {"the whole file in the code page", "\xC3\x98;\xD8;\n", "Ã˜;Ø;\n"},
    {"the mark, then the code page", "\xEF\xBB\xBF\xD8", "Ø"},
    {"nothing", "", ""},
};

// text_as_utf8 on the bytes and read_text_file_as_utf8 on the same bytes written to disk must
// agree. A byte-order mark is dropped only at the very start. A single byte that is not UTF-8
// switches the whole file to the code page, so a valid pair becomes two letters.
TEST(TextEncoding, DecidesOnceForTheWholeFile) {
  t_temp_dir dir;
  for (const t_file_case& c : kFiles) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text_as_utf8(c.bytes), c.text);
    const std::string path = dir.file("text.csv");
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    // The preset value shows that a successful read replaces the string rather than appending to
    // it.
    std::string read = "left over";
    ASSERT_TRUE(read_text_file_as_utf8(path.c_str(), read));
    EXPECT_EQ(read, c.text);
  }
  std::string untouched = "kept";
  // A missing file and a null path both fail and leave the output string untouched.
  EXPECT_FALSE(read_text_file_as_utf8(dir.file("missing.csv").c_str(), untouched));
  EXPECT_FALSE(read_text_file_as_utf8(nullptr, untouched));
  EXPECT_EQ(untouched, "kept");
}

// "Unicode" exports: UTF-16 after its byte-order mark, texts whole.
const t_file_case kUtf16Files[] = {
    {"little endian",
     std::string("\xFF\xFE"
                 "1\0;\0\xD8\0\n\0",
                 10),
     "1;Ø\n"},
    {"big endian",
     std::string("\xFE\xFF\0"
                 "1\0;\0\xD8\0\n",
                 10),
     "1;Ø\n"},
    {"a surrogate pair, little endian", std::string("\xFF\xFE\x3D\xD8\x29\xDD", 6), "🔩"},
    {"a surrogate pair, big endian", std::string("\xFE\xFF\xD8\x3D\xDD\x29", 6), "🔩"},
    {"a euro sign", std::string("\xFF\xFE\xAC\x20", 4), "€"},
    {"a high surrogate without its partner",
     std::string("\xFF\xFE\x3D\xD8"
                 "a\0",
                 6),
     "\xEF\xBF\xBD"
     "a"},
    {"a low surrogate alone", std::string("\xFE\xFF\xDD\x29\0b", 6),
     "\xEF\xBF\xBD"
     "b"},
    {"a high surrogate at the end",
     std::string("\xFF\xFE"
                 "a\0\x3D\xD8",
                 6),
     "a\xEF\xBF\xBD"},
    {"an odd last byte",
     std::string("\xFF\xFE"
                 "a\0b",
                 5),
     "a\xEF\xBF\xBD"},
    {"only the mark", "\xFF\xFE", ""},
};

// The mark chooses the byte order. A surrogate pair joins into one character. An unpaired half and
// an odd last byte each become U+FFFD, and a file holding only the mark reads as empty text.
TEST(TextEncoding, ReadsUtf16AfterItsByteOrderMark) {
  t_temp_dir dir;
  for (const t_file_case& c : kUtf16Files) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text_as_utf8(c.bytes), c.text);
    const std::string path = dir.file("text.csv");
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    std::string read;
    ASSERT_TRUE(read_text_file_as_utf8(path.c_str(), read));
    EXPECT_EQ(read, c.text);
  }
}

// A file is UTF-8 when it holds more well-formed multi-byte characters than places that
// are not UTF-8; each such place then shows as U+FFFD. Otherwise it is the code page.
const t_file_case kStrayBytes[] = {
    {"one stray byte among UTF-8 letters",
     "Stahl \xC3\x98"
     "40;\xC3\xBC;\x96;\n",
     "Stahl Ø40;ü;\xEF\xBF\xBD;\n"},
    {"a stray byte after the mark", "\xEF\xBB\xBF\xC3\x98\xC3\x98\xFF", "ØØ\xEF\xBF\xBD"},
    {"a character cut short counts once", "\xC3\x98\xC3\x98\xE2\x82;", "ØØ\xEF\xBF\xBD;"},
    {"a character cut short by a line feed", "\xC3\x98\xC3\x98\xE2\n", "ØØ\xEF\xBF\xBD\n"},
    {"as many stray bytes as letters: the code page", "\xC3\x98\xD8", "Ã˜Ø"},
    {"no multi-byte character: the code page", "T\xFCr \x96 \x80 5", "Tür – € 5"},
    {"more stray bytes than letters: the code page", "\xC3\x98\xD8\xD8", "Ã˜ØØ"},
};

// Whichever encoding wins, the result must be well-formed UTF-8.
TEST(TextEncoding, StrayBytesInUtf8ShowAsReplacementCharacters) {
  for (const t_file_case& c : kStrayBytes) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text_as_utf8(c.bytes), c.text);
    EXPECT_TRUE(is_utf8(text_as_utf8(c.bytes)));
  }
}

// The tally counts well-formed multi-byte characters and ill-formed places. A cut sequence counts
// once, even with a letter after it. A surrogate counts three times, one per byte.
TEST(TextEncoding, CountsWhatTheChoiceRestsOn) {
  struct t_tally_case {
    std::string bytes;
    size_t multi_byte;
    size_t ill_formed;
  };
  const t_tally_case cases[] = {
      {"plain", 0, 0},
      {"\xC3\x98\xE2\x82\xAC\xF0\x9F\x94\xA9", 3, 0},
      {"\x80\x80", 0, 2},
      {"\xE2\x82", 0, 1},
      {"\xF0\x9F\x94"
       "a",
       0, 1},
      {"\xED\xA0\x80", 0, 3},  // a surrogate: each byte on its own
      {"\xC3\x98\xFF", 1, 1},
  };
  for (const t_tally_case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const t_utf8_tally tally = tally_utf8(c.bytes);
    EXPECT_EQ(tally.multi_byte, c.multi_byte);
    EXPECT_EQ(tally.ill_formed, c.ill_formed);
  }
}

// Latin-9 differs from Latin-1 at eight bytes: A4, A6, A8, B4, B8, BC, BD and BE. Other bytes,
// such as FC, D8 and A3, read as in Latin-1.
TEST(TextEncoding, ReadsLatin9) {
  const t_code_page_case cases[] = {
      {"\xA4 \xA6\xA8 \xB4\xB8 \xBC\xBD \xBE", "€ Šš Žž Œœ Ÿ"},
      {"T\xFCr \xD8 \xA3", "Tür Ø £"},
  };
  for (const t_code_page_case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf8_from_iso_8859_15(c.bytes), c.utf8);
  }
}

// A text read with U+FFFD in place of bytes must not be saved over its file; a U+FFFD the
// file holds well-formed is a character and must not stop the save.
struct t_replaced_case {
  // A label for trace output.
  const char* what;
  std::string bytes;
  // How many U+FFFD the decoding put in for bytes it could not read. Well-formed U+FFFD held by
  // the file are not counted.
  size_t replacements;
};

const t_replaced_case kReplaced[] = {
    {"plain ASCII", "1200;4;0;alu;a;\n", 0},
    {"UTF-8 with a euro sign", "T\xC3\xBCr \xE2\x82\xAC 1;\n", 0},
    {"a genuine U+FFFD", "a \xEF\xBF\xBD b\n", 0},
    {"a genuine U+FFFD after the mark", "\xEF\xBB\xBF\xEF\xBF\xBD", 0},
    {"the code page with its u umlaut and euro sign", "T\xFCr \x80 1;\n", 0},
    {"UTF-16 with its mark", std::string("\xFF\xFE\xAC\x20\xFC\0", 6), 0},
    {"nothing", "", 0},
    {"a Latin-1 byte among UTF-8 letters",
     "T\xC3\xBCr \xE2\x82\xAC 1;\nM\xFCller;\n\xE2\x82\xAC 2 \xE2\x82\xAC 3;\n", 1},
    {"a stray byte beside genuine U+FFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xFF", 1},
    {"a character cut short", "\xC3\xBC\xC3\xBC\xE2\x82;", 1},
    {"a byte the code page leaves undefined", "T\xFCr \x81 \x9D;\n", 2},
    {"a lone surrogate in UTF-16",
     std::string("\xFF\xFE\x3D\xD8"
                 "a\0",
                 6),
     1},
    {"an odd last byte in UTF-16", std::string("\xFE\xFF\0a\0", 5), 1},
};

// The count starts at 99 so that the test shows it is overwritten, not added to. Passing the
// decoding struct must leave the text unchanged, and reading the file must give the same count.
TEST(TextEncoding, TellsBytesReplacedNotReplacementCharactersHeld) {
  t_temp_dir dir;
  for (const t_replaced_case& c : kReplaced) {
    SCOPED_TRACE(c.what);
    t_text_decoding decoding;
    decoding.replaced = 99;
    const std::string text = text_as_utf8(c.bytes, &decoding);
    EXPECT_EQ(decoding.replaced, c.replacements);
    EXPECT_EQ(text, text_as_utf8(c.bytes)) << "the count changes nothing of the text";
    const std::string path = dir.file("text.csv");
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    EXPECT_EQ(text_file_decoding(path.c_str()).replaced, c.replacements);
  }
  // A missing file or a null path reports nothing shown otherwise.
  EXPECT_FALSE(text_file_decoding(dir.file("missing.csv").c_str()).shown_otherwise());
  EXPECT_FALSE(text_file_decoding(nullptr).shown_otherwise());
}

// A file of two encodings, UTF-8 letters beside bytes an editor in the code page added,
// shows one of the two otherwise than it was typed, whichever it is read in: read as UTF-8
// the others are U+FFFD, read as the code page the UTF-8 letters are two letters each.
// Either is told. A file of one encoding throughout is read as it was written.
struct t_mixed_case {
  // A label for trace output.
  const char* what;
  std::string bytes;
  // How many bytes were replaced by U+FFFD when the file was read as UTF-8.
  size_t replaced;
  // How many UTF-8 letters were shown as two code page letters each when the file was read in the
  // code page.
  size_t utf8_read_as_code_page;
};

const t_mixed_case kMixed[] = {
    {"UTF-8 throughout", "T\xC3\xBCr 1 \xE2\x80\x93 \xE2\x82\xAC;\n", 0, 0},
    {"Windows-1252 throughout", "T\xFCr 1 \x96 \x80;\nM\xFCller;\n", 0, 0},
    {"one UTF-8 letter and one byte that is not", "T\xC3\xBCr 1 \x96;\n", 0, 1},
    {"many of each, as many bytes as letters",
     "T\xC3\xBCr 1 \x96;\nT\xC3\xBCr 2 \x96;\nT\xC3\xBCr 3 \x96;\n", 0, 3},
    {"more bytes that are not UTF-8", "T\xC3\xBCr \x96 \x96 \x96;\n", 0, 1},
    {"more UTF-8 letters", "T\xC3\xBCr \xC3\xBC \xE2\x82\xAC \x96;\n", 1, 0},
    {"a UTF-8 mark before both", "\xEF\xBB\xBFT\xC3\xBCr \x96;\n", 0, 1},
    {"a byte the code page leaves undefined among both", "T\xC3\xBCr \x81 \x96;\n", 1, 1},
};

// With as many stray bytes as UTF-8 letters, or more, the code page wins, and the letters count as
// read in the code page. With more letters, the stray bytes count as replaced. An undefined code
// page byte adds a replacement in either case.
TEST(TextEncoding, TellsAFileOfTwoEncodingsWhicheverItIsReadIn) {
  t_temp_dir dir;
  for (const t_mixed_case& c : kMixed) {
    SCOPED_TRACE(c.what);
    t_text_decoding decoding;
    const std::string text = text_as_utf8(c.bytes, &decoding);
    EXPECT_EQ(decoding.replaced, c.replaced);
    EXPECT_EQ(decoding.utf8_read_as_code_page, c.utf8_read_as_code_page);
    // shown_otherwise is true exactly when either count is above zero.
    EXPECT_EQ(decoding.shown_otherwise(), c.replaced + c.utf8_read_as_code_page > 0);
    EXPECT_TRUE(is_utf8(text));
    const std::string path = dir.file("text.csv");
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    const t_text_decoding from_file = text_file_decoding(path.c_str());
    EXPECT_EQ(from_file.replaced, c.replaced);
    EXPECT_EQ(from_file.utf8_read_as_code_page, c.utf8_read_as_code_page);
  }
}

// Each decoder writes its count through the pointer, and the preset 99 must be overwritten. A
// genuine U+FFFD is not counted. The 14 UTF-32 bytes hold three units plus two left over, giving
// three replacements.
TEST(TextEncoding, EachDecoderCountsWhatItReplaces) {
  struct t_decoder_case {
    const char* what;
    std::string (*decode)(const std::string& bytes, size_t* replacements);
    std::string bytes;
    size_t replacements;
  };
  const t_decoder_case cases[] = {
      {"UTF-8, stray bytes", utf8_with_replacements, "\x80 \xC3 \xEF\xBF\xBD", 2},
      {"UTF-8, a surrogate byte by byte", utf8_with_replacements, "\xED\xA0\x80", 3},
      {"Windows-1252, all five undefined", utf8_from_windows_1252, "\x81\x8D\x8F\x90\x9D\x80", 5},
      {"UTF-16 little endian, a pair and a lone low half",
       [](const std::string& b, size_t* r) { return utf8_from_utf16(b, false, r); },
       std::string("\x3D\xD8\x29\xDD\x29\xDD", 6), 1},
      {"UTF-32, a surrogate, a unit above U+10FFFF and bytes left over",
       [](const std::string& b, size_t* r) { return utf8_from_utf32(b, true, r); },
       std::string("\0\0\xD8\0\0\x11\0\0\0\0\0A\0\0", 14), 3},
      {"UTF-32, characters alone",
       [](const std::string& b, size_t* r) { return utf8_from_utf32(b, false, r); },
       std::string("\xFD\xFF\0\0\x29\xF5\x01\0", 8), 0},
  };
  for (const t_decoder_case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t replacements = 99;
    c.decode(c.bytes, &replacements);
    EXPECT_EQ(replacements, c.replacements);
  }
}
