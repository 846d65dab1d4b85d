// page_checks.h: pixel checks for screen tests: a mark colour that no screen draws, to see
// what a screen leaves of the page before it, and the look of a number field being edited.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "gfx/draw.h"
#include "host/device_services.h"

// No colour map of the drawing layer reaches this colour: a marked pixel that survives a
// screen's first draw is a pixel of the page before it.
constexpr int32_t kMarkColour = 13;

inline void MarkPage() {
  FillRect(0, 0, kScreenWidth, kScreenHeight, kMarkColour);
}

// The pixels of the rectangle for which `flawed` holds, counted with the first of them, or
// "" when there are none.
template <typename Flawed>
std::string FlawedPixels(int32_t x, int32_t y, int32_t w, int32_t h, Flawed flawed) {
  int count = 0;
  int32_t firstX = 0, firstY = 0;
  for (int32_t row = y; row < y + h; ++row) {
    for (int32_t col = x; col < x + w; ++col) {
      if (!flawed(GetPixel(col, row))) continue;
      if (count++ == 0) firstX = col, firstY = row;
    }
  }
  if (count == 0) return "";
  // Formatted into a buffer: g++ 12 at -O3 takes the string operators here for an
  // overlapping copy and warns.
  char text[64];
  std::snprintf(text, sizeof text, "%d pixels, the first at %d,%d", count, firstX, firstY);
  return text;
}

inline std::string PixelsOtherThan(int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
  return FlawedPixels(x, y, w, h, [colour](int32_t c) { return c != colour; });
}

inline std::string MarkedPixels() {
  return FlawedPixels(0, 0, kScreenWidth, kScreenHeight,
                      [](int32_t c) { return c == kMarkColour; });
}

// A number field of `cells` digit cells at (x, y) before anything is typed: solid in the
// inverse background up to its blinking last cell; "" when it is.
inline std::string EmptyNumberFieldFlaws(int32_t x, int32_t y, int cells) {
  return PixelsOtherThan(0, x, y, (cells - 1) * CharWidth('0'), CurrentDrawState().fontHeight);
}
