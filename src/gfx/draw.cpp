// draw.cpp: text output through the four fonts, the colour presets and maps, shapes,
// pictures and the soft-key bar, all drawn at once into the page. Leans on device_services;
// the status bar reaches ClearScreen through its hook.
#include "gfx/draw.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "gfx/font_table.h"
#include "gfx/gfx_state.h"
#include "gfx/language.h"
#include "gfx/pictures.h"
#include "gfx/screen_events.h"
#include "host/device_services.h"

// Text, shapes and pictures are drawn through one shared pen state holding font, cursor and
// colours, which each call reads and text output moves on. Colour numbers reach the page by
// different routes: text goes through this map, the shape functions ending in D through the next
// one, picture pixels through the third, and the plain shape functions use the number as it is.
// SelectFont and the colour setters therefore have to come before the output they are meant for.
// Screen clears, glyphs and soft-key captions are also reported to observers.
const int32_t kTextColourMap[16] = {0, 0, 10, 4, 9, 1, 14, 7, 15, 2, 2, 7, 0, 4, 0, 15};
const int32_t kDrawColourMap[16] = {15, 0, 10, 4, 9, 1, 14, 9, 15, 2, 2, 7, 7, 4, 0, 0};
const int32_t kPictureColourMap[16] = {0, 2, 4, 6, 1, 3, 5, 8, 7, 10, 12, 15, 9, 11, 14, 15};

namespace {

// References into gGfxFloor, not copies: whatever changes the state there changes it here.
DrawState& g_draw = gGfxFloor.draw.pen;
TextTraceSink*& g_trace = gGfxFloor.draw.trace;
void (*&g_afterClearScreen)() = gGfxFloor.draw.afterClearScreen;
uint32_t& g_screenClears = gGfxFloor.draw.screenClears;

// The mask keeps the index inside the 16 entries, so 17 acts as 1.
int32_t MapDrawColour(int32_t colour) { return kDrawColourMap[colour & 15]; }

// Glyph rows and width of code c in the current font and language.
const uint16_t* GlyphOf(unsigned char c, int* width) {
  return FontGlyph(g_draw.font, CurrentLanguageColumn(), c, width);
}

}  // namespace

const uint16_t* FontGlyph(int font, int column, unsigned char c, int* width) {
  const FontRecord& record = kFontTable[font];
  // Codes from 192 up have glyphs per language column, counted from 192; all others share column
  // 0. Code 200 in column 2 starts 8 * height rows into that column's glyphs, one 16-bit word per
  // row. Font and column are not checked, so they must be valid.
  if (c >= 192 && column != 0) {
    *width = record.widths[column][c - 192];
    return record.glyphs[column] + (c - 192) * record.height;
  }
  *width = record.widths[0][c];
  return record.glyphs[0] + c * record.height;
}

// A reference to the live state: a caller that wants to restore it later must take a copy first.
const DrawState& CurrentDrawState() { return g_draw; }
void RestoreDrawState(const DrawState& state) { g_draw = state; }
uint32_t ScreenClears() { return g_screenClears; }
void SetTextTraceSink(TextTraceSink* sink) { g_trace = sink; }
TextTraceSink* CurrentTextTraceSink() { return g_trace; }
void SetClearScreenHook(void (*hook)()) { g_afterClearScreen = hook; }

void SelectFont(int n) {
  // An unknown font number leaves the current font selected.
  if (n < 0 || n >= kFontCount) return;
  g_draw.font = n;
  // Kept beside the font because DrawChar and ClearTextField use it; the two must change together.
  g_draw.fontHeight = kFontTable[n].height;
}

void SetCursor(int32_t x, int32_t y) {
  g_draw.cursorX = x;
  g_draw.cursorY = y;
}
int32_t CursorX() { return g_draw.cursorX; }
int32_t CursorY() { return g_draw.cursorY; }

void SetTextColours(int32_t foreground, int32_t background) {
  g_draw.foreground = foreground;
  g_draw.background = background;
}
// The text map leaves 0, 7 and 15 unchanged, so with these presets the cells of glyphs match the
// areas that ClearScreen fills with the unmapped background.
void SetNormalColours() { SetTextColours(0, 15); }
void SetInverseColours() { SetTextColours(15, 0); }
void SetGreyColours() { SetTextColours(7, 15); }

int CharWidth(unsigned char c) {
  int width;
  GlyphOf(c, &width);
  return width;
}

// Measured in the current font and language, so select the font before measuring.
int TextWidth(const char* s) {
  int width = 0;
  for (; *s != 0; ++s) width += CharWidth(static_cast<unsigned char>(*s));
  return width;
}

