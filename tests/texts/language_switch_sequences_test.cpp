// Run-time switches between particular languages: the buffers a language leaves
// untouched keep the texts of the language shown before, and the ones it writes take
// its own texts whatever they held. Each switch starts once from the named language and
// once from marker texts, which differ from every language's text in every buffer.
#include "tests/texts/ui_text_slots.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string text_of(const char* buffer, std::size_t capacity) {
  return std::string(buffer, strnlen(buffer, capacity));
}

#define TEXT(buffer) text_of(buffer, sizeof(buffer))

struct t_buffer {
  const char* name;
  char* text;
  std::size_t capacity;
};

#define BUFFER(buffer) \
  t_buffer { #buffer, buffer, sizeof(buffer) }

void write_marker_texts() {
  std::size_t k = 0;
  for (const auto& slot : kAllUiTextSlots) std::snprintf(slot.text, slot.capacity, "#%zu", k++);
}

// What the catalogue shows before the switch: a start-up with English and then the named
// language, or marker texts in every buffer.
struct t_before {
  const char* label;
  const char* language;  // null: marker texts
};

void show(const t_before& before) {
  set_language("English");
  if (before.language != nullptr)
    set_language(before.language);
  else
    write_marker_texts();
}

TEST(LanguageSwitchSequences, BulgarianCutsBeginWithTheLatinCapitalPAndStartStaysEnglish) {
  set_language("English");
  set_language("Bulgarian");
  ASSERT_GT(std::strlen(txt_cuts), 0u);
  EXPECT_EQ(static_cast<unsigned char>(txt_cuts[0]), 0x50u);
  EXPECT_EQ(TEXT(txt_cuts), "P\xd0\xb0\xd0\xb7\xd1\x80\xd0\xb5\xd0\xb7\xd0\xb8");
  EXPECT_EQ(TEXT(txt_start), "Start");
}

TEST(LanguageSwitchSequences, CzechWritesItsFourExtraBuffersAndKeepsStartAndStop) {
  const t_buffer czech_writes[] = {BUFFER(txt_position), BUFFER(txt_cut), BUFFER(txt_reused),
                                   BUFFER(txt_error_loading_file)};
  const t_buffer czech_keeps[] = {BUFFER(txt_start), BUFFER(txt_stop)};

  set_language("English");
  std::string english[4];
  for (std::size_t i = 0; i < 4; ++i)
    english[i] = text_of(czech_writes[i].text, czech_writes[i].capacity);
  set_language("Czech");
  std::string czech[4];
  for (std::size_t i = 0; i < 4; ++i) {
    czech[i] = text_of(czech_writes[i].text, czech_writes[i].capacity);
    EXPECT_NE(czech[i], english[i]) << czech_writes[i].name << " has a Czech text";
  }

  for (const t_before& before : {t_before{"Italian", "Italian"}, t_before{"markers", nullptr}}) {
    SCOPED_TRACE(before.label);
    show(before);
    std::string kept[2];
    for (std::size_t i = 0; i < 2; ++i)
      kept[i] = text_of(czech_keeps[i].text, czech_keeps[i].capacity);
    set_language("Czech");
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(text_of(czech_writes[i].text, czech_writes[i].capacity), czech[i])
          << czech_writes[i].name;
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_EQ(text_of(czech_keeps[i].text, czech_keeps[i].capacity), kept[i])
          << czech_keeps[i].name;
  }
}

// Danish writes its printing caption although the other languages of its kind leave that
// buffer alone; the polygon message it does leave alone.
TEST(LanguageSwitchSequences, DanishWritesItsPrintingCaptionOverAnyContent) {
  for (const t_before& before : {t_before{"French", "French"}, t_before{"markers", nullptr}}) {
    SCOPED_TRACE(before.label);
    show(before);
    const std::string polygon = TEXT(txt_a_polygon_must_have_at_least);
    set_language("Danish");
    EXPECT_EQ(TEXT(txt_printing), "Trykning");
    EXPECT_EQ(TEXT(txt_a_polygon_must_have_at_least), polygon);
  }
}

TEST(LanguageSwitchSequences, DanishAtStartUpShowsTrykningAndTheEnglishPolygonMessage) {
  set_language("English");
  set_language("Danish");
  EXPECT_EQ(TEXT(txt_printing), "Trykning");
  EXPECT_EQ(TEXT(txt_print), "Print");
  EXPECT_EQ(TEXT(txt_a_polygon_must_have_at_least), "A polygon must have at least 3 vertices!");
}

// Languages that leave the printing-font caption and the three-vertex polygon message to
// the language shown before them.
const char* const kPrintingCaptionKeepers[] = {"Norwegian", "Slovak", "Slovenian"};

TEST(LanguageSwitchSequences, PrintingCaptionKeepersShowPrintingAtStartUp) {
  for (const char* language : kPrintingCaptionKeepers) {
    SCOPED_TRACE(language);
    set_language("English");
    set_language(language);
    EXPECT_EQ(TEXT(txt_printing), "Printing");
    EXPECT_EQ(TEXT(txt_a_polygon_must_have_at_least), "A polygon must have at least 3 vertices!");
    EXPECT_NE(TEXT(txt_print), "Print");
  }
}

TEST(LanguageSwitchSequences, PrintingCaptionKeepersKeepTheEarlierCaption) {
  for (const char* language : kPrintingCaptionKeepers) {
    for (const t_before& before : {t_before{"Danish", "Danish"}, t_before{"markers", nullptr}}) {
      SCOPED_TRACE(std::string(language) + " over " + before.label);
      show(before);
      const std::string printing = TEXT(txt_printing);
      const std::string polygon = TEXT(txt_a_polygon_must_have_at_least);
      set_language(language);
      EXPECT_EQ(TEXT(txt_printing), printing);
      EXPECT_EQ(TEXT(txt_a_polygon_must_have_at_least), polygon);
    }
  }
}

std::vector<std::string> catalogue_texts() {
  std::vector<std::string> texts;
  for (const auto& slot : kAllUiTextSlots) texts.push_back(text_of(slot.text, slot.capacity));
  return texts;
}

// Romanian writes s and t with the comma below; the width caption alone keeps the cedilla t.
TEST(LanguageSwitchSequences, RomanianKeepsTheCedillaOnlyInItsWidthCaption) {
  set_language("English");
  set_language("Romana");
  EXPECT_EQ(TEXT(txt_width), "L\xc4\x83\xc5\xa3ime");
  EXPECT_EQ(TEXT(txt_price), "Pre\xc8\x9b");
  for (const auto& slot : kAllUiTextSlots) {
    if (std::strcmp(slot.name, "txt_width") == 0) continue;
    SCOPED_TRACE(slot.name);
    const std::string text = text_of(slot.text, slot.capacity);
    for (const char* cedilla : {"\xc5\x9e", "\xc5\x9f", "\xc5\xa2", "\xc5\xa3"})
      EXPECT_EQ(text.find(cedilla), std::string::npos);
  }
}

// Stored settings name Romanian "Romana"; its English name is no language of the list.
TEST(LanguageSwitchSequences, RomanianComesOnlyFromRomanaAndEnglishRestoresEveryText) {
  set_language("English");
  const std::vector<std::string> english = catalogue_texts();
  set_language("Romana");
  const std::vector<std::string> romanian = catalogue_texts();
  EXPECT_NE(romanian, english);
  set_language("English");
  EXPECT_EQ(catalogue_texts(), english);
  set_language("Romana");
  set_language("Romanian");
  EXPECT_EQ(catalogue_texts(), english);
  const t_language_filler* romana = find_language_filler("Romana");
  ASSERT_NE(romana, nullptr);
  EXPECT_EQ(romana->fill, &fill_ui_texts_romanian);
  EXPECT_EQ(find_language_filler("Romanian"), nullptr);
}

// The number sign takes three bytes of the Russian piece-index caption.
TEST(LanguageSwitchSequences, RussianPieceIndexBeginsWithTheNumberSign) {
  set_language("English");
  set_language("Russian");
  const std::string index = TEXT(txt_piece_s_index);
  ASSERT_GT(index.size(), 3u);
  EXPECT_EQ(index.substr(0, 3), "\xe2\x84\x96");
  EXPECT_EQ(TEXT(txt_title), "Title");
  EXPECT_EQ(TEXT(txt_current_version), "Current version");
}

TEST(LanguageSwitchSequences, ChineseIsSelectedByItsStoredNameAlone) {
  const t_language_filler* chinese = find_language_filler("Chinese");
  ASSERT_NE(chinese, nullptr);
  EXPECT_EQ(chinese->fill, &fill_ui_texts_chinese);
  set_language("English");
  set_language("Chinese");
  EXPECT_EQ(TEXT(txt_pieces_2), "\xe9\x9b\xb6\xe4\xbb\xb6");
  EXPECT_EQ(TEXT(txt_start), "Start");
}

// Italian is the one translation with texts for starting and stopping a run and for the
// four buffers of a run's reports; it too leaves the total, ignore and relative captions.
const t_buffer kItalianOnlyWrites[] = {BUFFER(txt_start),    BUFFER(txt_stop),
                                       BUFFER(txt_position), BUFFER(txt_cut),
                                       BUFFER(txt_reused),   BUFFER(txt_error_loading_file)};
const char* const kItalianTexts[] = {"Avvia",  "Ferma",        "Posizione",
                                     "Taglio", "Riutilizzato", "Errore nel caricamento del file."};

TEST(LanguageSwitchSequences, EnglishThenItalianWritesStartStopAndTheRunBuffersButNotTotal) {
  set_language("English");
  set_language("Italian");
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(text_of(kItalianOnlyWrites[i].text, kItalianOnlyWrites[i].capacity), kItalianTexts[i])
        << kItalianOnlyWrites[i].name;
  EXPECT_EQ(TEXT(txt_total), "Total");
  EXPECT_EQ(TEXT(txt_ignore), "Ignore");
  EXPECT_EQ(TEXT(txt_relative), "Relative");
  EXPECT_EQ(TEXT(txt_pieces_2), "PEZZI");
}

TEST(LanguageSwitchSequences, ItalianThenGermanKeepsTheItalianRunTexts) {
  set_language("English");
  set_language("Italian");
  set_language("German");
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(text_of(kItalianOnlyWrites[i].text, kItalianOnlyWrites[i].capacity), kItalianTexts[i])
        << kItalianOnlyWrites[i].name;
  EXPECT_EQ(TEXT(txt_pieces_2), "TEILE");
  EXPECT_EQ(TEXT(txt_total), "Total");

  // Choosing English again is what brings the English run texts back.
  set_language("English");
  EXPECT_EQ(TEXT(txt_start), "Start");
  EXPECT_EQ(TEXT(txt_reused), "Reused");
}

// Thai's copy and number captions fill their small buffers closest of all its texts; Hindi's
// longer caption stands there before, so the NUL has to end the Thai text, not the Hindi one.
TEST(LanguageSwitchSequences, ThaiCopyAndNumberTakeFifteenBytesAndTheirNul) {
  const t_buffer fits[] = {BUFFER(txt_copy), BUFFER(txt_number)};
  const char* const thai[] = {"\xe0\xb8\xaa\xe0\xb8\xb3\xe0\xb9\x80\xe0\xb8\x99\xe0\xb8\xb2",
                              "\xe0\xb8\x88\xe0\xb8\xb3\xe0\xb8\x99\xe0\xb8\xa7\xe0\xb8\x99"};
  for (const t_before& before : {t_before{"Hindi", "Hindi"}, t_before{"markers", nullptr}}) {
    SCOPED_TRACE(before.label);
    show(before);
    set_language("Thai");
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(fits[i].name);
      EXPECT_EQ(fits[i].capacity, 32u);
      EXPECT_EQ(fits[i].text[15], '\0');
      EXPECT_EQ(text_of(fits[i].text, fits[i].capacity), thai[i]);
    }
  }
}

}  // namespace
