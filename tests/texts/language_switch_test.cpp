// The language switch: which names it knows, in which order, and what it runs.
#include "tests/texts/ui_text_slots.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The names exactly as the interface settings store them, in comparison order.
const char* const kLanguageNames[] = {
    "Afrikaans",  "Albanian", "Arabic",     "Bulgarian", "Chinese",    "Croatian",
    "Czech",      "Danish",   "Dutch",      "English",   "Estonian",   "Finnish",
    "French",     "German",   "Greek",      "Hungarian", "Indonesian", "Italian",
    "Korean",     "Latvian",  "Lithuanian", "Malaysian", "Norwegian",  "Polish",
    "Portuguese", "Romana",   "Russian",    "Slovak",    "Slovenian",  "Spanish",
    "Swedish",    "Thai",     "Turkish",    "Ukrainian", "Vietnamese", "Hindi",
};

// Zeroes each whole buffer, then writes a text no language uses, so any buffer a filler leaves
// alone still reads "scribbled". Every buffer must hold at least ten bytes.
void scribble_over_catalogue() {
  for (const auto& slot : kAllUiTextSlots) {
    std::memset(slot.text, 0, slot.capacity);
    std::strcpy(slot.text, "scribbled");
  }
}

std::vector<std::string> catalogue_texts() {
  std::vector<std::string> texts;
  for (const auto& slot : kAllUiTextSlots)
    texts.emplace_back(slot.text, strnlen(slot.text, slot.capacity));
  return texts;
}

// Calls the English filler directly, not through the lookup, so the reference does not depend on
// the switch under test.
std::vector<std::string> english_catalogue() {
  fill_ui_texts_english();
  return catalogue_texts();
}

TEST(LanguageSwitch, KnowsTheThirtySixNamesInOrder) {
  // The table must have exactly as many entries as the list, and each index must hold the same
  // name.
  ASSERT_EQ(sizeof(kLanguageNames) / sizeof(kLanguageNames[0]), language_filler_count);
  for (std::size_t i = 0; i < language_filler_count; ++i) {
    SCOPED_TRACE(kLanguageNames[i]);
    EXPECT_STREQ(language_fillers[i].name, kLanguageNames[i]);
    EXPECT_NE(language_fillers[i].fill, nullptr);
    // A copy, so that a match cannot rest on the linker merging equal literals.
    const std::string name(kLanguageNames[i]);
    // The lookup must return the address of the table entry itself.
    EXPECT_EQ(find_language_filler(name.c_str()), &language_fillers[i]);
  }
}

TEST(LanguageSwitch, EnglishRunsTheEnglishFiller) {
  const t_language_filler* english = find_language_filler("English");
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->fill, &fill_ui_texts_english);
}

TEST(LanguageSwitch, EachNameRunsItsOwnFiller) {
  for (const t_language_filler& language : language_fillers) {
    SCOPED_TRACE(language.name);
    // Both runs start from the same scribbled catalogue. A buffer that set_language reached
    // through English or another filler would differ from the direct run and fail the test.
    scribble_over_catalogue();
    language.fill();
    const std::vector<std::string> expected = catalogue_texts();
    scribble_over_catalogue();
    set_language(language.name);
    EXPECT_EQ(catalogue_texts(), expected);
  }
}

// Every translation has its own texts: no name but English falls back on the English
// filler, and no two names share one.
TEST(LanguageSwitch, EveryTranslationRunsAFillerOfItsOwn) {
  std::set<void (*)()> fillers;
  for (const t_language_filler& language : language_fillers) {
    SCOPED_TRACE(language.name);
    // The two sides are true together only for English. For every other name, both must be false.
    EXPECT_EQ(language.fill == &fill_ui_texts_english, std::strcmp(language.name, "English") == 0);
    // insert reports false when the filler is already in the set, so two names sharing one filler
    // fail here.
    EXPECT_TRUE(fillers.insert(language.fill).second) << "shares its filler with another name";
  }
  // With 36 entries, 36 distinct pointers means every entry has its own filler.
  EXPECT_EQ(fillers.size(), language_filler_count);
}

// Names that only resemble a known one.
const char* const kUnknownNames[] = {
    "Romanian", "",        "english",  "ENGLISH", "german", "German ",
    " German",  "Deutsch", "Romana\n", "Hind",    "Hindii", "Chinese (Simplified)",
    "\xc3\xa9",
};

TEST(LanguageSwitch, AnyOtherNameFillsEnglish) {
  const std::vector<std::string> english = english_catalogue();
  for (const char* name : kUnknownNames) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    EXPECT_EQ(find_language_filler(name), nullptr);
    // Scribbling first means a name that wrote nothing would keep "scribbled" and fail. Matching
    // English shows the whole English fill ran.
    scribble_over_catalogue();
    set_language(name);
    EXPECT_EQ(catalogue_texts(), english);
  }
}

TEST(LanguageSwitch, NullNameFillsEnglish) {
  const std::vector<std::string> english = english_catalogue();
  EXPECT_EQ(find_language_filler(nullptr), nullptr);
  scribble_over_catalogue();
  // A null name must not be looked up as a string; it falls back to English like an unknown name.
  set_language(nullptr);
  EXPECT_EQ(catalogue_texts(), english);
}

}  // namespace
