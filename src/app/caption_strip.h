// caption_strip.h: the strip below the display that names the keys pressed, drawn in the
// instrument's own font and palette for the window, its enlarged display and the GIF.
#pragma once

#include <cstdint>
#include <string>

#include "host/key_captions.h"

constexpr int kCaptionStripWidth = 320;
constexpr int kCaptionStripHeight = 15;

// The caption as words: the front-panel name, a soft key's label, the count of joined
// reports: "F1 SAVE", "ENTER", "↓ ×3", "START/STOP".
std::string KeyCaptionText(const KeyCaption& caption);

// The captions shown now as colour indices, kCaptionStripWidth × kCaptionStripHeight: one
// box for each, oldest at the left, each box as wide as a third of the strip.
void RenderCaptionStrip(uint8_t* indices);
// The same through the palette as RGB bytes, each pixel scale × scale.
void CaptionStripToRgb(int scale, uint8_t* rgb);
