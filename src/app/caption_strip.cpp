// caption_strip.cpp: the key captions and the lesson's caption as pixels: the front-panel names
// in the instrument's code page, the soft-key labels and lesson texts in the font and language
// column they are drawn in. Leans on key_captions, the font table and the charset's decoding.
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
  int top = (kKeyCaptionRowHeight - record.height) / 2;
  for (const char* s = run.bytes; *s != 0; ++s) {
    int width = 0;
    const uint16_t* rows = FontGlyph(run.font, run.column, static_cast<unsigned char>(*s), &width);
    if (x + width > right) return right;
    for (int r = 0; r < record.height && top + r < kKeyCaptionRowHeight; ++r) {
      for (int col = 0; col < width; ++col) {
        if (rows[r] & (0x8000u >> col)) indices[(top + r) * kCaptionStripWidth + x + col] = kInkColour;
      }
    }
    x += width;
  }
  return x;
}

constexpr int kLessonMargin = 4;

int LessonGlyphWidth(const LessonCaption& caption, int i) {
  int width = 0;
  FontGlyph(kNameFont, caption.columns[i], caption.codes[i], &width);
  return width;
}

// The lesson's caption in the band below the key boxes, white on black, each line from the left.
void DrawLessonCaption(uint8_t* indices) {
  const LessonCaption& caption = LessonCaptionShown();
  if (caption.length == 0) return;
  int starts[kLessonCaptionLines], ends[kLessonCaptionLines];
  int lines = WrapLessonCaption(caption, starts, ends);
  const int height = kFontTable[kNameFont].height;
  for (int line = 0; line < lines && line < kLessonCaptionLines; ++line) {
    int x = kLessonMargin;
    int top = kKeyCaptionRowHeight + 1 + line * kLessonLineHeight;
    for (int i = starts[line]; i < ends[line]; ++i) {
      int width = 0;
      const uint16_t* rows = FontGlyph(kNameFont, caption.columns[i], caption.codes[i], &width);
      if (x + width > kCaptionStripWidth - kLessonMargin) break;
      for (int r = 0; r < height && top + r < kCaptionStripHeight; ++r) {
        for (int col = 0; col < width; ++col) {
          if (rows[r] & (0x8000u >> col)) indices[(top + r) * kCaptionStripWidth + x + col] = kInkColour;
        }
      }
      x += width;
    }
  }
}

// The code point of the UTF-8 sequence at s[*at], moving *at past it; -1 for a malformed one.
long NextCodePoint(const std::string& s, size_t* at) {
  unsigned char lead = static_cast<unsigned char>(s[*at]);
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                            : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return -1;
  long cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (*at + k >= s.size()) return -1;
    unsigned char next = static_cast<unsigned char>(s[*at + k]);
    if ((next & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (next & 0x3F);
  }
  static constexpr long kLeast[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  *at += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace

bool EncodeLessonCaption(const std::string& utf8, LessonCaption* out, std::string* why) {
  *out = LessonCaption{};
  size_t at = 0;
  while (at < utf8.size()) {
    size_t start = at;
    long cp = NextCodePoint(utf8, &at);
    if (cp < 0) {
      *why = "caption: malformed UTF-8 at byte " + std::to_string(start + 1);
      return false;
    }
    std::string want = utf8.substr(start, at - start);
    // The glyph whose decoding is this character: the Latin column first, then the Cyrillic.
    int code = -1, column = 0;
    for (int c = 0; c < 2 && code < 0; ++c) {
      for (int b = 32; b < 256 && code < 0; ++b) {
        if (c == 1 && b < 192) continue;  // the Cyrillic set holds only 192..255
        char decoded[8];
        AppendDecodedByte(decoded, 0, sizeof decoded, static_cast<unsigned char>(b), c == 1);
        int width = 0;
        FontGlyph(kNameFont, c, static_cast<unsigned char>(b), &width);
        if (want == decoded && width > 0) code = b, column = c;
      }
    }
    if (code < 0) {
      *why = "caption: the fonts have no glyph for '" + want + "'";
      return false;
    }
    if (out->length == kLessonCaptionGlyphs) {
      *why = "caption: longer than " + std::to_string(kLessonCaptionGlyphs) + " characters";
      return false;
    }
    out->codes[out->length] = static_cast<unsigned char>(code);
    out->columns[out->length] = static_cast<unsigned char>(column);
    ++out->length;
  }
  int starts[kLessonCaptionLines], ends[kLessonCaptionLines];
  int lines = WrapLessonCaption(*out, starts, ends);
  if (lines > kLessonCaptionLines) {
    *why = "caption: takes " + std::to_string(lines) + " lines of the strip, at most " +
           std::to_string(kLessonCaptionLines) + " fit";
    return false;
  }
  return true;
}

int WrapLessonCaption(const LessonCaption& caption, int starts[kLessonCaptionLines],
                      int ends[kLessonCaptionLines]) {
  const int room = kCaptionStripWidth - 2 * kLessonMargin;
  int lines = 0, i = 0;
  while (i < caption.length) {
    while (i < caption.length && caption.codes[i] == ' ') ++i;  // a line starts at a word
    if (i == caption.length) break;
    int start = i, width = 0, end = i, lastBlank = -1;
    while (end < caption.length) {
      int w = LessonGlyphWidth(caption, end);
      if (width + w > room) break;
      if (caption.codes[end] == ' ') lastBlank = end;
      width += w;
      ++end;
    }
    // Break at the last blank of the line unless the text ends in it or one word fills it.
    if (end < caption.length && caption.codes[end] != ' ' && lastBlank > start) end = lastBlank;
    if (end == start) end = start + 1;
    if (lines < kLessonCaptionLines) starts[lines] = start, ends[lines] = end;
    ++lines;
    i = end;
  }
  return lines;
}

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
    for (int y = 1; y < kKeyCaptionRowHeight - 1; ++y)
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
  DrawLessonCaption(indices);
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
