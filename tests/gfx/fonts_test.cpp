// The four fonts: every assigned code has a sound glyph, the digit cells line up, the
// language columns share or differ as they should, and the review sheet is written.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "app/program_state.h"
#include "gfx/charset.h"
#include "gfx/draw.h"
#include "gfx/font_table.h"
#include "gfx/language.h"
#include "host/device_host.h"
#include "host/headless/font_sheet.h"

namespace {

// Checks the glyph tables as data and then as drawn pixels. Most tests fetch a glyph straight from
// kFontTable through Glyph, then judge its width, its ink rows or its margins with the small
// helpers below. The language test goes through the drawing layer instead, where the selected
// font, language and colours are shared program state, so they must be set before CharWidth or
// DrawChar. A glyph row is a 16-bit word with the leftmost column in the top bit, and row 0 is the
// top. The two constants are column numbers in the font record; column 0 holds the Latin letters.
constexpr int kRussian = 1, kGerman = 2;

struct GlyphRef {
  const uint16_t* rows;
  int width;
};

// Codes below 192 come from column 0 whatever column is asked for, since the other columns start
// their tables at code 192. For example, code 0xC4 (196) in column 1 is entry 4 there, so in a
// font 11 rows high its rows begin at word 44.
GlyphRef Glyph(int font, int column, int code) {
  const FontRecord& f = kFontTable[font];
  if (code >= 192 && column != 0)
    return {f.glyphs[column] + (code - 192) * f.height, f.widths[column][code - 192]};
  return {f.glyphs[0] + code * f.height, f.widths[0][code]};
}

bool HasInk(int font, GlyphRef g) {
  for (int r = 0; r < kFontTable[font].height; ++r)
    if (g.rows[r] != 0) return true;
  return false;
}

// Lowest and highest rows that carry ink, -1 when blank.
int LowestInkRow(int font, GlyphRef g) {
  // Row numbers grow downwards, so the lowest ink has the largest index and the scan runs from the
  // bottom. A caller that uses the result as an index needs a glyph with ink.
  for (int r = kFontTable[font].height - 1; r >= 0; --r)
    if (g.rows[r] != 0) return r;
  return -1;
}
int HighestInkRow(int font, GlyphRef g) {
  for (int r = 0; r < kFontTable[font].height; ++r)
    if (g.rows[r] != 0) return r;
  return -1;
}

// These are the symbol codes that must have ink. Codes 1 to 8 are left out because they are blank
// spacers, and 136 to 147 and 159 are not required to show anything.
bool IsAssignedSymbol(int code) {
  return (code >= 9 && code <= 31) || (code >= 127 && code <= 135) ||
         (code >= 148 && code <= 158) || (code >= 160 && code <= 191);
}

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_F(FontsTest, HeightsAreThoseOfTheFourFonts) {
  const int heights[kFontCount] = {9, 10, 11, 16};
  for (int font = 0; font < kFontCount; ++font) EXPECT_EQ(kFontTable[font].height, heights[font]);
}

TEST_F(FontsTest, EveryGlyphKeepsItsInkInsideItsWidth) {
  for (int font = 0; font < kFontCount; ++font)
    for (int column = 0; column < kLanguageColumns; ++column)
      for (int code = column == 0 ? 0 : 192; code < 256; ++code) {
        GlyphRef g = Glyph(font, column, code);
        // The width bounds come first: a width of 0 would make the mask below cover the whole row,
        // and one above 16 would not fit the row word.
        ASSERT_GE(g.width, 1);
        ASSERT_LE(g.width, 16);
        // The mask keeps the bits to the right of the glyph: a width of 6 gives 0x03FF, and a
        // width of 16 gives 0, as no column is left over.
        uint16_t outside = static_cast<uint16_t>(0xFFFFu >> g.width);
        for (int r = 0; r < kFontTable[font].height; ++r)
          EXPECT_EQ(g.rows[r] & outside, 0)
              << "font " << font << " column " << column << " code " << code << " row " << r;
      }
}

TEST_F(FontsTest, AssignedCodesHaveInkAndWidthsInTheFontsRange) {
  struct Range {
    int low, high;
  };
  // The lower bound is 1 in the last three fonts because their narrowest spacer, code 1, is one
  // column wide.
  const Range ranges[kFontCount] = {{5, 6}, {1, 9}, {1, 9}, {1, 11}};
  for (int font = 0; font < kFontCount; ++font) {
    SCOPED_TRACE(::testing::Message() << "font " << font);
    for (int column = 0; column < kLanguageColumns; ++column) {
      for (int code = 0; code < 256; ++code) {
        bool letter = code >= 192;
        // Space is left out here because it must be blank, which is checked after the loops. Code
        // 127 counts as a symbol.
        bool ascii = column == 0 && code > 32 && code < 127;
        // Font 0 is not held to having ink in its symbol codes; its widths are still checked.
        bool symbol = column == 0 && font > 0 && IsAssignedSymbol(code);
        if (column != 0 && !letter) continue;
        GlyphRef g = Glyph(font, column, code);
        EXPECT_GE(g.width, ranges[font].low) << "code " << code << " column " << column;
        EXPECT_LE(g.width, ranges[font].high) << "code " << code << " column " << column;
        if (letter || ascii || symbol) {
          EXPECT_TRUE(HasInk(font, g)) << "code " << code << " column " << column;
        }
      }
    }
    EXPECT_GE(Glyph(font, 0, ' ').width, 2);
    EXPECT_FALSE(HasInk(font, Glyph(font, 0, ' ')));
  }
}

TEST_F(FontsTest, SpacersAreBlankAndAsWideAsTheirCode) {
  // Font 0 is left out because its codes below 32 are fixed cells 6 columns wide, as the next test
  // demands.
  for (int font = 1; font < kFontCount; ++font)
    for (int code = 1; code <= 8; ++code) {
      ASSERT_TRUE(IsSpacer(static_cast<unsigned char>(code)));
      GlyphRef g = Glyph(font, 0, code);
      EXPECT_EQ(g.width, code) << "font " << font;
      EXPECT_FALSE(HasInk(font, g)) << "font " << font << " code " << code;
    }
}

TEST_F(FontsTest, StatusBarFontHasFixedSymbolCells) {
  for (int code = 0; code < 32; ++code) EXPECT_EQ(Glyph(0, 0, code).width, 6) << code;
  for (int code = 128; code < 192; ++code) EXPECT_EQ(Glyph(0, 0, code).width, 6) << code;
}

TEST_F(FontsTest, DigitsShareOneWidthAndFontTwoSeparatorsMatchIt) {
  for (int font = 0; font < kFontCount; ++font) {
    // With one width for the ten digits, a number takes the same room whatever its digits are. In
    // font 2 the separators join in, so "12:34" is exactly five cells wide.
    int digit = Glyph(font, 0, '0').width;
    for (char c = '1'; c <= '9'; ++c) EXPECT_EQ(Glyph(font, 0, c).width, digit) << font << c;
    if (font == 2) {
      for (char c : std::string("/:-.")) EXPECT_EQ(Glyph(font, 0, c).width, digit) << c;
    }
  }
}

// Left and right blank columns of a glyph inside its width.
struct Margins {
  int left, right;
};
// The rows are merged into one word first, so a column counts as blank only if it is blank in
// every row. With a width of 6 and ink in columns 2 and 3, both margins are 2. A blank glyph gives
// its full width on both sides.
Margins InkMargins(int font, GlyphRef g) {
  uint16_t ink = 0;
  for (int r = 0; r < kFontTable[font].height; ++r) ink |= g.rows[r];
  int left = 0, right = 0;
  while (left < g.width && !(ink & (0x8000u >> left))) ++left;
  while (right < g.width && !(ink & (0x8000u >> (g.width - 1 - right)))) ++right;
  return {left, right};
}

// The clock and fixed-point values put separators in digit cells: "0.01", not "0. 01".
TEST_F(FontsTest, FontTwoSeparatorsSitInTheMiddleOfTheirCells) {
  for (char c : std::string("./:")) {
    Margins m = InkMargins(2, Glyph(2, 0, c));
    EXPECT_GE(m.left, 1) << c;
    // Equal margins put the ink exactly in the middle, so an even cell needs ink of even width and
    // an odd cell ink of odd width.
    EXPECT_EQ(m.left, m.right) << c;
  }
}

// δ (129) is a small letter next to the capital Δ (131): it has ink and does not reach
// above the ascenders of the small letters.
TEST_F(FontsTest, SmallDeltaIsALowerCaseLetter) {
  for (int font = 0; font < kFontCount; ++font) {
    GlyphRef delta = Glyph(font, 0, 129), capital = Glyph(font, 0, 131);
    ASSERT_TRUE(HasInk(font, delta)) << font;
    EXPECT_NE(std::memcmp(delta.rows, capital.rows, kFontTable[font].height * sizeof(uint16_t)), 0);
    // A larger row number is further down, so this says that the top of δ is level with the top of
    // d or below it.
    EXPECT_GE(HighestInkRow(font, delta), HighestInkRow(font, Glyph(font, 0, 'd'))) << font;
    // The x has no descender, so its lowest ink row serves as the baseline.
    EXPECT_EQ(LowestInkRow(font, delta), LowestInkRow(font, Glyph(font, 0, 'x'))) << font;
  }
  EXPECT_STREQ(SymbolUtf8(129), "δ");
}

// The small l of the text fonts ends in a tail, not in the flat foot of the digit 1, so that
// "Rl" (the loop resistance) does not read "R1".
TEST_F(FontsTest, SmallLHasNoFootLikeTheDigitOne) {
  for (int font = 1; font < kFontCount; ++font) {
    GlyphRef l = Glyph(font, 0, 'l'), one = Glyph(font, 0, '1');
    // A single pixel in the bottom row is what tells the tail from a foot. The 1 must have more
    // than one there, and the top row of the l must also be a single pixel.
    EXPECT_EQ(std::popcount(l.rows[LowestInkRow(font, l)]), 1) << font;
    EXPECT_GT(std::popcount(one.rows[LowestInkRow(font, one)]), 1) << font;
    EXPECT_EQ(std::popcount(l.rows[HighestInkRow(font, l)]), 1) << font;
  }
}

TEST_F(FontsTest, StatusBarDateEndsWellLeftOfTheBattery) {
  SelectFont(0);
  // Digits share one width, so this one date stands for any other in the same layout. The text
  // starts at x 1 and must end before x 278.
  EXPECT_LT(1 + TextWidth("07/03/2026-14:05:09"), 298 - 20);
}

// The same byte draws the language's own letter and advances by that letter's width.
TEST_F(FontsTest, UpperCodeDrawsTheLetterOfTheCurrentLanguage) {
  for (int font = 0; font < kFontCount; ++font) {
    const int h = kFontTable[font].height;
    for (int language : {kLanguageGerman, kLanguageRussian}) {
      // The reset in each round keeps the language and font of the previous round from leaking
      // into this one.
      ResetProgramState();
      int32_t selected = language;
      SelectLanguageParameter(&selected);
      SelectFont(font);
      SetNormalColours();
      // The glyph column is the distance of the language number from English, which has column 0.
      GlyphRef want = Glyph(font, language - kLanguageEnglish, 0xC4);
      EXPECT_EQ(CharWidth(0xC4), want.width) << font << " " << language;
      SetCursor(10, 20);
      DrawChar(0xC4);
      EXPECT_EQ(CursorX(), 10 + want.width);
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < want.width; ++c) {
          // Blank pixels are compared as well as ink, so a letter of another language that merely
          // covers the wanted one would fail.
          bool ink = (want.rows[r] & (0x8000u >> c)) != 0;
          EXPECT_EQ(GetPixel(10 + c, 20 + r), ink ? 0 : 15)
              << "font " << font << " language " << language << " at " << c << "," << r;
        }
    }
  }
}

