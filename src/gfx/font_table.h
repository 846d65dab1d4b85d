// font_table.h: the format of the four bitmap fonts: per language column a glyph set and a
// width table (256 glyphs for English, 64 for codes 192..255 of the others).
#pragma once

#include <cstdint>

constexpr int kFontCount = 4;
constexpr int kLanguageColumns = 5;  // English, Russian, German, Italian, Slovak

// A glyph is `height` 16-bit rows, top row first; bit 15 is the leftmost column and only
// the first `width` columns are used. Glyph n of a set starts at row n * height.
struct FontRecord {
  const uint16_t* glyphs[kLanguageColumns];
  const uint8_t* widths[kLanguageColumns];
  int height;
};

// Generated at build time from the font sources under data/fonts.
extern const FontRecord kFontTable[kFontCount];
