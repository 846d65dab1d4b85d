// Drawing layer: the dropping rules at the page edges, alignment, shapes, soft keys, the
// picture decoder and the language-dependent upper half of the fonts.
#include "gfx/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/program_state.h"
#include "gfx/language.h"
#include "host/device_host.h"
#include "support/page_checks.h"

namespace {

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SelectFont(2);
    SetNormalColours();
    FillRect(0, 0, 320, 240, 15);
  }
  static int InkInRect(int x, int y, int w, int h, int colour) {
    int n = 0;
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) n += GetPixel(col, row) == colour;
    return n;
  }
};

TEST_F(DrawTest, StringThatDoesNotFitStopsAtTheFirstCharacterPastTheEdge) {
  int wide = CharWidth('W'), narrow = CharWidth('i');
  ASSERT_GT(wide, narrow);
  int x = 320 - wide - narrow;  // room for one W and then an i, not for a second W
  ASSERT_LE(x + wide + narrow, 320);
  SetCursor(x, 50);
  DrawString("WWi");
  EXPECT_EQ(CursorX(), 320);
  // The narrow i would have fitted after the first W but is dropped with the rest.
  EXPECT_EQ(InkInRect(x + wide, 50, 320 - x - wide, 11, 0), 0);
  EXPECT_GT(InkInRect(x, 50, wide, 11, 0), 0);
}

TEST_F(DrawTest, CharacterPastTheBottomIsNotDrawnAndKeepsTheCursor) {
  SetCursor(10, 240 - 10);  // font 2 is 11 rows high
  DrawChar('A');
  EXPECT_EQ(CursorX(), 10);
  EXPECT_EQ(CursorY(), 230);
  EXPECT_EQ(InkInRect(0, 225, 320, 15, 0), 0);
  SetCursor(10, 240 - 11);
  DrawChar('A');
  EXPECT_EQ(CursorX(), 10 + CharWidth('A'));
}

TEST_F(DrawTest, CentredAndRightAlignedTextStaysOnThePage) {
  const char* text = "MMMMMMMM";
  int width = TextWidth(text);
  ASSERT_GT(width / 2, 10);
  SetCursor(10, 40);
  DrawStringCentred(text);
  EXPECT_EQ(CursorX(), width);
  SetCursor(200, 60);
  DrawStringCentred(text);
  EXPECT_EQ(CursorX(), 200 - width / 2 + width);
  SetCursor(300, 80);
  DrawStringRight(text);
  EXPECT_EQ(CursorX(), 300);
  SetCursor(5, 100);
  DrawStringRight(text);
  EXPECT_EQ(CursorX(), width);
}

TEST_F(DrawTest, PrintFormattedReturnsTheCharactersDrawn) {
  SetCursor(0, 40);
  EXPECT_EQ(PrintFormatted("%03d:%s", 7, "ab"), 6);
  EXPECT_EQ(CursorX(), TextWidth("007:ab"));
}

TEST_F(DrawTest, LinesAreCutOrDroppedAtTheEdges) {
  HLine(300, 10, 50, 4);
  EXPECT_EQ(InkInRect(300, 10, 20, 1, 4), 20);
  EXPECT_EQ(GetPixel(299, 10), 15);
  VLine(10, 200, 50, 4);
  EXPECT_EQ(InkInRect(10, 200, 1, 40, 4), 0);
  VLine(320, 0, 5, 4);
  HLine(0, 0, 0, 4);
  EXPECT_EQ(GetPixel(0, 0), 15);
  Frame(10, 10, 5, 4, 2);
  EXPECT_EQ(InkInRect(10, 10, 5, 4, 2), 14);
  FrameD(20, 20, 3, 3, 1);  // drawing colour 1 is black
  EXPECT_EQ(InkInRect(20, 20, 3, 3, 0), 8);
  FillRectD(30, 30, 2, 2, 0);  // drawing colour 0 erases to white
  EXPECT_EQ(InkInRect(30, 30, 2, 2, 15), 4);
}

TEST_F(DrawTest, InvertTwiceRestoresBlackOnWhite) {
  SetCursor(20, 40);
  DrawString("Ab");
  std::vector<int> before;
  for (int y = 40; y < 51; ++y)
    for (int x = 18; x < 40; ++x) before.push_back(GetPixel(x, y));
  InvertRect(18, 40, 22, 11);
  EXPECT_EQ(GetPixel(18, 40), 0);
  InvertRect(18, 40, 22, 11);
  std::vector<int> after;
  for (int y = 40; y < 51; ++y)
    for (int x = 18; x < 40; ++x) after.push_back(GetPixel(x, y));
  EXPECT_EQ(before, after);
}

