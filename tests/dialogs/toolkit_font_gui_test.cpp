// The font functions against the real toolkit: whatever faces this system has, a validated
// setting always gives a usable font.
#include <gtest/gtest.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

#include <string>

#include "dialogs/toolkit_font.h"

namespace {
// Every expectation compares against the toolkit's default GUI font, read afresh on each call, so
// the tests hold whatever face and size this system reports.
wxFont gui_font() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

// The face as UTF-8, the form that t_font::face() is compared in throughout.
std::string gui_face() { return std::string(gui_font().GetFaceName().utf8_str()); }

// The setting gives a valid toolkit font that really carries its face and size.
void expect_usable(const t_font& setting) {
  // ASSERT rather than EXPECT: without a face the later checks would read an absent name, so the
  // helper stops here.
  ASSERT_TRUE(setting.has_face());
  EXPECT_GE(setting.size, 1);
  // Starting from the valid GUI font means that a failure below comes from the setting being
  // applied, not from the font it started as.
  wxFont font(gui_font());
  apply_font(font, setting);
  ASSERT_TRUE(font.IsOk()) << setting.face();
  // IsOk alone is not enough, because the toolkit can build a valid font for a face the system
  // lacks (FallsBackWhenTheGuiFontIsOfNoUse builds one). So the face is also checked against the
  // system's enumerated faces.
  EXPECT_TRUE(wxFontEnumerator::IsValidFacename(wxString::FromUTF8(setting.face())))
      << setting.face();
  // The applied font must carry exactly the stored face and size, not a substitute the toolkit
  // picked.
  EXPECT_EQ(std::string(font.GetFaceName().utf8_str()), setting.face());
  EXPECT_EQ(font.GetPointSize(), setting.size);
}

// A face name the tests expect the enumerator to reject on any system, so validation must treat it
// as unusable.
const char kUnusableFace[] = "No Such Face Tarnwell 7f3a";
}  // namespace

// An empty face counts as missing: face and size both come from the GUI font, even though 30 is a
// usable size, while italic and bold survive.
TEST(ValidateFont, EmptyFaceTakesTheGuiFontAndKeepsTheStyle) {
  ASSERT_TRUE(gui_font().IsOk());
  t_font setting("", 30, true, true);
  validate_font(setting);
  EXPECT_EQ(std::string(setting.face()), gui_face());
  EXPECT_EQ(setting.size, gui_font().GetPointSize());
  EXPECT_TRUE(setting.italic);
  EXPECT_TRUE(setting.bold);
  expect_usable(setting);

  // A released (null) face is an empty one.
  t_font released;
  // release() leaves the face null, and validation must handle that exactly as it handles an empty
  // string.
  released.release();
  validate_font(released);
  expect_usable(released);
}

// Unlike an empty face, an unusable face also loses bold and italic, so the result is the plain
// GUI font.
TEST(ValidateFont, UnusableFaceTakesTheGuiFontAndLosesTheStyle) {
  t_font setting(kUnusableFace, 30, true, true);
  validate_font(setting);
  EXPECT_EQ(std::string(setting.face()), gui_face());
  EXPECT_EQ(setting.size, gui_font().GetPointSize());
  EXPECT_FALSE(setting.italic);
  EXPECT_FALSE(setting.bold);
  expect_usable(setting);
}

// Faces the system has must pass through validation untouched, along with their size and style.
TEST(ValidateFont, UsableFaceIsLeftAlone) {
  const wxArrayString faces = wxFontEnumerator::GetFacenames();
  ASSERT_FALSE(faces.empty());
  // These are both ends of the enumerated list plus the GUI face, which is the fallback and so
  // must itself count as usable.
  for (const wxString& face : {faces[0], faces.Last(), gui_font().GetFaceName()}) {
    SCOPED_TRACE(face.utf8_str().data());
    t_font setting(face.utf8_str(), 17, true, true);
    validate_font(setting);
    EXPECT_EQ(std::string(setting.face()), std::string(face.utf8_str()));
    EXPECT_EQ(setting.size, 17);
    EXPECT_TRUE(setting.italic);
    EXPECT_TRUE(setting.bold);
    expect_usable(setting);
  }
}

// When the system has Times New Roman, the default setting validates to it at 12 points; without
// it, the face falls back to the GUI face.
TEST(ValidateFont, DefaultSettingIsUsableWhetherOrNotTimesNewRomanExists) {
  // The program's own default face may be missing here; validation still ends usable.
  t_font setting;
  validate_font(setting);
  expect_usable(setting);
  if (!wxFontEnumerator::IsValidFacename("Times New Roman")) {
    EXPECT_EQ(std::string(setting.face()), gui_face());
  } else {
    EXPECT_STREQ(setting.face(), "Times New Roman");
    EXPECT_EQ(setting.size, 12);
  }
}

// Sizes of 0 and below, 5000, and INT_MAX are each replaced by the GUI size, while the face and
// bold are kept.
TEST(ValidateFont, SizeOfNoUseTakesTheGuiSizeAndKeepsTheFace) {
  const std::string face = gui_face();
  const int sizes[] = {0, -4, 5000, 2147483647};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    t_font setting(face.c_str(), size, false, true);
    validate_font(setting);
    EXPECT_EQ(std::string(setting.face()), face);
    EXPECT_EQ(setting.size, gui_font().GetPointSize());
    EXPECT_TRUE(setting.bold);
    expect_usable(setting);
  }
}

