// font_sheet.cpp: draws the review sheet of the fonts into an RGB image and writes it as PNG.
// Leans on the font table, the text codec (for the sample lines) and png_file.
#include "host/headless/font_sheet.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/font_table.h"
#include "host/headless/png_file.h"
#include "gfx/text_codec.h"

namespace {

constexpr int kScale = 2;         // glyphs in the grid are drawn enlarged
constexpr int kLabelFont = 0;     // codes are labelled in the status bar font
constexpr int kGridColumns = 16;  // glyphs per grid row
constexpr int kMargin = 8;

// Colours are packed as 0xRRGGBB, the order in which Image::Write takes them apart.
constexpr uint32_t kWhite = 0xFFFFFF, kInk = 0x000000, kPaper = 0xD8E4F0, kLabel = 0x6070A0,
                   kHeading = 0xA02020;

// Indexed by language column, so the order must be that of the columns in the font table.
const char* const kColumnNames[kLanguageColumns] = {"English", "Russian", "German", "Italian",
                                                    "Slovak"};

// Sample lines, one per font, drawn at 1:1 under each font's grids (column, text source).
struct Sample {
  int column;
  const char* text;
};
// Some literals are split in the middle of a word because a \x escape swallows every hex digit
// that follows: without the break, the "b" after \x9C would become part of the escape.
// SampleBlockHeight counts the entries, so a new line makes each section taller by itself.
constexpr Sample kSamples[] = {
    {0, "07/03/2026-14:05:09 0123456789"},
    {0, "MEASURING MODE  R{sub:aE} = 1.235 k{OHM}  C{sub:a-b} = 47.5 nF  {DELTA}t = 25 {DEG}C"},
    {0,
     "{DIAM}0.4 {MU}A {APPROX}{NE} {BOX}{#13}{#12}{CROSS} {TRIR}{TRIL}{PLAYR}{PLAYL} "
     "{RING}{CIRCLE}{DOT} {UP}{DOWN}{RIGHT}{LEFT} {TEER}{HBAR}{HBAR}{TEEL}{VBAR}{JOIN}"},
    {2,
     "Messger\xC3\xA4t \xC3\x9C"
     "berpr\xC3\xBC"
     "fung Gr\xC3\xB6\xC3\x9F"
     "e \xC3\x84\xC3\x96\xC3\x9C"},
    {1,
     "\xD0\x98\xD0\x97\xD0\x9C\xD0\x95\xD0\xA0\xD0\x95\xD0\x9D\xD0\x98\xD0\x95 "
     "\xD1\x81\xD0\xBE\xD0\xBF\xD1\x80\xD0\xBE\xD1\x82\xD0\xB8\xD0\xB2\xD0\xBB\xD0\xB5"
     "\xD0\xBD\xD0\xB8\xD1\x8F \xD0\xBA\xD0\xB0\xD0\xB1\xD0\xB5\xD0\xBB\xD1\x8F"},
};

// A canvas of fixed size, stored row by row and white at the start. Its size must be known before
// anything is drawn, which is why WriteFontSheet measures first.
class Image {
 public:
  Image(int width, int height) : width_(width), height_(height), pixels_(width * height, kWhite) {}
  // The bounds test drops what falls outside; without it a pixel past the right edge would land at
  // the start of the next row.
  void Set(int x, int y, uint32_t rgb) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = rgb;
  }
  void Fill(int x, int y, int w, int h, uint32_t rgb) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) Set(x + c, y + r, rgb);
  }
  int Write(const char* path, std::string* why) const;

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

