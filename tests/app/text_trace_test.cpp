// The runner's text trace: runs of glyphs become entries, redrawn places replace entries,
// and bytes decode in the language they were drawn in.
#include "app/text_trace.h"

#include <gtest/gtest.h>

#include "gfx/language.h"

namespace {

TEST(TextTrace, GlyphsContinueReplaceAndDecodeByLanguage) {
  TextTrace trace;
  trace.OnGlyph(10, 20, 2, 0, 15, 'R', kLanguageEnglish, 6);
  trace.OnGlyph(16, 20, 2, 0, 15, 148, kLanguageEnglish, 3);  // subscript a
  trace.OnGlyph(19, 20, 2, 0, 15, 150, kLanguageEnglish, 4);  // subscript E
  trace.OnGlyph(23, 20, 2, 0, 15, 3, kLanguageEnglish, 3);    // spacer: no character
  trace.OnGlyph(26, 20, 2, 0, 15, 130, kLanguageEnglish, 7);  // ohm
  trace.OnGlyph(40, 20, 2, 0, 15, 0xC4, kLanguageRussian, 7);  // a gap: a new entry
  trace.OnGlyph(47, 20, 2, 15, 0, 0xC4, kLanguageGerman, 7);   // other colours: new entry
  trace.OnGlyph(100, 50, 3, 0, 15, '1', kLanguageEnglish, 8);
  trace.OnGlyph(100, 50, 3, 0, 15, '2', kLanguageEnglish, 8);  // redrawn in place
  EXPECT_EQ(trace.Format(),
            "10\t20\t2\t0\t15\tRaEΩ\n"
            "40\t20\t2\t0\t15\tД\n"
            "47\t20\t2\t15\t0\tÄ\n"
            "100\t50\t3\t0\t15\t2\n");
  EXPECT_TRUE(trace.Contains("aEΩ"));
  EXPECT_FALSE(trace.Contains("1"));
  trace.OnClearScreen();
  EXPECT_EQ(trace.Format(), "");
}

// A screen as rows of entries: reading order sorts rows top to bottom and entries left to
// right whatever order they were drawn in; a part drawn over is erased; the soft-key bar's
// boxes read on their own.
TEST(TextTrace, ReadingOrderRowsAndRectangles) {
  TextTrace trace;
  auto draw = [&trace](int x, int y, const char* text) {
    for (int i = 0; text[i] != 0; ++i) {
      trace.OnGlyph(x + 6 * i, y, 2, 0, 15, static_cast<unsigned char>(text[i]), kLanguageEnglish, 6);
    }
  };
  uint32_t clears = trace.Clears();
  trace.OnClearScreen();
  EXPECT_EQ(trace.Clears(), clears + 1);
  draw(90, 62, "SECOND");
  draw(90, 50, "FIRST ");
  draw(200, 50, "VALUE");
  draw(10, 50, "  ");  // blanks only
  draw(136, 11, "TITLE");
  draw(3, 228, "SAVE");
  draw(269, 228, "CAL");
  EXPECT_EQ(trace.ReadingText(), "TITLE\nFIRST VALUE\nSECOND\nSAVE CAL\n");
  EXPECT_EQ(trace.TextIn(3, 227, 78, 13), "SAVE");
  EXPECT_EQ(trace.TextIn(240, 227, 78, 13), "CAL");
  EXPECT_EQ(trace.TextIn(82, 227, 77, 13), "");
  trace.Erase(2, 227, 78, 13);
  EXPECT_EQ(trace.ReadingText(), "TITLE\nFIRST VALUE\nSECOND\nCAL\n");
  draw(96, 62, "X");  // continues nothing after the erase: a new entry of its own
  EXPECT_EQ(trace.TextIn(0, 62, 320, 1), "SECOND X");
  EXPECT_EQ(trace.Clears(), clears + 1);
}

}  // namespace
