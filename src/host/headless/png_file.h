// png_file.h: writing RGB images and the display page as PNG files (the runner's shots and
// the review sheets).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgb holds width * height * 3 bytes, rows top to bottom. False when the file cannot be
// written, with the reason in why (when given); the file is written whole or left as it was.
bool WriteRgbPng(const char* path, int width, int height, const uint8_t* rgb,
                 std::string* why = nullptr);
// The same picture as PNG bytes in memory; false when the encoder fails.
bool EncodeRgbPng(int width, int height, const uint8_t* rgb, std::vector<uint8_t>* png,
                  std::string* why = nullptr);
// The display page through the palette, enlarged scale times with nearest neighbour; with
// captions the key caption strip below it, at the same scale.
bool WritePagePng(const char* path, int scale, bool captions, std::string* why = nullptr);
// The same picture as PNG bytes in memory; false when the encoder fails.
bool EncodePagePng(int scale, bool captions, std::vector<uint8_t>* png);