TEST_F(DrawTest, SoftKeyBoxesSpanTheirColumns) {
  struct Box { int k, left, right; };
  for (Box b : {Box{1, 2, 79}, Box{2, 82, 158}, Box{3, 161, 237}, Box{4, 240, 317}}) {
    FillRect(0, 227, 320, 13, 15);
    DrawSoftKeyBox(b.k);
    EXPECT_EQ(GetPixel(b.left, 227), 0) << b.k;
    EXPECT_EQ(GetPixel(b.right, 239), 0) << b.k;
    EXPECT_EQ(GetPixel(b.left - 1, 233), 15) << b.k;
    EXPECT_EQ(GetPixel(b.right + 1, 233), 15) << b.k;
    EXPECT_EQ(GetPixel(b.left, 226), 15) << b.k;
  }
  FillRect(0, 227, 320, 13, 15);
  DrawSoftKeyBox(0);
  DrawSoftKeyLabel(5, "X");
  EXPECT_EQ(InkInRect(0, 227, 320, 13, 0), 0);
  DrawSoftKeyLabel(2, "OK");
  EXPECT_EQ(CurrentDrawState().foreground, 0);  // back to normal colours
  EXPECT_GT(InkInRect(82, 228, 77, 11, 15), 0);  // white letters in the black box
}

TEST_F(DrawTest, PictureRunsAndLiteralsDecode) {
  // 16 x 2, one bit: mask 0xF0, tag 0xA0. Row 0: a literal 0x0F then a header with count 0
  // escaping one 0xA5 byte; row 1: one header 0xA1 standing for two 0xFF bytes (skipped).
  const uint8_t picture[] = {16, 0, 2, 0, 1, 0, 0xF0, 0xA0, 0x0F, 0xA0, 0xA5, 0xA1, 0xFF};
  SetTextColours(2, 15);
  DrawPictureData(picture, sizeof picture, 100, 100);
  // 0x0F: columns 0..3 drawn (bits 0), 4..7 background.
  EXPECT_EQ(InkInRect(100, 100, 4, 1, 2), 4);
  EXPECT_EQ(InkInRect(104, 100, 4, 1, 2), 0);
  // 0xA5 = 1010 0101: zero bits at columns 1, 3, 4, 6.
  std::vector<int> row;
  for (int c = 8; c < 16; ++c) row.push_back(GetPixel(100 + c, 100) == 2);
  EXPECT_EQ(row, (std::vector<int>{0, 1, 0, 1, 1, 0, 1, 0}));
  EXPECT_EQ(InkInRect(100, 101, 16, 1, 2), 0);
}

// A one-bit picture's clear bits take the foreground, cut at the page edges, its set bits
// leave the page as it is. The rows are 12 columns: the last four bits of each second byte
// lie past the picture.
TEST_F(DrawTest, OneBitPicturesMatchThePixelByPixelRule) {
  const uint8_t picture[] = {12, 0, 2, 0, 1, 0, 0xFF, 0x00, 0x5A, 0x30, 0x0F, 0xF6};
  const uint8_t rows[2][2] = {{0x5A, 0x30}, {0x0F, 0xF6}};
  struct Case { int32_t x, y; };
  constexpr Case kCases[] = {{7, 9}, {-3, 100}, {313, 50}, {100, -1}, {200, 239}, {-20, 0}};
  for (const Case& c : kCases) {
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) SetPixel(x, y, (x * 7 + y * 3) % 5 * 3 % 16);
    bool whole = c.x >= 0 && c.y >= 0 && c.x + 12 <= kScreenWidth && c.y + 2 <= kScreenHeight;
    std::vector<int32_t> want;
    for (int32_t y = 0; y < kScreenHeight; ++y) {
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        int32_t cell = GetPixel(x, y);
        if (x >= c.x && x < c.x + 12 && y >= c.y && y < c.y + 2) {
          int col = x - c.x;
          bool clear = (rows[y - c.y][col / 8] & (0x80 >> (col % 8))) == 0;
          cell = clear ? 2 : whole ? 15 : cell;
        }
        want.push_back(cell);
      }
    }
    SetTextColours(2, 15);
    DrawPictureData(picture, sizeof picture, c.x, c.y);
    std::vector<int32_t> got;
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) got.push_back(GetPixel(x, y));
    EXPECT_EQ(got, want) << c.x << "," << c.y;
  }
}

