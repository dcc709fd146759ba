// Buffers a language leaves unwritten: at start-up they read English, after a switch at
// run time they keep what the language shown before wrote there.
#include "tests/texts/ui_text_slots.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// An unknown name records a failure and falls back to the first slot, so the test goes on but
// reads an unrelated buffer.
const t_ui_text_slot& slot_named(const char* name) {
  for (const auto& slot : kAllUiTextSlots)
    if (std::strcmp(slot.name, name) == 0) return slot;
  ADD_FAILURE() << "no catalogue buffer " << name;
  return kAllUiTextSlots[0];
}

// Does not guard against null text; every slot passed here comes from kAllUiTextSlots.
std::string text_of(const t_ui_text_slot& slot) {
  return std::string(slot.text, strnlen(slot.text, slot.capacity));
}

// A buffer the language leaves unwritten, with the English text it must still show after start-up.
struct t_start_up_case {
  const char* language;
  const char* buffer;
  const char* english;
};

// The Interface Settings dialog's group box caption comes from txt_printing.
const t_start_up_case kStartUp[] = {
    {"Estonian", "txt_printing", "Printing"},
    {"Finnish", "txt_printing", "Printing"},
    {"Slovenian", "txt_printing", "Printing"},
    {"Latvian", "txt_printing", "Printing"},
    {"Latvian", "txt_a_polygon_must_have_at_least", "A polygon must have at least 3 vertices!"},
    {"Lithuanian", "txt_start", "Start"},
    {"Hungarian", "txt_reused", "Reused"},
    {"Malaysian", "txt_error_loading_file", "Error loading file."},
    {"Indonesian", "txt_position", "Position"},
};

TEST(UntouchedBuffers, AfterStartUpTheyReadEnglish) {
  for (const t_start_up_case& c : kStartUp) {
    SCOPED_TRACE(std::string(c.language) + " " + c.buffer);
    // English first, as at start-up, so the buffer holds English before the language is applied
    // over it.
    set_language("English");
    set_language(c.language);
    EXPECT_EQ(text_of(slot_named(c.buffer)), c.english);
  }
}

// A switch from before to after, and a buffer that after must leave as before wrote it.
struct t_switch_case {
  const char* before;
  const char* after;
  const char* buffer;
};

const t_switch_case kSwitches[] = {
    {"Italian", "German", "txt_start"},
    {"French", "Estonian", "txt_printing"},
    {"German", "Finnish", "txt_a_polygon_must_have_at_least"},
    {"Hindi", "French", "txt_a_polygon_must_have_at_least_2"},
    {"Danish", "Slovenian", "txt_printing"},
    {"French", "Latvian", "txt_printing"},
    {"German", "Latvian", "txt_a_polygon_must_have_at_least"},
    {"Italian", "Lithuanian", "txt_stop"},
    {"Italian", "Hungarian", "txt_cut"},
    {"Italian", "Malaysian", "txt_reused"},
    {"Italian", "Indonesian", "txt_error_loading_file"},
};

TEST(UntouchedBuffers, ASwitchAtRunTimeKeepsTheEarlierLanguagesText) {
  for (const t_switch_case& c : kSwitches) {
    SCOPED_TRACE(std::string(c.before) + " then " + c.after + ": " + c.buffer);
    set_language("English");
    set_language(c.before);
    // Read before the switch. The test only requires that the text stays unchanged, not that it
    // differs from English.
    const std::string before = text_of(slot_named(c.buffer));
    set_language(c.after);
    EXPECT_EQ(text_of(slot_named(c.buffer)), before);
  }
}

}  // namespace
