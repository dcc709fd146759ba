// Every translation that has a PO file, applied through the language switch: the texts
// its facts quote, the rows it keeps in English, the buffers it leaves untouched, its
// longest and fullest texts, and what a switch at run time does to the catalogue.
#include "tests/texts/translation_facts.h"
#include "tests/texts/ui_text_slots.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Scans kAllUiTextSlots in order and returns the first slot whose name matches byte for byte, or
// null when no buffer has that name.
const t_ui_text_slot* find_slot(const char* name) {
  for (const auto& slot : kAllUiTextSlots)
    if (std::strcmp(slot.name, name) == 0) return &slot;
  return nullptr;
}

// An unknown name records a non-fatal failure and yields a static empty slot with null text and
// zero capacity. The test then keeps running: text_of reads it as "", and the quoted-text check's
// ASSERT_LE against capacity 0 stops before memcmp touches the null text.
const t_ui_text_slot& slot_named(const char* name) {
  const t_ui_text_slot* slot = find_slot(name);
  if (slot == nullptr) ADD_FAILURE() << "no catalogue buffer " << name;
  static const t_ui_text_slot missing = {"", nullptr, 0};
  return slot != nullptr ? *slot : missing;
}

// Reads up to the first NUL but never past capacity, so a buffer without a NUL yields all of its
// bytes rather than running over its end.
std::string text_of(const t_ui_text_slot& slot) {
  if (slot.text == nullptr) return {};
  return std::string(slot.text, strnlen(slot.text, slot.capacity));
}

// Every byte of every buffer, behind the NUL too.
std::vector<std::string> catalogue_bytes() {
  std::vector<std::string> bytes;
  // Snapshots are in kAllUiTextSlots order, so index k in one snapshot names the same slot as in
  // any other list built by walking that array.
  for (const auto& slot : kAllUiTextSlots) bytes.emplace_back(slot.text, slot.capacity);
  return bytes;
}

// Switching to English fills the catalogue before it is read, and leaves it in English. The caller
// then applies the language over English, as at start-up.
std::vector<std::string> english_texts() {
  set_language("English");
  std::vector<std::string> texts;
  for (const auto& slot : kAllUiTextSlots) texts.push_back(text_of(slot));
  return texts;
}

// Accepts only well-formed UTF-8. For example, C3 A9 starts with code 0x03, then (0x03 << 6) |
// 0x29 = 0xE9; that is at least 0x80, so it is accepted. Lead bytes C0, C1 and F5 to FF, and a
// stray continuation byte, all fall to the final else and are rejected.
bool is_valid_utf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned long code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is rejected rather than read past the string.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The lowest code each length may carry rejects overlong forms: E0 80 80 decodes to 0, below
    // 0x800. The checks after it reject codes past 0x10FFFF and UTF-16 surrogates.
    const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

std::set<std::string> untouched_of(const t_translation_facts& facts) {
  return std::set<std::string>(facts.untouched, facts.untouched + facts.untouched_count);
}

// How much fuller the buffer is than another, in the reading the language's facts use:
// positive when a fills more of its buffer than b does.
long long fuller_than(const t_translation_facts& facts, std::size_t used_a, std::size_t capacity_a,
                      std::size_t used_b, std::size_t capacity_b) {
  // Compares used_a/capacity_a with used_b/capacity_b by cross-multiplying, which keeps it in
  // integers. For example, 9 of 10 against 18 of 20 gives 9*20 - 18*10 = 0, a tie.
  if (facts.fullest_by_share)
    return static_cast<long long>(used_a * capacity_b) -
           static_cast<long long>(used_b * capacity_a);
  // Spare bytes of b minus spare bytes of a. For example, a using 8 of 10 (2 spare) against b
  // using 15 of 20 (5 spare) gives 3, so a counts as fuller.
  return static_cast<long long>(capacity_b - used_b) - static_cast<long long>(capacity_a - used_a);
}

// A language listed in the facts must run a filler other than the English one, and every other
// table entry must run the English filler. Each listed name must also resolve through
// find_language_filler.
TEST(Translations, EveryLanguageWithFactsHasItsOwnFillerAndNoOtherDoes) {
  ASSERT_GT(kTranslationFactsCount, 0u);
  std::set<std::string> translated;
  for (std::size_t i = 0; i < kTranslationFactsCount; ++i)
    translated.insert(kTranslationFacts[i].language);
  for (const t_language_filler& language : language_fillers) {
    SCOPED_TRACE(language.name);
    if (translated.count(language.name) != 0)
      EXPECT_NE(language.fill, &fill_ui_texts_english);
    else
      EXPECT_EQ(language.fill, &fill_ui_texts_english);
  }
  for (const std::string& name : translated)
    EXPECT_NE(find_language_filler(name.c_str()), nullptr) << name << " is not in the table";
}

