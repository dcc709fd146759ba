// Texts whose length in bytes is known exactly: the tightest fits and the longest texts
// of some translations. A reworded text that changes its length shows here, naming the
// language and the buffer, before it can crowd its buffer or a window's layout.
#include "tests/texts/ui_text_slots.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct t_byte_length {
  const char* language;
  const char* buffer;
  std::size_t bytes_with_nul;
};

const t_byte_length kByteLengths[] = {
    {"Indonesian", "txt_you_may_not_have_enough_rights", 196},
    {"Indonesian", "txt_copy", 8},
    {"Italian", "txt_reused", 13},
    {"Italian", "txt_not_all_pieces_have_been_optimized", 243},
    {"Latvian", "txt_copy", 7},
    {"Latvian", "txt_number", 7},
    {"Latvian", "txt_not_all_pieces_have_been_optimized", 412},
    {"Lithuanian", "txt_the_optimization_was_not_performed", 209},
    {"Lithuanian", "txt_copy", 10},
    {"Lithuanian", "txt_number", 10},
    {"Hungarian", "txt_copy", 9},
    {"Hungarian", "txt_not_all_pieces_have_been_optimized", 238},
    {"Malaysian", "txt_copy", 8},
    {"Malaysian", "txt_not_all_pieces_have_been_optimized", 216},
    {"Slovenian", "txt_number", 10},
    {"Slovenian", "txt_not_all_pieces_have_been_optimized", 210},
    {"Spanish", "txt_number", 8},
    {"Spanish", "txt_not_all_pieces_have_been_optimized", 260},
    {"Swedish", "txt_copy", 8},
    {"Swedish", "txt_not_all_pieces_have_been_optimized", 418},
    {"Thai", "txt_copy", 16},
    {"Thai", "txt_number", 16},
    {"Thai", "txt_not_all_pieces_have_been_optimized", 526},
};

TEST(TextByteLengths, EachTextTakesItsKnownNumberOfBytes) {
  for (const t_byte_length& c : kByteLengths) {
    SCOPED_TRACE(std::string(c.language) + " " + c.buffer);
    set_language("English");
    set_language(c.language);
    const t_ui_text_slot* slot = nullptr;
    for (const auto& s : kAllUiTextSlots)
      if (std::strcmp(s.name, c.buffer) == 0) slot = &s;
    ASSERT_NE(slot, nullptr);
    const char* end = static_cast<const char*>(std::memchr(slot->text, '\0', slot->capacity));
    ASSERT_NE(end, nullptr) << "no NUL inside the buffer";
    EXPECT_EQ(static_cast<std::size_t>(end - slot->text) + 1, c.bytes_with_nul);
  }
}

// The Latvian message on unoptimized pieces has two blanks before its last sentence; a
// cleanup that squeezes them would shorten it by a byte and change its wording.
TEST(TextByteLengths, LatvianKeepsBothBlanksBeforeItsLastSentence) {
  set_language("English");
  set_language("Latvian");
  const std::string text(txt_not_all_pieces_have_been_optimized);
  EXPECT_NE(text.find("visu.  L\xc5\xab"
                      "dzu"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("   "), std::string::npos);
}

}  // namespace
