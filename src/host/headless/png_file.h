// png_file.h: writing RGB images and the display page as PNG files (the runner's shots and
// the review sheets).
#pragma once

#include <cstdint>

// rgb holds width * height * 3 bytes, rows top to bottom. False when the file cannot be written.
bool WriteRgbPng(const char* path, int width, int height, const uint8_t* rgb);
// The display page through the palette, enlarged scale times with nearest neighbour.
bool WritePagePng(const char* path, int scale);
