// markup_text.h: draws a text-table row that carries its own layout (positions, centred and
// right-aligned lines, indents, lines, pictures, fonts, colours) with word wrapping.
#pragma once

#include <cstdint>

// Draws the row in the current language onto whatever the page holds, reading it in place.
// Starts at (1, 35) with the left margin 1; the font and colours it selects do not outlive it.
void DrawMarkupText(int32_t textId);
// The same renderer over any zero-terminated text in the table's byte form.
void DrawMarkupString(const char* text);
