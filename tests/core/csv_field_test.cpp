// The field reader of the CSV importers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/csv_field.h"

namespace {
// Splits text the way the importers walk a line.
std::vector<std::string> fields_of(const char* text, char separator) {
  std::vector<std::string> fields;
  char field[64];
  size_t length = 0;
  const char* p = text;
  while (next_csv_field(p, separator, field, sizeof field, length)) {
    fields.push_back(field);
    EXPECT_EQ(std::strlen(field), length);
    p += length + 1;
  }
  return fields;
}
}  // namespace

struct SplitCase {
  const char* text;
  std::vector<std::string> fields;
};

TEST(CsvField, SplitsAtSeparatorsAndLineFeeds) {
  const SplitCase cases[] = {
      {"a;b\n", {"a", "b"}},
      {"a;b", {"a"}},
      {"a;;b;\n", {"a", "", "b", ""}},
      {"\n", {""}},
      {"", {}},
      {"1200;2;label\n600;1;x\n", {"1200", "2", "label", "600", "1", "x"}},
      {"a,b;c\n", {"a,b", "c"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(fields_of(c.text, ';'), c.fields) << c.text;
}

TEST(CsvField, EndOfTextIsNotDelivered) {
  char field[8] = "keep";
  size_t length = 99;
  EXPECT_FALSE(next_csv_field("abc", ';', field, sizeof field, length));
  EXPECT_EQ(length, 3u);
  EXPECT_STREQ(field, "keep");
  EXPECT_TRUE(next_csv_field("\nabc", ';', field, sizeof field, length));
  EXPECT_EQ(length, 0u);
  EXPECT_STREQ(field, "");
  EXPECT_FALSE(next_csv_field(nullptr, ';', field, sizeof field, length));
}

TEST(CsvField, NeverWritesPastTheBuffer) {
  std::string line(100, 'x');
  line += ";next\n";
  char field[16 + 4];
  std::memset(field, '#', sizeof field);
  size_t length = 0;
  ASSERT_TRUE(next_csv_field(line.c_str(), ';', field, 16, length));
  EXPECT_EQ(length, 100u);  // the caller still advances past the whole field
  EXPECT_EQ(std::strlen(field), 15u);
  for (size_t i = 16; i < sizeof field; ++i) EXPECT_EQ(field[i], '#');
  EXPECT_TRUE(next_csv_field(line.c_str() + length + 1, ';', field, 16, length));
  EXPECT_STREQ(field, "next");
  EXPECT_TRUE(next_csv_field("abc;", ';', nullptr, 0, length));
  EXPECT_EQ(length, 3u);
}

TEST(CsvField, ArrayBufferFormTakesItsCapacityFromTheType) {
  const std::string line = std::string(40, 'y') + ";7\n";
  char field[8];
  int length = -1;
  ASSERT_TRUE(next_csv_field(line.c_str(), ';', field, length));
  EXPECT_EQ(length, 40);
  EXPECT_STREQ(field, "yyyyyyy");
  ASSERT_TRUE(next_csv_field(line.c_str() + length + 1, ';', field, length));
  EXPECT_STREQ(field, "7");
}

struct QuotedCase {
  const char* text;
  std::string written;
};

TEST(CsvField, TextsAreQuotedOnlyWhenTheyWouldShiftFields) {
  const QuotedCase cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"it's", "it's"},
      {"a;b", "\"a;b\""},
      {"12\" pipe", "\"12\"\" pipe\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"a,b", "a,b"},
  };
  for (const QuotedCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string written = csv_text_field(c.text, ';');
    EXPECT_EQ(written, c.written);
    // Read back as the one field of a line.
    const std::string line = written + ";\n";
    char field[64];
    size_t length = 0;
    ASSERT_TRUE(next_quoted_csv_field(line.c_str(), ';', field, sizeof field, length));
    EXPECT_STREQ(field, c.text);
    EXPECT_EQ(length, written.size());
    EXPECT_FALSE(csv_quote_open(written.c_str(), ';'));
  }
}

TEST(CsvField, QuotedFieldsOpenAndClose) {
  const std::pair<const char*, bool> cases[] = {
      {"a;\"b\n", true},   {"a;\"b\";c\n", false}, {"a\"b;c\n", false},
      {"\"a\"\"\n", true}, {"\"\"\n", false},      {"x;\"\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_quote_open(c.first, ';'), c.second) << c.first;
  // A field still open at the end of the text is not delivered; one cut to capacity is.
  char field[4];
  size_t length = 0;
  EXPECT_FALSE(next_quoted_csv_field("\"ab;c\n", ';', field, sizeof field, length));
  ASSERT_TRUE(next_quoted_csv_field("\"abcdef\";\n", ';', field, sizeof field, length));
  EXPECT_STREQ(field, "abc");
  EXPECT_EQ(length, 8u);
}

// A quote that is never closed runs to the end of the text, past every line end, and is
// not delivered; from the field's start csv_quote_open tells it apart from a last field
// that the text merely ends in, which a reader of pieces goes on with.
TEST(CsvField, AQuoteNeverClosedIsToldApartFromAFieldCutShort) {
  struct t_case {
    const char* text;  // from the field's start
    bool never_closed;
  };
  const t_case cases[] = {
      {"\"Door\n7;3;;;Window;90;90;;\n", true},
      {"\"Door\r\n7;3;;;Window;90;90;;\r\n", true},
      {"\"Door\r7;3\r", true},
      {"\"Door\n", true},
      {"\"Door", true},
      {"\"", true},
      {"\"say \"\"hi\"\"\n7;3\n", true},
      {"\"a\"\"", true},
      // Closed, but the text ends before the field does.
      {"\"Door\"", false},
      {"\"Door\" A", false},
      {"\"\"", false},
      {"Door", false},
      {"Do\"or", false},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.text);
    char field[64] = "keep";
    size_t length = 0;
    EXPECT_FALSE(next_quoted_csv_field(c.text, ';', field, sizeof field, length));
    EXPECT_STREQ(field, "keep");
    EXPECT_EQ(length, std::strlen(c.text));
    EXPECT_EQ(csv_quote_open(c.text, ';'), c.never_closed);
  }
}

// A text that starts with a quote closing before the field ends is read as spreadsheets
// read it, without its quotes; no writer gives that spelling back, so a save would change
// the text. Texts quoted whole, blanks after the quote aside, are read as written.
TEST(CsvField, TellsATextQuotedInPartFromOneQuotedWhole) {
  struct t_case {
    const char* field;  // from the field's start to the end of its line
    bool in_part;
    const char* read;
  };
  const t_case cases[] = {
      {"\"A\" frame;\n", true, "A frame"},
      {"\"A\"x\"B\";\n", true, "Ax\"B\""},
      {"\"Rohr\" \"20\";\n", true, "Rohr \"20\""},
      {"\"A\"\t.;\n", true, "A\t."},
      {"\"two\nlines\" x;\n", true, "two\nlines x"},
      {"\"Door\";\n", false, "Door"},
      {"\"Rohr; 20\";\n", false, "Rohr; 20"},
      {"\"12\"\" pipe\";\n", false, "12\" pipe"},
      {"\"\";\n", false, ""},
      {"\"Door\"  ;\n", false, "Door  "},
      {"\"Door\"\n", false, "Door"},
      {"12\" pipe;\n", false, "12\" pipe"},
      {" \"A\" frame;\n", false, " \"A\" frame"},
      {"plain;\n", false, "plain"},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(csv_field_quoted_in_part(c.field, ';'), c.in_part);
    char field[64];
    size_t length = 0;
    ASSERT_TRUE(next_quoted_csv_field(c.field, ';', field, sizeof field, length));
    EXPECT_STREQ(field, c.read) << "the reader reads as before";
  }
  // A quote never closed is refused elsewhere, not named twice.
  EXPECT_FALSE(csv_field_quoted_in_part("\"Door\n", ';'));
  EXPECT_FALSE(csv_field_quoted_in_part(nullptr, ';'));
}
