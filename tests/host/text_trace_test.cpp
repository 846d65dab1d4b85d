// The runner's text trace: runs of glyphs become entries, redrawn places replace entries,
// and bytes decode in the language they were drawn in.
#include "host/headless/text_trace.h"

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

}  // namespace