TEST(Translations, AfterEnglishEachLanguageShowsWhatItsFactsState) {
  for (std::size_t i = 0; i < kTranslationFactsCount; ++i) {
    const t_translation_facts& facts = kTranslationFacts[i];
    SCOPED_TRACE(facts.language);
    const std::vector<std::string> english = english_texts();
    set_language(facts.language);

    // The comparison length includes the NUL, so a buffer that merely begins with the quoted text
    // still fails.
    for (std::size_t q = 0; q < facts.quoted_count; ++q) {
      const t_ui_text_slot& slot = slot_named(facts.quoted[q].buffer);
      const std::size_t size = std::strlen(facts.quoted[q].text) + 1;
      ASSERT_LE(size, slot.capacity) << slot.name;
      EXPECT_EQ(std::memcmp(slot.text, facts.quoted[q].text, size), 0)
          << slot.name << " reads \"" << text_of(slot) << "\", not \"" << facts.quoted[q].text
          << "\"";
    }

    const std::set<std::string> untouched = untouched_of(facts);
    const std::set<std::string> exact(facts.english_exact,
                                      facts.english_exact + facts.english_exact_count);
    const t_ui_text_slot& longest = slot_named(facts.longest_buffer);
    const t_ui_text_slot& fullest = slot_named(facts.fullest_buffer);
    // The longest and fullest buffers must match their stated sizes exactly. The loop below only
    // checks that no other row exceeds them, so ties pass.
    EXPECT_EQ(text_of(longest).size(), facts.longest_bytes) << longest.name;
    EXPECT_EQ(text_of(fullest).size() + 1, facts.fullest_bytes_with_nul) << fullest.name;

    std::size_t differing = 0;
    std::size_t k = 0;
    for (const auto& slot : kAllUiTextSlots) {
      SCOPED_TRACE(slot.name);
      // english was built in slot order, so k pairs each slot with its own English text.
      const std::string& english_text = english[k++];
      // Asserted before text_of and the size checks rely on the text ending inside its buffer.
      ASSERT_NE(std::memchr(slot.text, '\0', slot.capacity), nullptr) << "no NUL inside the buffer";
      const std::string text = text_of(slot);
      EXPECT_TRUE(is_valid_utf8(text));
      EXPECT_EQ(text.find_first_of("\t\r\n"), std::string::npos);
      // Untouched rows are left out of the differing count and of the longest and fullest bounds.
      if (untouched.count(slot.name) != 0) {
        EXPECT_EQ(text, english_text) << "an untouched buffer keeps its English text";
        continue;
      }
      // A row must equal its English text exactly when it is listed as English-exact. An unlisted
      // row that happens to read English fails, and so does a listed row that differs.
      EXPECT_EQ(exact.count(slot.name) != 0, text == english_text)
          << "reads \"" << text << "\"; only the listed rows hold their English text";
      if (text != english_text) ++differing;
      EXPECT_LE(text.size(), facts.longest_bytes) << "longer than " << facts.longest_buffer;
      EXPECT_LE(fuller_than(facts, text.size() + 1, slot.capacity, facts.fullest_bytes_with_nul,
                            fullest.capacity),
                0)
          << "fuller than " << facts.fullest_buffer;
    }
    EXPECT_EQ(differing, facts.differing_rows);

    // The header is the five column captions joined by ';', checked only when the facts state one.
    if (facts.results_csv_header != nullptr) {
      const std::string header =
          text_of(slot_named("txt_length")) + ";" + text_of(slot_named("txt_material")) + ";" +
          text_of(slot_named("txt_quantity")) + ";" + text_of(slot_named("txt_waste")) + ";" +
          text_of(slot_named("txt_cuts"));
      EXPECT_EQ(header, facts.results_csv_header);
    }
    // These captions are written as CSV cells, so a ';' in any of them would split a cell.
    for (const char* name : {"txt_length", "txt_material", "txt_quantity", "txt_waste", "txt_cuts",
                             "txt_utilized_parts", "txt_utilized_sheets", "txt_reused_waste",
                             "txt_disposed_scrap", "txt_other_statistics"})
      EXPECT_EQ(text_of(slot_named(name)).find(';'), std::string::npos)
          << name << " would split its CSV cell";
    // These are the characters Windows does not allow in file names.
    EXPECT_EQ(text_of(slot_named("txt_pieces_2")).find_first_of("<>:\"/\\|?*"), std::string::npos)
        << "txt_pieces_2 begins file names";
    for (std::size_t p = 0; p < facts.same_text_count; ++p)
      EXPECT_EQ(text_of(slot_named(facts.same_text[p].first)),
                text_of(slot_named(facts.same_text[p].second)))
          << facts.same_text[p].first << " and " << facts.same_text[p].second;
  }
}