TEST_F(DrawTest, FourBitPicturesMapThroughThePictureColoursAndSkipTheBackground) {
  // 3 x 1, four bits, no runs (mask 0xFF, tag 0x00 never matches a non-zero byte): pixels
  // 1, 2 and 11; 11 maps to white, the background, and is not drawn.
  const uint8_t picture[] = {3, 0, 1, 0, 4, 0, 0xFF, 0x00, 0x12, 0xB0};
  FillRect(50, 50, 3, 1, 15);
  DrawPictureData(picture, sizeof picture, 50, 50);
  EXPECT_EQ(GetPixel(50, 50), kPictureColourMap[1]);
  EXPECT_EQ(GetPixel(51, 50), kPictureColourMap[2]);
  EXPECT_EQ(GetPixel(52, 50), 15);
  DrawPicture(999999, 0, 0);  // unknown ids draw nothing
  EXPECT_EQ(GetPixel(0, 0), 15);
}

TEST_F(DrawTest, StartUpPicturesAreInTheTable) {
  DrawPicture(1, 0, 0);
  DrawPicture(2, 0, 174);
  EXPECT_GT(InkInRect(0, 0, 320, 174, 0), 1000);
  EXPECT_GT(InkInRect(0, 174, 320, 66, 0), 200);
}

TEST_F(DrawTest, TextFieldIsClearedInTheTextBackgroundOverItsWidthUpToThePageEdge) {
  FillRect(0, 0, 320, 240, 4);
  SetInverseColours();
  ClearTextField(10, 20, 30);
  EXPECT_EQ(InkInRect(10, 20, 30, 11, 0), 30 * 11);
  EXPECT_EQ(InkInRect(0, 0, 320, 240, 0), 30 * 11) << "nothing beside the field";
  SetNormalColours();
  ClearTextField(300, 100, 40, 2);  // two rows, past the right edge: cut, not dropped
  EXPECT_EQ(InkInRect(300, 100, 20, 22, 15), 20 * 22);
  EXPECT_EQ(InkInRect(0, 0, 320, 240, 15), 20 * 22);
}

// A glyph sets its ink where its rows have bits and its background elsewhere in its cell;
// one that starts left of or above the page keeps only its ink, cut to the page.
TEST_F(DrawTest, GlyphsMatchThePixelByPixelRule) {
  struct Case { int font; unsigned char code; int32_t x, y, foreground, background; };
  constexpr Case kCases[] = {
      {2, 'A', 3, 5, 0, 15},    {2, 'W', 101, 77, 15, 0},  {0, 'g', 0, 0, 7, 15},
      {1, 'M', -3, 40, 0, 15},  {3, '8', 150, -4, 9, 4},   {2, 'Q', -2, -3, 0, 15},
      {3, 'W', 305, 200, 2, 6}, {1, 'j', 313, 230, 0, 15}, {0, '%', 57, 231, 15, 0},
  };
  for (const Case& c : kCases) {
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) SetPixel(x, y, (x * 7 + y * 3) % 5 * 3 % 16);
    SelectFont(c.font);
    int width = 0;
    const uint16_t* rows = FontGlyph(c.font, 0, c.code, &width);
    int height = CurrentDrawState().fontHeight;
    ASSERT_GT(width, 0);
    ASSERT_LE(c.x + width, kScreenWidth);
    ASSERT_LE(c.y + height, kScreenHeight);
    bool whole = c.x >= 0 && c.y >= 0;
    std::vector<int32_t> want;
    for (int32_t y = 0; y < kScreenHeight; ++y) {
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        int32_t cell = GetPixel(x, y);
        if (x >= c.x && x < c.x + width && y >= c.y && y < c.y + height) {
          if (rows[y - c.y] & (0x8000u >> (x - c.x)))
            cell = kTextColourMap[c.foreground];
          else if (whole)
            cell = kTextColourMap[c.background];
        }
        want.push_back(cell);
      }
    }
    SetTextColours(c.foreground, c.background);
    SetCursor(c.x, c.y);
    DrawChar(c.code);
    EXPECT_EQ(CursorX(), c.x + width);
    std::vector<int32_t> got;
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) got.push_back(GetPixel(x, y));
    EXPECT_EQ(got, want) << "font " << c.font << " '" << c.code << "' at " << c.x << "," << c.y;
  }
}

// The mark colour of the screen tests is one that no drawing reaches.
TEST_F(DrawTest, NoColourMapReachesTheMarkColour) {
  for (const int32_t* map : {kTextColourMap, kDrawColourMap, kPictureColourMap}) {
    EXPECT_EQ(std::find(map, map + 16, kMarkColour), map + 16);
  }
}

}  // namespace