// apply_font rebuilds weight, style and underline from the setting instead of layering onto the
// font it is given. After the plain call, the bold italic from the first call and the underline
// set by hand are all gone.
TEST(ApplyFont, StartsFromAPlainFontEveryTime) {
  wxFont font(gui_font());
  t_font styled(gui_face().c_str(), 20, true, true);
  apply_font(font, styled);
  EXPECT_EQ(font.GetPointSize(), 20);
  EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);

  font.SetUnderlined(true);
  t_font plain(gui_face().c_str(), 9, false, false);
  apply_font(font, plain);
  EXPECT_EQ(font.GetPointSize(), 9);
  EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
  EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
  EXPECT_FALSE(font.GetUnderlined());
  EXPECT_EQ(std::string(font.GetFaceName().utf8_str()), gui_face());
}

// apply_font does no validation of its own; a face the system lacks shows up only as !IsOk().
TEST(ApplyFont, UnusableFaceLeavesTheFontInvalid) {
  wxFont font(gui_font());
  apply_font(font, t_font(kUnusableFace, 12, true, true));
  EXPECT_FALSE(font.IsOk());
}

TEST(ApplyFont, SizesOfNoUseNeverReachTheToolkit) {
  // A damaged file must not trip the toolkit's checks (the test harness fails on them).
  wxFont font(gui_font());
  apply_font(font, t_font(gui_face().c_str(), 0, false, false));
  // A size of 0 is raised to 1 point. INT_MAX ends as a valid font above 1 point, with the exact
  // ceiling left open here.
  EXPECT_EQ(font.GetPointSize(), 1);
  apply_font(font, t_font(gui_face().c_str(), 2147483647, false, false));
  EXPECT_TRUE(font.IsOk());
  EXPECT_GT(font.GetPointSize(), 1);
}

TEST(ApplyFontScaled, TruncatesTheScaledSize) {
  struct ScaleCase {
    int size;
    double factor;
    int points;
  };
  const ScaleCase kCases[] = {
      {12, 0.55, 6},                               // 6.6
      {12, 6.25, 75}, {10, 1.0, 10}, {1, 0.5, 1},  // 0.5 points would be no font at all
      {12, -2.0, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.factor);
    wxFont font(gui_font());
    apply_font_scaled(font, t_font(gui_face().c_str(), c.size, false, false), c.factor);
    EXPECT_EQ(font.GetPointSize(), c.points);
  }
}

// store_font copies face and size and maps style exactly: weight 600 does not count as bold and
// slant does not count as italic, while wxFONTWEIGHT_BOLD and italic do.
TEST(StoreFont, CopiesFaceSizeAndExactStyle) {
  wxFont font(gui_font());
  font.SetPointSize(15);
  font.SetNumericWeight(600);
  font.SetStyle(wxFONTSTYLE_SLANT);
  // The old face, size and both flags differ from the font, so each field is seen to be
  // overwritten.
  t_font setting("old", 3, true, true);
  ASSERT_TRUE(store_font(font, setting));
  EXPECT_EQ(std::string(setting.face()), std::string(font.GetFaceName().utf8_str()));
  EXPECT_EQ(setting.size, 15);
  EXPECT_FALSE(setting.bold);    // semi-bold is not bold
  EXPECT_FALSE(setting.italic);  // slanted is not italic

  font.SetWeight(wxFONTWEIGHT_BOLD);
  font.SetStyle(wxFONTSTYLE_ITALIC);
  ASSERT_TRUE(store_font(font, setting));
  EXPECT_TRUE(setting.bold);
  EXPECT_TRUE(setting.italic);
}

// An invalid font makes store_font return false, and every field of the setting stays as it was.
TEST(StoreFont, InvalidFontChangesNothing) {
  t_font setting("Kept", 11, true, false);
  EXPECT_FALSE(store_font(wxFont(), setting));
  EXPECT_STREQ(setting.face(), "Kept");
  EXPECT_EQ(setting.size, 11);
  EXPECT_TRUE(setting.italic);
}

// validate_font_against takes the GUI font as a parameter, so the case where the default font is
// itself unusable can be tested. Both fonts here lead to a 12-point result, which is Times New
// Roman where the system has it.
TEST(ValidateFont, FallsBackWhenTheGuiFontIsOfNoUse) {
  // A valid toolkit font whose face the system does not have, and no font at all.
  const wxFont unusable_face(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                             false, kUnusableFace);
  const wxFont fonts[] = {unusable_face, wxFont()};
  for (const wxFont& gui : fonts) {
    for (const char* face : {"", kUnusableFace}) {
      SCOPED_TRACE(face);
      t_font setting(face, 30, true, true);
      validate_font_against(setting, gui);
      expect_usable(setting);
      if (wxFontEnumerator::IsValidFacename("Times New Roman")) {
        EXPECT_STREQ(setting.face(), "Times New Roman");
      }
      EXPECT_EQ(setting.size, 12);
      // An empty face keeps its style; an unusable one has lost it already.
      EXPECT_EQ(setting.bold, *face == '\0');
      EXPECT_EQ(setting.italic, *face == '\0');
    }
  }
}