// A switch at run time writes over whatever the catalogue holds: the untouched buffers
// keep every byte, a written text changes nothing behind its NUL, and a second switch to
// the same language changes nothing at all.
void expect_switch_over(const t_translation_facts& facts, const std::vector<std::string>& before,
                        const std::vector<std::string>& after_english) {
  // One application over whatever the catalogue holds, with before and after_english read in slot
  // order.
  set_language(facts.language);
  const std::set<std::string> untouched = untouched_of(facts);
  std::size_t k = 0;
  for (const auto& slot : kAllUiTextSlots) {
    SCOPED_TRACE(slot.name);
    const std::string& was = before[k];
    const std::string& expected_text = after_english[k++];
    // The whole buffer, so bytes behind the NUL can be compared as well.
    const std::string now(slot.text, slot.capacity);
    if (untouched.count(slot.name) != 0) {
      EXPECT_EQ(now, was) << "an untouched buffer changed";
      continue;
    }
    EXPECT_EQ(text_of(slot), expected_text);
    // Everything after the written text's NUL must match the earlier snapshot. For example, with
    // the expected text "Start", bytes from offset 6 onward must be unchanged.
    const std::size_t behind = expected_text.size() + 1;
    EXPECT_EQ(now.substr(behind), was.substr(behind)) << "bytes behind the NUL changed";
  }
  // Applying the same language a second time must leave every byte as it was, behind the NUL
  // included.
  const std::vector<std::string> once = catalogue_bytes();
  set_language(facts.language);
  EXPECT_EQ(catalogue_bytes(), once) << "a second application changed the catalogue";
}

// The start-up reading of a language: English first, then the language over it.
std::vector<std::string> language_after_english(const char* language) {
  set_language("English");
  set_language(language);
  std::vector<std::string> texts;
  for (const auto& slot : kAllUiTextSlots) texts.push_back(text_of(slot));
  return texts;
}

TEST(Translations, SwitchOverAFullCatalogueOfOtherTextsKeepsTheUntouchedBuffers) {
  for (std::size_t i = 0; i < kTranslationFactsCount; ++i) {
    const t_translation_facts& facts = kTranslationFacts[i];
    SCOPED_TRACE(facts.language);
    // Taken before the buffers are overwritten below, so it holds the start-up reading.
    const std::vector<std::string> expected = language_after_english(facts.language);
    // Texts that fill each buffer to its last byte, so that any stray write shows.
    std::size_t k = 0;
    for (const auto& slot : kAllUiTextSlots) {
      // Each buffer gets capacity-1 copies of a letter chosen by slot index, cycling a to z; for
      // example, the third slot gets 'c'. It then gets a NUL in its last byte, which assumes a
      // capacity of at least 1.
      std::memset(slot.text, 'a' + static_cast<int>(k++ % 26), slot.capacity - 1);
      slot.text[slot.capacity - 1] = '\0';
    }
    expect_switch_over(facts, catalogue_bytes(), expected);
  }
}

TEST(Translations, SwitchOverAnotherLanguageKeepsItsTextsInTheUntouchedBuffers) {
  for (std::size_t i = 0; i < kTranslationFactsCount; ++i) {
    const t_translation_facts& facts = kTranslationFacts[i];
    const std::vector<std::string> expected = language_after_english(facts.language);
    for (const t_language_filler& other : language_fillers) {
      // Only languages with their own filler are taken as the earlier language, and never the
      // language itself.
      if (other.fill == &fill_ui_texts_english || std::strcmp(other.name, facts.language) == 0)
        continue;
      SCOPED_TRACE(std::string(facts.language) + " over " + other.name);
      // English and then the other language stand for a session already showing that language
      // before the switch.
      set_language("English");
      set_language(other.name);
      expect_switch_over(facts, catalogue_bytes(), expected);
    }
  }
}

}  // namespace
