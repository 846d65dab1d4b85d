// text_table.h: the 1298 numbered texts in five language columns and the operations that
// look up and print them in the current language. Leans on language and draw.
#pragma once

#include <cstdint>

constexpr int kTextCount = 1298;

// One language column of the generated table: the texts of the column's own rows in row
// order, each ending in a zero; every kTextRowsPerMark rows the offset of the next own text
// (16 bits, so a column holds at most 64 KiB of text); and one bit per row (row r: bit r % 8
// of byte r / 8) that is set where the row has a text of its own. English owns its rows that
// are not empty, another column the rows whose text differs from the English one; a row
// without a text of its own reads as in English, and a column without any has no storage.
constexpr int kTextRowsPerMark = 16;
struct TextColumnData {
  const char* texts;
  const uint16_t* marks;
  const uint8_t* ownRows;
};
struct TextTableData {
  TextColumnData columns[5];
};

// Generated at build time from the sources under data/texts; each text a zero-terminated
// byte string in its column's encoding.
extern const TextTableData kTextTableData;

// The text of row id in a column of the table; the English text where the column has none
// of its own, the empty text for an id or a column outside the table.
const char* TextCellOf(const TextTableData& table, int32_t id, int column);
inline const char* TextCell(int32_t id, int column) {
  return TextCellOf(kTextTableData, id, column);
}

// The cell of the current language; the empty text for an id outside the table.
const char* TextOf(int32_t id);
void PrintText(int32_t id);
void PrintTextRight(int32_t id);
void PrintTextCentred(int32_t id);
int TextIdWidth(int32_t id);
unsigned char TextChar(int32_t id, int32_t index);
// The text as the label of soft key k (1..4), at most 31 bytes.
void DrawSoftKeyText(int k, int32_t textId);
