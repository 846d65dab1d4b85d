// text_table.h: the 1298 numbered texts in five language columns and the operations that
// look up and print them in the current language. Leans on language and draw.
#pragma once

#include <cstdint>

constexpr int kTextCount = 1298;

// Generated at build time from the sources under data/texts: [TextId][column], each a
// zero-terminated byte string in the column's encoding.
extern const char* const kTextTable[kTextCount][5];

// The cell of the current language; the empty text for an id outside the table.
const char* TextOf(int32_t id);
void PrintText(int32_t id);
void PrintTextRight(int32_t id);
void PrintTextCentred(int32_t id);
int TextIdWidth(int32_t id);
unsigned char TextChar(int32_t id, int32_t index);
// The text as the label of soft key k (1..4), at most 31 bytes.
void DrawSoftKeyText(int k, int32_t textId);