TEST_F(FontsTest, SubscriptsAreSmallAndSitLow) {
  for (int font = 0; font < kFontCount; ++font) {
    GlyphRef capital = Glyph(font, 0, 'E');
    int baseline = LowestInkRow(font, Glyph(font, 0, 'x'));
    // Both end rows count, hence the 1: ink from row 2 to row 8 is 7 rows high.
    int capitalHeight = baseline - HighestInkRow(font, capital) + 1;
    for (unsigned char code = kSubA; code <= kSubX; ++code) {
      GlyphRef g = Glyph(font, 0, code);
      // The dash may float above the baseline, so only its height is checked. The other subscripts
      // must reach below it.
      if (code != kSubDash) {
        EXPECT_GT(LowestInkRow(font, g), baseline) << font << " " << +code;
      }
      EXPECT_LT(LowestInkRow(font, g) - HighestInkRow(font, g) + 1, capitalHeight)
          << font << " " << +code;
    }
  }
}

TEST_F(FontsTest, OnlyRussianHasItsOwnUpperGlyphs) {
  for (int font = 0; font < kFontCount; ++font) {
    const int h = kFontTable[font].height;
    // Column 1 is skipped because it is the Russian one. The comparison is by content, so a column
    // may share the Latin table or hold a copy of it.
    for (int column = kGerman; column < kLanguageColumns; ++column)
      for (int code = 192; code < 256; ++code) {
        GlyphRef latin = Glyph(font, 0, code), here = Glyph(font, column, code);
        EXPECT_EQ(here.width, latin.width);
        EXPECT_EQ(std::memcmp(here.rows, latin.rows, h * sizeof(uint16_t)), 0) << code;
      }
    // Ä and Д, ä and д: one byte, two letters.
    for (int code : {0xC4, 0xE4}) {
      GlyphRef latin = Glyph(font, 0, code), cyrillic = Glyph(font, kRussian, code);
      EXPECT_NE(std::memcmp(latin.rows, cyrillic.rows, h * sizeof(uint16_t)), 0) << code;
    }
  }
}

TEST_F(FontsTest, SheetIsAPngAndAnUnwritablePathFails) {
  // One file a process: other runs of the suite share the temporary folder.
  std::string path =
      ::testing::TempDir() + "font_sheet_test_" + std::to_string(getpid()) + ".png";
  ASSERT_EQ(WriteFontSheet(path.c_str()), 0);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char magic[8] = {};
  size_t got = std::fread(magic, 1, sizeof magic, file);
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fclose(file);
  // The file is removed before its contents are judged, so a failed assertion on them leaves
  // nothing behind.
  std::remove(path.c_str());
  ASSERT_EQ(got, sizeof magic);
  EXPECT_EQ(std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8), 0);
  EXPECT_GT(size, 10000);
  // The folder in this path is not expected to exist, so the file cannot be opened and the call
  // has to report -1.
  EXPECT_EQ(WriteFontSheet((::testing::TempDir() + "no-such-dir/sheet.png").c_str()), -1);
}

}  // namespace
