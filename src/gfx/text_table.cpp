// text_table.cpp: the lookup of a cell of the generated table, the cell of the current
// language and printing through the drawing layer. Leans on language and draw.
#include "gfx/text_table.h"

#include <cstdio>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/language.h"
#include "gfx/screen_events.h"

namespace {

// Printing goes through a 128-byte buffer; the long rows are drawn by the markup renderer.
constexpr size_t kPrintBuffer = 128;

void CopyForPrint(char (&buffer)[kPrintBuffer], int32_t id) {
  std::strncpy(buffer, TextOf(id), kPrintBuffer - 1);
  buffer[kPrintBuffer - 1] = 0;
}

}  // namespace

const char* TextCellOf(const TextTableData& table, int32_t id, int column) {
  if (id < 0 || id >= kTextCount || column < 0 || column >= 5) return "";
  const TextColumnData* cells = &table.columns[column];
  auto owns = [&cells](int32_t row) {
    return (cells->ownRows[row / 8] >> (row % 8) & 1) != 0;
  };
  if (cells->texts == nullptr || !owns(id)) cells = &table.columns[0];
  if (cells->texts == nullptr || !owns(id)) return "";
  // From the mark before the row, step over the own texts of the rows in between.
  const char* text = cells->texts + cells->marks[id / kTextRowsPerMark];
  for (int32_t row = id - id % kTextRowsPerMark; row < id; ++row) {
    if (owns(row)) text += std::strlen(text) + 1;
  }
  return text;
}

const char* TextOf(int32_t id) {
  // An id outside the table (a value stored without validation, for one) has no text.
  if (id < 0 || id >= kTextCount) return "";
  return TextCell(id, CurrentLanguageColumn());
}

void PrintText(int32_t id) {
  char buffer[kPrintBuffer];
  CopyForPrint(buffer, id);
  DrawString(buffer);
}

void PrintTextRight(int32_t id) {
  char buffer[kPrintBuffer];
  CopyForPrint(buffer, id);
  DrawStringRight(buffer);
}

void PrintTextCentred(int32_t id) {
  char buffer[kPrintBuffer];
  CopyForPrint(buffer, id);
  DrawStringCentred(buffer);
}

int TextIdWidth(int32_t id) {
  char buffer[kPrintBuffer];
  CopyForPrint(buffer, id);
  return TextWidth(buffer);
}

unsigned char TextChar(int32_t id, int32_t index) {
  return static_cast<unsigned char>(TextOf(id)[index]);
}

void DrawSoftKeyText(int k, int32_t textId) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s", TextOf(textId));
  DrawSoftKeyLabel(k, buffer);
  ScreenEvent event;
  event.kind = ScreenEventKind::SoftKeyShown;
  event.index = k;
  event.label = textId;
  NoteScreenEvent(event);
}
