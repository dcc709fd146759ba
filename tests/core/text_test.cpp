// Owned texts: construction, case-blind comparison, editing and CSV quoting.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "core/text.h"

TEST(Text, IsNeverNull) {
  t_string empty;
  t_string from_null(static_cast<const char*>(nullptr));
  t_string from_wide_null(static_cast<const wchar_t*>(nullptr));
  for (const t_string* s : {&empty, &from_null, &from_wide_null}) {
    ASSERT_NE(s->c_str(), nullptr);
    EXPECT_STREQ(s->c_str(), "");
    EXPECT_TRUE(s->is_empty());
    EXPECT_EQ(s->length(), 0);
  }
  t_string s("abc");
  s = static_cast<const char*>(nullptr);
  EXPECT_STREQ(s.c_str(), "");
}

struct BuildCase {
  t_string built;
  const char* text;
};

TEST(Text, BuildsFromNumbersAndPieces) {
  const BuildCase cases[] = {
      {t_string(-42), "-42"},
      {t_string(1234567890123LL), "1234567890123"},
      {t_string('x'), "x"},
      {t_string('\0'), ""},
      {t_string(2.5), "2.500000"},
      {t_string(2, 3.14159), "3.14"},
      {t_string(3, 3.14159), "3.142"},
      {t_string(5, 3.14159), "3.141590"},
      {t_string("abcdef", 3), "abc"},
      {t_string("abcdef", 0), ""},
      {t_string("ab", 5), "ab"},
      {t_string("ab", "cd"), "abcd"},
      {t_string("a", nullptr, "c"), "ac"},
      {t_string("a", "b", "c", "d"), "abcd"},
      {t_string(L"wide"), "wide"},
      {t_string("ab") + "cd", "abcd"},
      {t_string("ab") + static_cast<const char*>(nullptr), "ab"},
      {t_string("ab") + L"cd", "abcd"},
      {t_string("ab") + t_string("cd"), "abcd"},
  };
  for (const BuildCase& c : cases) EXPECT_STREQ(c.built.c_str(), c.text);
}

TEST(Text, NumberAssignments) {
  t_string s;
  s = 13;
  EXPECT_STREQ(s.c_str(), "13");
  s = true;
  EXPECT_STREQ(s.c_str(), "1");
  s = false;
  EXPECT_STREQ(s.c_str(), "0");
  s = -9000000000LL;
  EXPECT_STREQ(s.c_str(), "-9000000000");
  s = 1e300;  // "%lf" of the largest doubles needs some 310 characters
  EXPECT_EQ(s.length(), 308);
  s.set_number(2, 1.005);
  EXPECT_STREQ(s.c_str(), "1.00");
  s = 'q';
  EXPECT_STREQ(s.c_str(), "q");
}

TEST(Text, WideTextTheLocaleCannotExpressStaysTerminated) {
  const char* old = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = old ? old : "C";
  std::setlocale(LC_CTYPE, "C");
  t_string s(L"a\u00e9b");
  EXPECT_EQ(s.length(), 3);
  EXPECT_EQ(s.at(0), 'a');
  EXPECT_EQ(s.at(2), 'b');
  if (std::setlocale(LC_CTYPE, "C.UTF-8") || std::setlocale(LC_CTYPE, "en_US.UTF-8")) {
    t_string utf8(L"a\u00e9b");
    EXPECT_STREQ(utf8.c_str(),
                 "a\xc3\xa9"
                 "b");
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Text, ComparesWithoutCase) {
  EXPECT_TRUE(t_string("ABS") == t_string("abs"));
  EXPECT_TRUE(t_string("ABS") == "abs");
  EXPECT_TRUE(t_string("ABS") != "abt");
  EXPECT_LT(t_string("a").compare_ignore_case("B"), 0);
  EXPECT_GT(t_string("b").compare_ignore_case(t_string("A")), 0);
  EXPECT_EQ(t_string("").compare_ignore_case(static_cast<const char*>(nullptr)), 0);
}

TEST(Text, SelfAssignmentKeepsTheText) {
  t_string s("steel");
  const t_string& same = s;
  s = same;
  EXPECT_STREQ(s.c_str(), "steel");
  s = s.c_str();
  EXPECT_STREQ(s.c_str(), "steel");
  s = s.c_str() + 2;
  EXPECT_STREQ(s.c_str(), "eel");
  s += s;
  EXPECT_STREQ(s.c_str(), "eeleel");
}

TEST(Text, Editing) {
  t_string s("ab");
  s.remove_last(3);
  EXPECT_STREQ(s.c_str(), "");
  s = "abcd";
  s.remove_last(0);
  EXPECT_STREQ(s.c_str(), "abcd");
  s.remove_last(1);
  EXPECT_STREQ(s.c_str(), "abc");
  s = "abcd";
  s.erase(1, 10);
  EXPECT_STREQ(s.c_str(), "a");
  s = "abcd";
  s.erase(1, 2);
  EXPECT_STREQ(s.c_str(), "ad");
  s.erase(5, 1);
  s.erase(0, 0);
  EXPECT_STREQ(s.c_str(), "ad");
  EXPECT_EQ(s.find('d'), 1);
  EXPECT_EQ(s.find('z'), -1);
  EXPECT_TRUE(s.contains('a'));
  EXPECT_STREQ(s.upper().c_str(), "AD");
  s = " \t a b \n";
  s.trim();
  EXPECT_STREQ(s.c_str(), "a b");
  s = "   ";
  s.trim();
  EXPECT_STREQ(s.c_str(), "");
  s = "x";
  s.clear();
  EXPECT_TRUE(s.is_empty());
}

TEST(Text, SplitsLines) {
  t_string s("one\n\nthree");
  EXPECT_EQ(s.count_lines(), 3);
  char** lines = nullptr;
  ASSERT_EQ(s.split_lines(lines), 3);
  EXPECT_STREQ(lines[0], "one");
  EXPECT_STREQ(lines[1], "");
  EXPECT_STREQ(lines[2], "three");
  for (int i = 0; i < 3; ++i) delete[] lines[i];
  delete[] lines;

  char* slots[4] = {nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(t_string("a\n").split_lines_into(slots, 1), 2);
  EXPECT_STREQ(slots[1], "a");
  EXPECT_STREQ(slots[2], "");
  delete[] slots[1];
  delete[] slots[2];

  t_string empty;
  EXPECT_EQ(empty.count_lines(), 0);
  EXPECT_EQ(empty.split_lines(lines), 0);
  EXPECT_EQ(lines, nullptr);
}

struct QuoteCase {
  const char* text;
  const char* csv;
};

TEST(Text, QuotesForCsvOnlyWhenNeeded) {
  const QuoteCase cases[] = {
      {"plain label", "plain label"},
      {"0042", "0042"},
      {"", ""},
      {"a;b", "\"a;b\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"5\" pipe", "\"5\"\" pipe\""},
      {"0\"", "\"0\"\"\""},
  };
  for (const QuoteCase& c : cases) {
    t_string s(c.text);
    s.quote_for_csv(';');
    EXPECT_STREQ(s.c_str(), c.csv);
  }
  t_string comma("a;b");
  comma.quote_for_csv(',');
  EXPECT_STREQ(comma.c_str(), "a;b");
  t_string empty;
  empty.quote();
  EXPECT_STREQ(empty.c_str(), "\"\"");
}
