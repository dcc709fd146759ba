// Typed sizes: parsed exactly, range-checked, rounded onto the grid and written back;
// the warning parsers tell the user through the message seam.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/message_box.h"
#include "dialogs/size_input.h"
#include "tests/support/locale_guard.h"
#include "texts/ui_texts.h"

namespace {
// One captured message box call: text and title as converted from UTF-8, plus the style flags so
// the checks can test wxOK and wxCENTRE.
struct Shown {
  wxString text, title;
  long style;
};
std::vector<Shown> g_shown;

// Stands in for the message box: each call is appended to g_shown in order, and the return of wxOK
// answers the box as if the user pressed OK.
int record(const char* text, const char* title, long style) {
  g_shown.push_back({wxString::FromUTF8(text), wxString::FromUTF8(title), style});
  return wxOK;
}

class SizeInput : public ::testing::Test {
 protected:
  // English texts are filled first so that the expected "Invalid number" and "Message" hold. The
  // previous message function is saved so TearDown can put it back.
  void SetUp() override {
    fill_ui_texts_english();
    g_shown.clear();
    m_before = set_message_box_function(record);
  }
  void TearDown() override {
    set_message_box_function(m_before);
    // Refilled because MessageUsesTheCurrentLanguageText overwrites txt_invalid_number; without
    // this, later tests would see that text.
    fill_ui_texts_english();
  }

 private:
  t_message_box_function m_before = nullptr;
};

// Shared by the four parsers: typed text, grid index, fraction out, text to show out; the int is
// the result code.
typedef int (*t_parser)(const wxString&, int, t_fraction&, wxString&);

// Result 0 is accepted, 1 is text that does not parse, and 2 is a number out of range. The cases
// show that index 3 rounds up to sixteenths ("1/3" becomes 6/16, shown "0 3/8"), index 2 to
// eighths and index 0 to halves, while -1 and 64 leave the fraction as typed.
struct ParserCase {
  const char* typed;
  int index;
  int result;
  const char* shown;  // written back when accepted
};

void run(t_parser parser, const ParserCase& c, bool warns) {
  SCOPED_TRACE(c.typed);
  g_shown.clear();
  t_fraction value;
  // A sentinel: a rejected input must leave the text to show unwritten.
  wxString shown = "untouched";
  EXPECT_EQ(parser(wxString::FromUTF8(c.typed), c.index, value, shown), c.result);
  if (c.result == k_size_input_accepted) {
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(g_shown.empty());
    return;
  }
  EXPECT_EQ(shown, "untouched");
  if (!warns) {
    EXPECT_TRUE(g_shown.empty());
    return;
  }
  ASSERT_EQ(g_shown.size(), 1u);
  // The warning is the current txt_invalid_number, a colon, a space and the typed text unchanged.
  EXPECT_EQ(g_shown[0].text, "Invalid number: " + wxString::FromUTF8(c.typed));
  EXPECT_EQ(g_shown[0].title, "Message");
  EXPECT_EQ(g_shown[0].style & wxOK, wxOK);
  EXPECT_EQ(g_shown[0].style & wxCENTRE, wxCENTRE);
}

// Shared by the length and non-negative parsers, which only part at zero. Negative input gives 2
// for both, while a zero denominator, a sign inside a fraction, nan, inf, huge exponents and a
// decimal comma in the C locale give 1.
const ParserCase kCommon[] = {
    {"3/32", 3, 0, "0 1/8"},    {"1/3", 3, 0, "0 3/8"},       {"5 1/32", 3, 0, "5 1/16"},
    {"15/16", 3, 0, "0 15/16"}, {"2/4", 3, 0, "0 1/2"},       {"12.50", 3, 0, "12.5"},
    {"12 1/3", 2, 0, "12 3/8"}, {"12 3/16", 3, 0, "12 3/16"}, {" 7 ", 3, 0, "7"},
    {"1/3", 0, 0, "0 1/2"},     {"1/3", -1, 0, "0 1/3"},      {"1/3", 64, 0, "0 1/3"},
    {"abc", 3, 1, nullptr},     {"12 3/0", 3, 1, nullptr},    {"3/0", 3, 1, nullptr},
    {"2 -1/4", 3, 1, nullptr},  {"2 1/-4", 3, 1, nullptr},    {"nan", 3, 1, nullptr},
    {"inf", 3, 1, nullptr},     {"1e15", 3, 1, nullptr},      {"1e300", 3, 1, nullptr},
    {"12,5", 3, 1, nullptr},    {"-5", 3, 2, nullptr},        {"-1/4", 3, 2, nullptr},
};
}  // namespace

