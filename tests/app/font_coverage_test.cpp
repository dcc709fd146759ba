// Every character of every language's texts has a glyph in some font that fontconfig
// finds on this machine, so no text is drawn as empty boxes. The fonts come from
// scripts/install-deps.sh; a script whose font is missing fails here with the language
// and the characters it cannot draw.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "tests/texts/ui_text_slots.h"
#include "texts/language_table.h"
#include "texts/ui_texts.h"

namespace {
// The code points of a UTF-8 text; a broken sequence gives U+FFFD (the translations'
// own tests catch those).
std::set<uint32_t> code_points(const char* text) {
  std::set<uint32_t> points;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  while (*bytes) {
    uint32_t point = *bytes;
    int more = 0;
    if (point >= 0xF0) {
      point &= 0x07;
      more = 3;
    } else if (point >= 0xE0) {
      point &= 0x0F;
      more = 2;
    } else if (point >= 0xC0) {
      point &= 0x1F;
      more = 1;
    }
    bytes++;
    for (int i = 0; i < more; i++, bytes++) {
      if ((*bytes & 0xC0) != 0x80) {
        point = 0xFFFD;
        break;
      }
      point = (point << 6) | (*bytes & 0x3F);
    }
    points.insert(point);
  }
  return points;
}

// Characters that are never drawn as a glyph of their own: line ends, tabs and the
// joiners and marks that only steer how their neighbours are shaped.
bool drawn(uint32_t point) {
  if (point < 0x20) return false;
  if (point >= 0x200B && point <= 0x200F) return false;
  return true;
}

// The characters of every outline font fontconfig lists. The toolkit draws text with
// outline fonts only: the X server's bitmap fonts, which cover Hangul and Thai, are
// never used for it.
class t_installed_glyphs {
 public:
  t_installed_glyphs() : all(FcCharSetCreate()) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; i++) {
      FcCharSet* chars = nullptr;
      if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch)
        FcCharSetMerge(all, chars, nullptr);
    }
    font_count = fonts ? fonts->nfont : 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  }
  ~t_installed_glyphs() { FcCharSetDestroy(all); }
  t_installed_glyphs(const t_installed_glyphs&) = delete;
  t_installed_glyphs& operator=(const t_installed_glyphs&) = delete;

  bool has(uint32_t point) const { return FcCharSetHasChar(all, point); }
  int font_count = 0;

 private:
  FcCharSet* all;
};

TEST(FontCoverage, EveryCharacterOfEveryLanguageHasAnInstalledGlyph) {
  const t_installed_glyphs glyphs;
  ASSERT_GT(glyphs.font_count, 0) << "fontconfig finds no font";
  for (const t_language_filler& language : language_fillers) {
    SCOPED_TRACE(language.name);
    // A translation leaves the texts it does not carry in English.
    fill_ui_texts_english();
    language.fill();
    std::set<uint32_t> missing;
    for (const t_ui_text_slot& slot : kAllUiTextSlots)
      for (uint32_t point : code_points(slot.text))
        if (drawn(point) && !glyphs.has(point)) missing.insert(point);
    std::string listed;
    for (uint32_t point : missing) {
      char name[16];
      std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(point));
      listed += name;
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph:" << listed;
  }
}
}  // namespace
