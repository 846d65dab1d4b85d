// Markup renderer: positions, alignment, wrapping at the right edge, lines, pictures, fonts
// and colours that end with the call.
#include "gfx/markup_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_state.h"
#include "gfx/draw.h"
#include "gfx/pictures.h"
#include "host/device_host.h"

namespace {

// Runs markup strings through the renderer and checks where the text lands. A recorder installed
// as the trace sink notes the position, font, colour and code of the glyphs as they are drawn, so
// text is judged from that list, while lines and pictures are judged from the pixels of the page.
// Draw empties the list and hands back a reference to it, so a later Draw changes what an earlier
// result shows. Draw does not clear the page, so a test that compares whole pages has to fill it
// with white itself between drawings.
struct Glyph {
  int32_t x, y;
  int font;
  int32_t foreground;
  unsigned char code;
};

struct GlyphRecorder : TextTraceSink {
  std::vector<Glyph> glyphs;
  void OnGlyph(int32_t x, int32_t y, int font, int32_t foreground, int32_t, unsigned char code, int,
               int) override {
    glyphs.push_back({x, y, font, foreground, code});
  }
  void OnClearScreen() override {}
  // The codes come in drawing order, so characters dropped at the page edge are missing here.
  std::string Text() const {
    std::string s;
    for (const Glyph& g : glyphs) s += static_cast<char>(g.code);
    return s;
  }
};

class MarkupTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SelectFont(2);
    SetNormalColours();
    FillRect(0, 0, 320, 240, 15);
    // The recorder goes in last, once the font, the colours and the white page are ready.
    SetTextTraceSink(&recorder_);
  }
  // The sink points into this fixture, which is destroyed after the test, so it has to be taken
  // out first.
  void TearDown() override { SetTextTraceSink(nullptr); }
  const std::vector<Glyph>& Draw(const char* markup) {
    recorder_.glyphs.clear();
    DrawMarkupString(markup);
    return recorder_.glyphs;
  }
  static std::vector<int32_t> Page() {
    std::vector<int32_t> page;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) page.push_back(GetPixel(x, y));
    return page;
  }
  GlyphRecorder recorder_;
};

struct PlacedCase {
  const char* markup;
  // A negative x marks a case in which no glyph may be drawn.
  int32_t x, y;  // where the first glyph lands
};

TEST_F(MarkupTextTest, PositionCodesPlaceTheFirstGlyph) {
  const int w = CharWidth('A');
  // The letter after the tab is part of the code, so "\tCAB" centres the text "AB". The expected
  // values take B to be as wide as A: half of "AB" is w, giving 160 - w, and right alignment
  // subtracts 2 * w. Two newlines of 11 rows lead from 35 to 57 and return x to 1.
  const PlacedCase cases[] = {
      {"A", 1, 35},
      {"\t100\v050A", 100, 50},
      {"\r040A", 40, 35},
      {"\v05", -1, -1},  // a text that ends inside the digits draws nothing
      {"\tCAB", 160 - w, 35},
      {"\tLAB", 319 - 2 * w, 35},
      {"\tc200AB", 200 - w, 35},
      {"\tl150AB", 150 - 2 * w, 35},
      {"\n\nA", 1, 57},
  };
  for (const PlacedCase& c : cases) {
    const auto& glyphs = Draw(c.markup);
    if (c.x < 0) {
      EXPECT_TRUE(glyphs.empty()) << c.markup;
      continue;
    }
    ASSERT_FALSE(glyphs.empty()) << c.markup;
    EXPECT_EQ(glyphs[0].x, c.x) << c.markup;
    EXPECT_EQ(glyphs[0].y, c.y) << c.markup;
  }
}

TEST_F(MarkupTextTest, HeadingThenIndentedParagraphWrapsAtTheMargin) {
  std::string paragraph;
  for (int i = 0; i < 30; ++i) paragraph += "word ";
  // The heading is at y 12, and the two newlines add 11 rows each, which puts the paragraph at 34.
  // The "\r003" between them sets the left margin that the wrapped lines return to.
  std::string markup = "\v012\tCHEADING\n\r003\n" + paragraph;
  const auto& glyphs = Draw(markup.c_str());
  ASSERT_GE(glyphs.size(), 7u);
  EXPECT_EQ(glyphs[0].y, 12);
  EXPECT_EQ(glyphs[0].x, 160 - TextWidth("HEADING") / 2);
  // The paragraph starts after the two newlines and every line of it starts at x 3.
  std::vector<int32_t> lineStarts;
  int32_t lastY = -1;
  // The seven letters of HEADING come first in the list, so the paragraph starts at index 7.
  for (size_t i = 7; i < glyphs.size(); ++i) {
    if (glyphs[i].y != lastY) {
      EXPECT_EQ(glyphs[i].x, 3) << "line at y " << glyphs[i].y;
      // A line has to begin with a word, so the space at which the text wraps must not be carried
      // over to the next line.
      EXPECT_EQ(glyphs[i].code, 'w');
      lineStarts.push_back(glyphs[i].y);
      lastY = glyphs[i].y;
    }
    // Words must end by 318; the extra width leaves room for a space at the end of a line.
    EXPECT_LE(glyphs[i].x + CharWidth(glyphs[i].code), 318 + CharWidth(' '));
  }
  ASSERT_GE(lineStarts.size(), 3u);
  EXPECT_EQ(lineStarts[0], 34);
  EXPECT_EQ(lineStarts[1], 45);
}