void DrawChar(unsigned char c) {
  int width;
  const uint16_t* rows = GlyphOf(c, &width);
  int height = g_draw.fontHeight;
  if (g_draw.cursorX + width > kScreenWidth) {
    // Parking the cursor at the right edge makes every following character of nonzero width fail
    // the same test.
    g_draw.cursorX = kScreenWidth;  // the rest of the string is dropped as well
    return;
  }
  // A character too low for the page is skipped without moving the cursor.
  if (g_draw.cursorY + height > kScreenHeight) return;
  // The glyph's cell takes the background only when it lies wholly on the page; one that
  // starts left of or above the page draws its ink alone, on what is there.
  const bool whole = g_draw.cursorX >= 0 && g_draw.cursorY >= 0;
  DrawMaskRows(g_draw.cursorX, g_draw.cursorY, width, height, rows,
               kTextColourMap[g_draw.foreground & 15],
               whole ? kTextColourMap[g_draw.background & 15] : -1);
  // Only glyphs that were drawn are reported, with the colour numbers before mapping and the
  // cursor before it moves on.
  if (g_trace != nullptr) {
    g_trace->OnGlyph(g_draw.cursorX, g_draw.cursorY, g_draw.font, g_draw.foreground,
                     g_draw.background, c, CurrentLanguage(), width);
  }
  g_draw.cursorX += width;
}

void DrawString(const char* s) {
  for (; *s != 0; ++s) DrawChar(static_cast<unsigned char>(*s));
}

void DrawStringRight(const char* s) {
  // The cursor is the right edge of the text. A text too wide for the space starts at 0 and runs
  // past that edge instead of losing its beginning.
  int32_t x = g_draw.cursorX - TextWidth(s);
  g_draw.cursorX = x > 0 ? x : 0;
  DrawString(s);
}

void DrawStringCentred(const char* s) {
  // With the cursor at 160 and a width of 101 the text starts at 110, as the half is rounded down.
  int32_t x = g_draw.cursorX - TextWidth(s) / 2;
  g_draw.cursorX = x > 0 ? x : 0;
  DrawString(s);
}

int PrintFormatted(const char* format, ...) {
  // Holds 127 characters and the terminator; longer output is cut.
  char buffer[128];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  DrawString(buffer);
  if (n < 0) return 0;
  // vsnprintf reports the length before cutting, so 200 is returned as the 127 characters really
  // drawn.
  return n < static_cast<int>(sizeof buffer) ? n : static_cast<int>(sizeof buffer) - 1;
}

void ClearTextField(int32_t x, int32_t y, int32_t width, int rows) {
  // Cut to the page, as the glyphs and the inverted field are.
  int32_t height = rows * g_draw.fontHeight;
  // The part left of the page is taken off the width too, so the right edge stays put: x = -5 with
  // width 20 becomes x = 0 with width 15.
  if (x < 0) {
    width += x;
    x = 0;
  }
  if (y < 0) {
    height += y;
    y = 0;
  }
  if (x + width > kScreenWidth) width = kScreenWidth - x;
  if (y + height > kScreenHeight) height = kScreenHeight - y;
  FillRect(x, y, width, height, kTextColourMap[g_draw.background & 15]);
}

void ClearScreen() {
  FillRect(0, 0, kScreenWidth, kScreenHeight, g_draw.background);
  ++g_screenClears;
  if (g_trace != nullptr) g_trace->OnClearScreen();
  // After the fill, which would otherwise cover the boxes. They are painted in the current
  // foreground, so colours set before ClearScreen show in the soft-key bar.
  ClearSoftKeys();
  // Last, so that what the hook draws stays on the cleared page.
  if (g_afterClearScreen != nullptr) g_afterClearScreen();
}

void FillRectColour(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour) {
  FillRect(x, y, w, h, colour);
}

void InvertRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  InvertRectCells(x, y, w, h, g_draw.foreground, g_draw.background);
}

void HLine(int32_t x, int32_t y, int32_t length, int32_t colour) {
  if (length == 0) return;
  // Only the right end is cut here; x and y are passed on as given.
  if (x + length > kScreenWidth) length = kScreenWidth - x;
  FillRect(x, y, length, 1, colour);
}

void VLine(int32_t x, int32_t y, int32_t length, int32_t colour) {
  if (x >= kScreenWidth) return;
  FillRect(x, y, 1, length, colour);
}

void Frame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour) {
  HLine(x, y, w, colour);
  // The far edges lie inside the size: y = 5 with h = 10 covers rows 5 to 14.
  HLine(x, y + h - 1, w, colour);
  VLine(x, y, h, colour);
  VLine(x + w - 1, y, h, colour);
}

void HLineD(int32_t x, int32_t y, int32_t length, int32_t c) { HLine(x, y, length, MapDrawColour(c)); }
void VLineD(int32_t x, int32_t y, int32_t length, int32_t c) { VLine(x, y, length, MapDrawColour(c)); }
void FrameD(int32_t x, int32_t y, int32_t w, int32_t h, int32_t c) { Frame(x, y, w, h, MapDrawColour(c)); }
void FillRectD(int32_t x, int32_t y, int32_t w, int32_t h, int32_t c) {
  FillRect(x, y, w, h, MapDrawColour(c));
}

