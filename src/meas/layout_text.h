// layout_text.h: the small text printers of the measurement layouts: a TextId at a place,
// left-aligned, centred or right-aligned, and the status and cleared lines of the screens.
#pragma once

#include <cstdint>

void PrintTextAt(int32_t x, int32_t y, int32_t textId);
void PrintTextCentredAt(int32_t x, int32_t y, int32_t textId);
void PrintTextRightAt(int32_t x, int32_t y, int32_t textId);
// A TextId on the white of the instrument and slave boxes (background colour 8).
void PrintBoxTextCentredAt(int32_t x, int32_t y, int32_t textId);
void PrintBoxTextRightAt(int32_t x, int32_t y, int32_t textId);

// The full-width band of one text line at y, erased.
void ClearLayoutLine(int32_t y);
// The line at y cleared and the text centred on it, in the colour that the text calls for:
// measuring in progress green, the start and continue prompts red.
void ShowLayoutStatusLine(int32_t y, int32_t textId);