TEST_F(MarkupTextTest, WordThatDoesNotFitMovesWholeAndAnOverlongWordIsCut) {
  // Fill the line to just before the edge, then a word that would pass 318.
  std::string markup = "\t300XX YYYY";
  const auto& glyphs = Draw(markup.c_str());
  ASSERT_EQ(recorder_.Text().substr(0, 2), "XX");
  size_t y = recorder_.Text().find('Y');
  ASSERT_NE(y, std::string::npos);
  // The new line starts at x 1 and not at 300: the tab code places the cursor once and does not
  // move the left margin, unlike "\r".
  EXPECT_EQ(glyphs[y].x, 1);
  EXPECT_EQ(glyphs[y].y, 46);
  EXPECT_EQ(recorder_.Text().substr(y), "YYYY");

  std::string longWord(60, 'M');
  Draw(longWord.c_str());
  // The line starts at x 1, so 319 columns remain. If M were 9 wide, 35 letters would be drawn and
  // the rest dropped, with the cursor left at the page edge.
  const int fit = 319 / CharWidth('M');
  EXPECT_EQ(recorder_.Text(), std::string(static_cast<size_t>(fit), 'M'));
  EXPECT_EQ(recorder_.glyphs[0].x, 1);
  EXPECT_EQ(CursorX(), 320);
}

TEST_F(MarkupTextTest, SpaceAtTheRightEdgeStartsANewLineInsteadOfBeingDrawn) {
  // "\t316" puts the cursor where a space no longer fits before 318.
  const auto& glyphs = Draw("\t316 B");
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0].code, 'B');
  EXPECT_EQ(glyphs[0].x, 1);
  EXPECT_EQ(glyphs[0].y, 46);
}

TEST_F(MarkupTextTest, RightAlignCodeFollowedByNewlineOnlySetsX) {
  EXPECT_TRUE(Draw("\tl150").empty());
  EXPECT_EQ(CursorX(), 150);
  // The newline ends the text to be aligned, which is empty here, so A is placed as on any new
  // line. Its y of 46 is 35 + 11, so the second call started at the top position again.
  const auto& glyphs = Draw("\tl150\nA");
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0].x, 1);
  EXPECT_EQ(glyphs[0].y, 46);
}

TEST_F(MarkupTextTest, PictureXCountsInByteColumnsBelowThreeDigits) {
  ASSERT_NE(kPictureTable[0].id, 0u);
  const std::string id = std::to_string(kPictureTable[0].id);
  DrawPicture(kPictureTable[0].id, 24, 90);
  const auto direct = Page();
  // One digit counts in steps of 8 pixels and three digits count pixels, so "3" and "024" both
  // mean x 24.
  for (const char* x : {"3", "024"}) {
    // Without this the picture from the round before would still be there and hide a failure to
    // draw.
    FillRect(0, 0, 320, 240, 15);
    std::string markup = "\b" + id + "," + x + ",90;";
    Draw(markup.c_str());
    EXPECT_EQ(Page(), direct) << "x field " << x;
  }
  FillRect(0, 0, 320, 240, 15);
  DrawPicture(kPictureTable[0].id, 100, 90);
  const auto at100 = Page();
  FillRect(0, 0, 320, 240, 15);
  Draw(("\b" + id + ",100,90;").c_str());
  EXPECT_EQ(Page(), at100);
}

TEST_F(MarkupTextTest, UnknownPictureDrawsNothingAndTheTextGoesOn) {
  uint32_t unknown = 1;
  while (FindPicture(unknown) != nullptr) ++unknown;
  // Appended piece by piece: g++ -O3 sees a false overlap in "\b" + std::to_string(...).
  std::string markup = "\b";
  markup += std::to_string(unknown);
  markup += ",3,90;AB";
  const auto before = Page();
  const auto& glyphs = Draw(markup.c_str());
  EXPECT_EQ(recorder_.Text(), "AB");
  EXPECT_EQ(glyphs[0].x, 1);
  // This wipes the text line, rows 35 to 45 from x 1 to the edge. Whatever still differs from the
  // blank page would have come from the picture.
  FillRect(1, 35, 319, 11, 15);
  EXPECT_EQ(Page(), before);
}

TEST_F(MarkupTextTest, LinesUseTheForegroundColourAndLeaveTheCursor) {
  SetCursor(7, 7);
  // The fields are x, y and length: the first line covers x 10 to 59 and the second y 20 to 49, so
  // the pixels at 60 and 50 stay white. The last code has an empty name.
  Draw("\fc04\bxln,10,100,50;\byln,200,20,30;\b,5,5,9;");
  for (int x = 10; x < 60; ++x) EXPECT_EQ(GetPixel(x, 100), 4) << x;
  EXPECT_EQ(GetPixel(60, 100), 15);
  for (int y = 20; y < 50; ++y) EXPECT_EQ(GetPixel(200, y), 4) << y;
  EXPECT_EQ(GetPixel(200, 50), 15);
  // The cursor is not back at 7,7: the call moves it to its own starting point, and the lines
  // leave it there.
  EXPECT_EQ(CursorX(), 1);
  EXPECT_EQ(CursorY(), 35);
}

TEST_F(MarkupTextTest, FontAndColourCodesLastOnlyForTheCall) {
  SelectFont(2);
  const auto& glyphs = Draw("\f3A\fc02B\fc16C\fxD");
  ASSERT_EQ(recorder_.Text(), "ABCD");
  EXPECT_EQ(glyphs[0].font, 3);
  EXPECT_EQ(glyphs[0].foreground, 0);
  EXPECT_EQ(glyphs[1].foreground, 2);
  EXPECT_EQ(glyphs[2].foreground, 2);  // 16 is no colour: ignored
  EXPECT_EQ(glyphs[3].font, 3);        // an unknown letter after the code is dropped
  EXPECT_EQ(CurrentDrawState().font, 2);
  EXPECT_EQ(CurrentDrawState().foreground, 0);
  EXPECT_EQ(CurrentDrawState().background, 15);
}

}  // namespace