void DrawPicture(uint32_t id, int32_t x, int32_t y) {
  const PictureEntry* entry = FindPicture(id);
  // An unknown picture number draws nothing and leaves the area as it was.
  if (entry != nullptr) DrawPictureData(entry->data, entry->size, x, y);
}

void DrawPictureData(const uint8_t* data, uint32_t size, int32_t x, int32_t y) {
  // The header takes 8 bytes: width in bytes 0 and 1 with the low byte first, height in byte 2,
  // the pixel format in byte 4, and the run mask and tag in bytes 6 and 7.
  if (size < 8) return;
  const uint8_t* end = data + size;
  int width = data[0] | (data[1] << 8);
  int height = data[2];
  bool oneBit = data[4] == 1;
  uint8_t mask = data[6], tag = data[7];
  // The area starts as background, so pixels skipped below show it.
  FillRect(x, y, width, height, g_draw.background);
  const uint8_t* p = data + 8;
  // Rows are padded to whole bytes: a width of 13 takes 2 bytes at one bit per pixel and 7 at
  // four.
  int bytesPerRow = oneBit ? (width + 7) / 8 : (width + 1) / 2;
  // Kept outside the row loop because a run may continue into the next row.
  int run = 0;
  uint8_t runValue = 0;
  for (int r = 0; r < height; ++r) {
    for (int i = 0; i < bytesPerRow; ++i) {
      uint8_t value;
      if (run > 0) {
        value = runValue;
        --run;
      } else {
        if (p >= end) return;  // the data ends early: stop rather than read past it
        uint8_t b = *p++;
        // A byte whose masked bits equal the tag starts a run, and its other bits count the
        // repeats after the first value. With mask and tag both 0xC0, the byte 0xC5 gives the next
        // byte six times in all. A single value that looks like a tag has to be stored as a run
        // with count 0.
        if ((b & mask) == tag) {
          run = b & static_cast<uint8_t>(~mask);
          if (p >= end) return;
          runValue = *p++;
          value = runValue;
        } else {
          value = b;
        }
      }
      if (oneBit) {
        // All bits set means no ink in these eight pixels.
        if (value == 255) continue;
        // A clear bit draws the foreground, a set one leaves the cell.
        const uint16_t ink = static_cast<uint16_t>(static_cast<uint8_t>(~value) << 8);
        // The last byte of a row may be partly padding: at width 13 the second byte supplies 5
        // columns.
        const int columns = width - 8 * i < 8 ? width - 8 * i : 8;
        DrawMaskRows(x + 8 * i, y + r, columns, 1, &ink, g_draw.foreground, -1);
      } else {
        int columns[2] = {2 * i, 2 * i + 1};
        int nibbles[2] = {value >> 4, value & 15};
        for (int k = 0; k < 2; ++k) {
          int32_t colour = kPictureColourMap[nibbles[k]];
          // The high nibble is the left pixel. The width test drops the padding nibble of an odd
          // width, and background pixels are already there from the fill.
          if (columns[k] < width && colour != g_draw.background) SetPixel(x + columns[k], y + r, colour);
        }
      }
    }
  }
}

void DrawPictureAtColumn(uint32_t id, int32_t column, int32_t y) { DrawPicture(id, column * 8, y); }

SoftKeyArea SoftKeyBoxArea(int k) {
  if (k < 1 || k > 4) return {0, 0, 0, 0};
  // The outer boxes are one pixel wider. The keys cover x = 2 to 79, 82 to 158, 161 to 237 and 240
  // to 317, which leaves two pixels between neighbours.
  return {79 * (k - 1) + 2 + (k > 1 ? 1 : 0), 227, (k == 1 || k == 4) ? 78 : 77, 13};
}

void DrawSoftKeyBox(int k) {
  if (k < 1 || k > 4) return;
  SoftKeyArea box = SoftKeyBoxArea(k);
  FillRect(box.x, box.y, box.width, box.height, g_draw.foreground);
  // An empty caption is noted along with the painting, so the recorded captions do not keep a
  // label that is gone from the page.
  NoteSoftKeyCaption(k, "", 0, 0);
  ScreenEvent event;
  event.kind = ScreenEventKind::SoftKeyCleared;
  event.index = k;
  NoteScreenEvent(event);
}

void ClearSoftKeys() {
  for (int k = 1; k <= 4; ++k) DrawSoftKeyBox(k);
}

void DrawSoftKeyLabel(int k, const char* s) {
  if (k < 1 || k > 4) return;
  // Clears the old label and notes an empty caption, so the new caption must be noted after it.
  DrawSoftKeyBox(k);
  SetInverseColours();
  // Centred over 77 pixels for all four keys: a 40-pixel label on key 1 starts at 2 + 18 = 20.
  SetCursor(SoftKeyBoxArea(k).x + (77 - TextWidth(s)) / 2, 228);
  DrawString(s);
  NoteSoftKeyCaption(k, s, g_draw.font, CurrentLanguageColumn());
  // The caller's colours are not kept; grey or inverse output has to be set again after a label.
  SetNormalColours();
}
