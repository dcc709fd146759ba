// Hindi, the translation whose three-byte script makes the capacities bind and which only
// a stored language name reaches: its tight fits, its script, and its name matched with
// its case.
#include "tests/texts/ui_text_slots.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes the bytes up to the first NUL within the capacity; a buffer with no NUL yields all
// capacity bytes, so the read never goes past the buffer.
std::string text_of(const t_ui_text_slot& slot) {
  return std::string(slot.text, strnlen(slot.text, slot.capacity));
}

// Snapshots every buffer in kAllUiTextSlots order, so two snapshots compare buffer by buffer.
std::vector<std::string> catalogue_texts() {
  std::vector<std::string> texts;
  for (const auto& slot : kAllUiTextSlots) texts.push_back(text_of(slot));
  return texts;
}

// The code points of a UTF-8 text, or an empty list with ok false when it is not UTF-8.
std::vector<unsigned long> code_points(const std::string& text, bool& ok) {
  std::vector<unsigned long> points;
  ok = true;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: below 0x80 one byte, 0xC2 to 0xDF two, 0xE0 to 0xEF
    // three, 0xF0 and up four; continuation bytes and the overlong leads 0xC0 and 0xC1 give 0 and
    // reject the text.
    std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
      ok = false;
      return {};
    }
    // The mask keeps the lead's payload bits. For U+0915, E0 A4 95: 0x7F >> 3 is 0x0F, and E0 &
    // 0x0F is 0; then (0 << 6) | 0x24 is 0x24, and (0x24 << 6) | 0x15 is 0x915.
    unsigned long code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      // Each following byte must have 10 as its top bits, or the text is rejected.
      if ((next & 0xC0) != 0x80) {
        ok = false;
        return {};
      }
      code = (code << 6) | (next & 0x3F);
    }
    points.push_back(code);
    i += length;
  }
  return points;
}

// Names a catalogue buffer, the bytes its Hindi text takes with the NUL, and the buffer's
// capacity.
struct t_fit {
  const char* buffer;
  std::size_t bytes_with_nul;
  std::size_t capacity;
};

// The Hindi texts that come closest to their capacities, tightest first.
const t_fit kTightFits[] = {
    {"txt_copy", 28, 32},
    {"txt_save_all", 55, 64},
    {"txt_this_will_restore_all_parameters_to", 339, 352},
    {"txt_the_stock_of_material_has_been", 338, 352},
};

TEST(HindiTexts, TheTightFitsTakeTheirExactBytesAndNoOtherTextIsTighter) {
  // English comes first so every buffer starts from a known text before Hindi is written over it.
  set_language("English");
  set_language("Hindi");
  // Ends as the largest spare among the listed fits; spares are 4, 9, 13 and 14, so it becomes 14.
  std::size_t loosest_fit = 0;
  for (const t_fit& fit : kTightFits) {
    SCOPED_TRACE(fit.buffer);
    const t_ui_text_slot* slot = nullptr;
    // A name with no buffer leaves slot null, and the assert ends the test.
    for (const auto& s : kAllUiTextSlots)
      if (std::strcmp(s.name, fit.buffer) == 0) slot = &s;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->capacity, fit.capacity);
    EXPECT_EQ(text_of(*slot).size() + 1, fit.bytes_with_nul);
    loosest_fit = std::max(loosest_fit, fit.capacity - fit.bytes_with_nul);
  }
  // 32 - 28 = 4 bytes, the smallest spare of any buffer.
  const std::size_t tightest = kTightFits[0].capacity - kTightFits[0].bytes_with_nul;
  for (const auto& slot : kAllUiTextSlots) {
    SCOPED_TRACE(slot.name);
    const std::size_t used = text_of(slot).size() + 1;
    // Asserting first keeps the unsigned subtraction below from wrapping when a text overflows.
    ASSERT_LE(used, slot.capacity);
    const std::size_t spare = slot.capacity - used;
    EXPECT_GE(spare, tightest) << "txt_copy should leave the fewest bytes to spare";
    bool named = false;
    for (const t_fit& fit : kTightFits) named = named || std::strcmp(fit.buffer, slot.name) == 0;
    // An unlisted buffer must keep at least 14 spare bytes, so a text that comes closer fails
    // until it is added to kTightFits.
    if (!named) {
      EXPECT_GE(spare, loosest_fit) << "tighter than the stated fits";
    }
  }
}

TEST(HindiTexts, OutsideAsciiEveryCharacterIsDevanagariAndNoTextHoldsADoubleQuote) {
  set_language("English");
  set_language("Hindi");
  for (const auto& slot : kAllUiTextSlots) {
    SCOPED_TRACE(slot.name);
    const std::string text = text_of(slot);
    EXPECT_EQ(text.find('"'), std::string::npos);
    bool ok = false;
    const std::vector<unsigned long> points = code_points(text, ok);
    EXPECT_TRUE(ok) << "not valid UTF-8";
    for (unsigned long code : points) {
      EXPECT_TRUE(code < 0x80 || (code >= 0x900 && code <= 0x97F))
          << "U+" << std::hex << code << " is neither ASCII nor Devanagari (joiners included)";
    }
  }
}

// Only "Hindi" itself reaches the Hindi texts; the stored name is matched with its case.
TEST(HindiTexts, ANameDifferingOnlyInCaseSelectsEnglish) {
  set_language("English");
  const std::vector<std::string> english = catalogue_texts();
  set_language("Hindi");
  // Without this, the equality checks below could pass if Hindi wrote nothing.
  ASSERT_NE(catalogue_texts(), english);
  for (const char* name : {"hindi", "HINDI", "HIndi", "hINDI"}) {
    SCOPED_TRACE(name);
    // Hindi is shown before each variant, so a variant that changed nothing would leave Hindi
    // texts and fail the comparison with English.
    set_language("Hindi");
    set_language(name);
    EXPECT_EQ(catalogue_texts(), english);
  }
}

}  // namespace