// Unpacks each pixel into three bytes, red first, as the PNG writer is given them, and turns its
// success flag into 0 or -1.
int Image::Write(const char* path, std::string* why) const {
  std::vector<uint8_t> rgb(pixels_.size() * 3);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(pixels_[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(pixels_[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(pixels_[i]);
  }
  return WriteRgbPng(path, width_, height_, rgb.data(), why) ? 0 : -1;
}

// The glyph of code in a language column, as the drawing layer picks it.
const uint16_t* GlyphOf(const FontRecord& font, int column, unsigned char code, int& width) {
  // Only codes from 192 up differ between languages, so the other columns hold just 64 glyphs,
  // counted from 192: code 200 is glyph 8 there. Lower codes come from column 0 whatever the
  // column asked for. Each glyph takes font.height consecutive rows.
  if (code >= 192 && column != 0) {
    width = font.widths[column][code - 192];
    return font.glyphs[column] + (code - 192) * font.height;
  }
  width = font.widths[0][code];
  return font.glyphs[0] + code * font.height;
}

// Draws one glyph at (x, y), each pixel scale x scale, its width cell on paper colour.
int DrawGlyph(Image& image, int fontIndex, int column, unsigned char code, int x, int y, int scale,
              uint32_t ink, uint32_t paper) {
  const FontRecord& font = kFontTable[fontIndex];
  int width = 0;
  const uint16_t* rows = GlyphOf(font, column, code, width);
  // The whole cell is painted with paper first, so the loop below needs to touch only the set
  // bits. Bit 15 of a row is the leftmost column.
  image.Fill(x, y, width * scale, font.height * scale, paper);
  for (int r = 0; r < font.height; ++r)
    for (int c = 0; c < width; ++c)
      if (rows[r] & (0x8000u >> c)) image.Fill(x + c * scale, y + r * scale, scale, scale, ink);
  // The advance in image pixels, already scaled, which callers add to x to place the next glyph.
  return width * scale;
}

// Returns the x just after the text. The cast to unsigned char keeps bytes above 127 from becoming
// negative table indexes where char is signed.
int DrawAscii(Image& image, const char* s, int x, int y, uint32_t ink) {
  for (; *s; ++s)
    x += DrawGlyph(image, kLabelFont, 0, static_cast<unsigned char>(*s), x, y, 1, ink, kWhite);
  return x;
}

// Looks through all language columns, 256 codes in the first and 64 in each other, so that one
// cell size fits every grid of the font.
int MaxWidth(int fontIndex) {
  const FontRecord& font = kFontTable[fontIndex];
  int widest = 0;
  for (int c = 0; c < 256; ++c) widest = font.widths[0][c] > widest ? font.widths[0][c] : widest;
  for (int column = 1; column < kLanguageColumns; ++column)
    for (int c = 0; c < 64; ++c)
      widest = font.widths[column][c] > widest ? font.widths[column][c] : widest;
  return widest;
}

struct Cell {
  int width, height;
};
// The width is the larger of a three-digit label, at 6 pixels a digit, and the enlarged glyph,
// each with 4 pixels of gap. A widest glyph of 8 gives 20, so the label's 22 wins; one of 10 gives
// 24. Of the 5 extra pixels in height, one separates label and glyph and the rest lie below.
Cell CellOf(int fontIndex) {
  int labelWidth = 3 * 6 + 4;
  int glyphWidth = MaxWidth(fontIndex) * kScale + 4;
  return {glyphWidth > labelWidth ? glyphWidth : labelWidth,
          kFontTable[kLabelFont].height + kFontTable[fontIndex].height * kScale + 5};
}

// A grid of glyphs: codes first..255 of one language column.
void DrawGrid(Image& image, int fontIndex, int column, int first, int x, int y) {
  Cell cell = CellOf(fontIndex);
  for (int code = first; code < 256; ++code) {
    // Counting from first puts the grid's first code in its top left cell. With first at 192, code
    // 210 has index 18 and lands in column 2 of row 1.
    int index = code - first;
    int cx = x + (index % kGridColumns) * cell.width;
    int cy = y + (index / kGridColumns) * cell.height;
    char label[12];
    std::snprintf(label, sizeof label, "%d", code);
    DrawAscii(image, label, cx, cy, kLabel);
    DrawGlyph(image, fontIndex, column, static_cast<unsigned char>(code), cx,
              cy + kFontTable[kLabelFont].height + 1, kScale, kInk, kPaper);
  }
}

// Reserves a row for each sample with the same step of height + 3 that DrawSection uses; a sample
// that fails to encode leaves its space blank at the end of the block.
int SampleBlockHeight(int fontIndex) {
  return static_cast<int>(sizeof kSamples / sizeof kSamples[0]) *
         (kFontTable[fontIndex].height + 3);
}

// One section: heading, the English grid (16 x 16) and to its right the four 64-glyph grids
// of the other columns, then the sample lines at 1:1.
constexpr int kGridHeading = 12;  // the language name above a grid

// Both sides hold 16 rows of cells, but the right one has four headings instead of one. With cells
// 30 high, the left needs 492 and the right 528.
int GridsHeight(int fontIndex) {
  int english = kGridHeading + 16 * CellOf(fontIndex).height;
  int others = 4 * (kGridHeading + 4 * CellOf(fontIndex).height);
  return english > others ? english : others;
}

// Must add up the same steps that DrawSection takes downwards, or sections would overlap or be cut
// off at the bottom of the image. The two margins at the end separate it from the next section.
int SectionHeight(int fontIndex) {
  return kFontTable[kLabelFont].height + 4 + GridsHeight(fontIndex) + 6 +
         SampleBlockHeight(fontIndex) + kMargin * 2;
}

void DrawSection(Image& image, int fontIndex, int y) {
  Cell cell = CellOf(fontIndex);
  char heading[64];
  std::snprintf(heading, sizeof heading, "FONT %d  (%d rows)", fontIndex,
                kFontTable[fontIndex].height);
  DrawAscii(image, heading, kMargin, y, kHeading);
  y += kFontTable[kLabelFont].height + 4;
  int gridWidth = kGridColumns * cell.width;
  DrawAscii(image, kColumnNames[0], kMargin, y, kHeading);
  DrawGrid(image, fontIndex, 0, 0, kMargin, y + kGridHeading);
  for (int column = 1; column < kLanguageColumns; ++column) {
    // Each grid on the right takes a heading and four rows of cells, so with cells 30 high they
    // start 0, 132, 264 and 396 pixels below y.
    int gy = y + (column - 1) * (kGridHeading + 4 * cell.height);
    DrawAscii(image, kColumnNames[column], kMargin * 3 + gridWidth, gy, kHeading);
    DrawGrid(image, fontIndex, column, 192, kMargin * 3 + gridWidth, gy + kGridHeading);
  }
  y += GridsHeight(fontIndex) + 6;
  for (const Sample& sample : kSamples) {
    char bytes[128], error[64];
    // The sample source is turned into the font's own codes for its column before drawing. A
    // negative result skips the line without moving y, so the next sample takes its place.
    if (EncodeTextCell(sample.text, sample.column, bytes, sizeof bytes, error, sizeof error) < 0)
      continue;
    int x = kMargin;
    for (const char* p = bytes; *p; ++p)
      x += DrawGlyph(image, fontIndex, sample.column, static_cast<unsigned char>(*p), x, y, 1, kInk,
                     kWhite);
    y += kFontTable[fontIndex].height + 3;
  }
}

}  // namespace

// Works in two passes over the fonts: the first finds the widest section and the total height, the
// second draws with the same SectionHeight steps. The four margins in the width are one at the
// left, two between the grids and one at the right; cells 24 wide give 32 + 2 * 16 * 24 = 800.
int WriteFontSheet(const char* path, std::string* why) {
  int width = 0, height = kMargin;
  for (int f = 0; f < kFontCount; ++f) {
    int w = kMargin * 4 + 2 * kGridColumns * CellOf(f).width;
    width = w > width ? w : width;
    height += SectionHeight(f);
  }
  Image image(width, height);
  int y = kMargin;
  for (int f = 0; f < kFontCount; ++f) {
    DrawSection(image, f, y);
    y += SectionHeight(f);
  }
  return image.Write(path, why);
}
