// caption_strip.h: the strip below the display that names the keys pressed, drawn in the
// instrument's own font and palette for the window, its enlarged display and the GIF.
#pragma once

#include <cstdint>
#include <string>

#include "host/key_captions.h"

constexpr int kCaptionStripWidth = 320;
// The row of key boxes on top, the lesson's caption below it in up to three lines of font 2.
constexpr int kKeyCaptionRowHeight = 15;
constexpr int kLessonCaptionLines = 3;
constexpr int kLessonLineHeight = 11;
constexpr int kCaptionStripHeight = kKeyCaptionRowHeight + kLessonCaptionLines * kLessonLineHeight + 3;

// The caption as words: the front-panel name, a soft key's label, the count of joined
// reports: "F1 SAVE", "ENTER", "↓ ×3", "START/STOP".
std::string KeyCaptionText(const KeyCaption& caption);

// The captions shown now as colour indices, kCaptionStripWidth × kCaptionStripHeight: one
// box for each, oldest at the left, each box as wide as a third of the strip.
void RenderCaptionStrip(uint8_t* indices);
// The same through the palette as RGB bytes, each pixel scale × scale.
void CaptionStripToRgb(int scale, uint8_t* rgb);

// A lesson caption's UTF-8 text as glyphs of the fonts: ASCII, the Latin-1 letters and the
// Cyrillic letters the fonts have, and their symbols. False with the reason for a character
// the fonts lack, a malformed byte, or a text that takes more than three lines of the strip.
bool EncodeLessonCaption(const std::string& utf8, LessonCaption* out, std::string* why);
// The caption wrapped at blanks to the strip: the glyph ranges [starts[i], ends[i]) of its
// lines; returns how many lines it takes (more than kLessonCaptionLines when it does not fit,
// only the first of them filled in).
int WrapLessonCaption(const LessonCaption& caption, int starts[kLessonCaptionLines],
                      int ends[kLessonCaptionLines]);