TEST_F(SizeInput, LengthsMustBeGreaterThanZero) {
  for (const ParserCase& c : kCommon) run(parse_length_input, c, false);
  for (const ParserCase& c : kCommon) run(parse_length_input_or_warn, c, true);
  // Zero, a value as tiny as 0.0000005 and empty text are all out of range for a length (2), not
  // unparseable (1).
  const ParserCase zero[] = {{"0", 3, 2, nullptr},
                             {"0.0000005", 3, 2, nullptr},
                             {"0 0/16", 3, 2, nullptr},
                             {"", 3, 2, nullptr}};
  for (const ParserCase& c : zero) run(parse_length_input, c, false);
  for (const ParserCase& c : zero) run(parse_length_input_or_warn, c, true);
}

TEST_F(SizeInput, NonNegativeSizesMayBeZero) {
  for (const ParserCase& c : kCommon) run(parse_non_negative_input, c, false);
  for (const ParserCase& c : kCommon) run(parse_non_negative_input_or_warn, c, true);
  // Empty text and a tiny negative both come back as "0" here.
  const ParserCase zero[] = {{"0", 3, 0, "0"}, {"-0.0000005", 3, 0, "0"}, {"", 3, 0, "0"}};
  for (const ParserCase& c : zero) run(parse_non_negative_input, c, false);
  for (const ParserCase& c : zero) run(parse_non_negative_input_or_warn, c, true);
}

// The fraction itself holds the rounded value in lowest terms, 12 3/8 rather than 12 6/16.
TEST_F(SizeInput, AcceptedValueIsTheRoundedFraction) {
  t_fraction value;
  wxString shown;
  ASSERT_EQ(parse_length_input("12 1/3", 3, value, shown), 0);
  EXPECT_EQ(value.whole, 12);
  EXPECT_EQ(value.numerator, 3);
  EXPECT_EQ(value.denominator, 8);
}

TEST_F(SizeInput, MessageUsesTheCurrentLanguageText) {
  // Writes the global text buffer directly; TearDown restores English.
  std::snprintf(txt_invalid_number, sizeof txt_invalid_number, "%s", "Ung\xc3\xbcltige Zahl");
  t_fraction value;
  wxString shown;
  EXPECT_EQ(parse_non_negative_input_or_warn(wxString::FromUTF8("\xc3\xa4"), 3, value, shown), 1);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].text, wxString::FromUTF8("Ung\xc3\xbcltige Zahl: \xc3\xa4"));
}

TEST_F(SizeInput, DecimalCommaLocaleReadsAndWritesAComma) {
  // The guard switches the numeric locale for this scope; ok() fails when the locale cannot be
  // set. Under it a comma is the decimal mark and "12.5" becomes unparseable (1), while fractions
  // read as before.
  t_numeric_locale_guard guard(kDecimalCommaLocale);
  ASSERT_TRUE(guard.ok());
  t_fraction value;
  wxString shown;
  EXPECT_EQ(parse_length_input("12,50", 3, value, shown), 0);
  EXPECT_EQ(shown, "12,5");
  EXPECT_EQ(parse_length_input("3/32", 3, value = t_fraction(), shown), 0);
  EXPECT_EQ(shown, "0 1/8");
  EXPECT_EQ(parse_length_input("12.5", 3, value = t_fraction(), shown), 1);
}
