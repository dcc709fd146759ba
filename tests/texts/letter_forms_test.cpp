// Letters whose bytes matter beyond how they look: a dotted capital I that is not the
// ASCII I, a combining mark kept where the text was written with one, and precomposed
// letters everywhere else. An editor or tool that normalises Unicode would change
// these bytes while the texts still look the same.
#include "tests/texts/ui_text_slots.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string text_of(const t_ui_text_slot& slot) {
  return std::string(slot.text, strnlen(slot.text, slot.capacity));
}

std::string text_named(const char* name) {
  for (const auto& slot : kAllUiTextSlots)
    if (std::strcmp(slot.name, name) == 0) return text_of(slot);
  ADD_FAILURE() << "no catalogue buffer " << name;
  return {};
}

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 0xF];
  }
  return out;
}

// The code points of a UTF-8 text; ok turns false at the first malformed sequence.
std::vector<unsigned long> code_points(const std::string& text, bool& ok) {
  std::vector<unsigned long> points;
  ok = true;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
      ok = false;
      return points;
    }
    unsigned long code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(code);
    i += length;
  }
  return points;
}

bool is_combining_mark(unsigned long code) {
  return (code >= 0x300 && code <= 0x36F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
         (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF);
}

struct t_letter_form {
  const char* language;
  const char* buffer;
  const char* bytes;
  bool whole;  // false: the text begins with the bytes
};

const t_letter_form kLetterForms[] = {
    // The ASCII I here, the dotted capital (c4 b0) there: two different letters.
    {"Turkish", "txt_statistics", "Istatistik", true},
    {"Turkish", "txt_download", "\xc4\xb0ndir", true},
    // Dotless i (c4 b1), in both printing captions.
    {"Turkish", "txt_print", "Bask\xc4\xb1", true},
    {"Turkish", "txt_printing", "Bask\xc4\xb1", true},
    // The numero sign, three bytes, opens the index caption.
    {"Ukrainian", "txt_piece_s_index", "\xe2\x84\x96", false},
    // 18 bytes: each dot below is the combining U+0323 (cc a3) after e-circumflex and after a.
    {"Vietnamese", "txt_current_date", "Ngay hi\xc3\xaa\xcc\xa3n ta\xcc\xa3i", true},
};

TEST(LetterForms, EachTextHoldsItsLettersInTheirOwnBytes) {
  for (const t_letter_form& form : kLetterForms) {
    SCOPED_TRACE(std::string(form.language) + " " + form.buffer);
    set_language("English");
    set_language(form.language);
    const std::string text = text_named(form.buffer);
    const std::string expected = form.bytes;
    if (form.whole)
      EXPECT_EQ(hex(text), hex(expected));
    else
      EXPECT_EQ(hex(text.substr(0, expected.size())), hex(expected));
  }
}

struct t_combining_marks {
  const char* language;
  const char* allowed_in;  // the one buffer that keeps its combining marks, or null
};

const t_combining_marks kPrecomposed[] = {
    {"Turkish", nullptr},
    {"Ukrainian", nullptr},
    {"Vietnamese", "txt_current_date"},
};

TEST(LetterForms, LettersArePrecomposedOutsideTheTextsWrittenWithCombiningMarks) {
  for (const t_combining_marks& language : kPrecomposed) {
    SCOPED_TRACE(language.language);
    set_language("English");
    set_language(language.language);
    for (const auto& slot : kAllUiTextSlots) {
      if (language.allowed_in != nullptr && std::strcmp(slot.name, language.allowed_in) == 0)
        continue;
      SCOPED_TRACE(slot.name);
      bool ok = false;
      for (unsigned long code : code_points(text_of(slot), ok))
        EXPECT_FALSE(is_combining_mark(code)) << "combining mark U+" << std::hex << code;
      EXPECT_TRUE(ok) << "not valid UTF-8";
    }
  }
}

// Inside Ukrainian words the apostrophe is the ASCII one; only the name prompt writes the
// right single quotation mark, and no text uses the modifier letter apostrophe.
TEST(LetterForms, UkrainianApostrophesAreAsciiExceptInTheNamePrompt) {
  const std::string right_quote = "\xe2\x80\x99";
  const std::string modifier_apostrophe = "\xca\xbc";
  set_language("English");
  set_language("Ukrainian");
  std::size_t ascii_inside_words = 0;
  for (const auto& slot : kAllUiTextSlots) {
    SCOPED_TRACE(slot.name);
    const std::string text = text_of(slot);
    EXPECT_EQ(text.find(modifier_apostrophe), std::string::npos);
    if (std::strcmp(slot.name, "txt_give_a_name") == 0) {
      EXPECT_NE(text.find(right_quote), std::string::npos);
      EXPECT_EQ(text.find('\''), std::string::npos);
      continue;
    }
    EXPECT_EQ(text.find(right_quote), std::string::npos);
    // Between two letters of the Cyrillic block (two bytes each, lead d0 or d1).
    for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 1)) {
      if (at >= 2 && at + 1 < text.size()) {
        const unsigned char before = static_cast<unsigned char>(text[at - 2]);
        const unsigned char after = static_cast<unsigned char>(text[at + 1]);
        if ((before == 0xd0 || before == 0xd1) && (after == 0xd0 || after == 0xd1))
          ++ascii_inside_words;
      }
    }
  }
  EXPECT_GT(ascii_inside_words, 0u) << "no word with the ASCII apostrophe";
}

}  // namespace
