// caption_strip.cpp: the key captions as pixels: the front-panel names in the instrument's
// code page, the soft-key labels in the font and language they were drawn in, glyphs from the
// font table. Leans on key_captions, the fonts and the charset's decoding.
#include "app/caption_strip.h"

#include <cstdio>
#include <cstring>

#include "gfx/charset.h"
#include "gfx/draw.h"
#include "gfx/font_table.h"
#include "host/device_services.h"
#include "host/front_panel_keys.h"

namespace {

// The font of the names, the soft-key bar's font.
constexpr int kNameFont = 2;
constexpr int kBoxWidth = 104;
constexpr int kBoxGap = 2;
constexpr uint8_t kStripColour = 8;  // black
constexpr uint8_t kBoxColour = 1;    // dark blue
constexpr uint8_t kInkColour = 15;   // white
constexpr unsigned char kTimesSign = 215;

// The front-panel names in the instrument's code page (24..27 the arrows).
const char* const kKeyNames[kFrontPanelKeyCount] = {
    "POWER", "F1",  "F2",     "F3",    "F4",  "PG UP",        "\x18",         "PG DN",      "ESC",
    "\x1b",  "?",   "\x1a",   "ENTER", "DEL", "\x19",         "PRINT SCREEN", "START/STOP",
};

// One run of bytes and the font column they are drawn from.
struct Run {
  const char* bytes;
  int font, column;
};

int RunWidth(const Run& run) {
  int total = 0, width = 0;
  for (const char* s = run.bytes; *s != 0; ++s) {
    FontGlyph(run.font, run.column, static_cast<unsigned char>(*s), &width);
    total += width;
  }
  return total;
}

// Draws the run from x on, glyphs that would cross `right` left out; returns the new x.
int DrawRun(uint8_t* indices, const Run& run, int x, int right) {
  const FontRecord& record = kFontTable[run.font];
  int top = (kCaptionStripHeight - record.height) / 2;
  for (const char* s = run.bytes; *s != 0; ++s) {
    int width = 0;
    const uint16_t* rows = FontGlyph(run.font, run.column, static_cast<unsigned char>(*s), &width);
    if (x + width > right) return right;
    for (int r = 0; r < record.height && top + r < kCaptionStripHeight; ++r) {
      for (int col = 0; col < width; ++col) {
        if (rows[r] & (0x8000u >> col)) indices[(top + r) * kCaptionStripWidth + x + col] = kInkColour;
      }
    }
    x += width;
  }
  return x;
}

}  // namespace

std::string KeyCaptionText(const KeyCaption& caption) {
  if (caption.key < 0 || caption.key >= kFrontPanelKeyCount) return "";
  std::string text;
  char decoded[8];
  auto append = [&](const char* bytes, bool russian) {
    for (const char* s = bytes; *s != 0; ++s) {
      AppendDecodedByte(decoded, 0, sizeof decoded, static_cast<unsigned char>(*s), russian);
      text += decoded;
    }
  };
  append(kKeyNames[caption.key], false);
  if (caption.label[0] != 0) {
    text += ' ';
    // Column 1 of the fonts is Russian, whose letters are code page 1251.
    append(caption.label, caption.labelColumn == 1);
  }
  if (caption.count > 1) text += " \xC3\x97" + std::to_string(caption.count);
  return text;
}

void RenderCaptionStrip(uint8_t* indices) {
  std::memset(indices, kStripColour, kCaptionStripWidth * kCaptionStripHeight);
  KeyCaption shown[kKeyCaptionsShown];
  int count = ShownKeyCaptions(shown);
  for (int i = 0; i < count; ++i) {
    const KeyCaption& c = shown[i];
    int left = kBoxGap + i * (kBoxWidth + kBoxGap), right = left + kBoxWidth;
    for (int y = 1; y < kCaptionStripHeight - 1; ++y)
      std::memset(indices + y * kCaptionStripWidth + left, kBoxColour, kBoxWidth);
    char times[16];
    times[0] = 0;
    if (c.count > 1)
      std::snprintf(times, sizeof times, " %c%d", static_cast<char>(kTimesSign), c.count);
    Run runs[4] = {{kKeyNames[c.key], kNameFont, 0},
                   {c.label[0] != 0 ? " " : "", kNameFont, 0},
                   {c.label, c.labelFont, c.labelColumn},
                   {times, kNameFont, 0}};
    int width = 0;
    for (const Run& run : runs) width += RunWidth(run);
    int x = left + (width < kBoxWidth - 4 ? (kBoxWidth - width) / 2 : 2);
    for (const Run& run : runs) x = DrawRun(indices, run, x, right - 2);
  }
}

void CaptionStripToRgb(int scale, uint8_t* rgb) {
  uint8_t indices[kCaptionStripWidth * kCaptionStripHeight];
  RenderCaptionStrip(indices);
  int width = kCaptionStripWidth * scale;
  for (int y = 0; y < kCaptionStripHeight * scale; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb& colour = kPalette[indices[(y / scale) * kCaptionStripWidth + x / scale]];
      uint8_t* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
      p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
    }
  }
}
