// layout_text.cpp: the text printers of the measurement layouts. Leans on the drawing layer
// and the text table.
#include "meas/layout_text.h"

#include "gfx/draw.h"
#include "gfx/text_table.h"

// Moves the shared text cursor and prints there, with x as the left edge, centre or right edge of
// the text. The box printers and the status line set their own colours and end with the normal
// ones, so colours a caller had set are lost.
void PrintTextAt(int32_t x, int32_t y, int32_t textId) {
  SetCursor(x, y);
  PrintText(textId);
}

void PrintTextCentredAt(int32_t x, int32_t y, int32_t textId) {
  SetCursor(x, y);
  PrintTextCentred(textId);
}

void PrintTextRightAt(int32_t x, int32_t y, int32_t textId) {
  SetCursor(x, y);
  PrintTextRight(textId);
}

void PrintBoxTextCentredAt(int32_t x, int32_t y, int32_t textId) {
  SetTextColours(0, 8);
  PrintTextCentredAt(x, y, textId);
  SetNormalColours();
}

void PrintBoxTextRightAt(int32_t x, int32_t y, int32_t textId) {
  SetTextColours(0, 8);
  PrintTextRightAt(x, y, textId);
  SetNormalColours();
}

// The height follows the current font, so select the font before clearing.
void ClearLayoutLine(int32_t y) { FillRectD(0, y, 320, CurrentDrawState().fontHeight, 0); }

void ShowLayoutStatusLine(int32_t y, int32_t textId) {
  int32_t colour = 0;
  // Matches literal text ids; any id not listed is printed in colour 0.
  switch (textId) {
    case 708:
    case 731:
      colour = 3;
      break;
    case 727:
    case 728:
    case 729:
    case 1297:
      colour = 2;
      break;
    default:
      break;
  }
  // Clearing first removes the ends of a longer previous text.
  ClearLayoutLine(y);
  SetTextColours(colour, 15);
  PrintTextCentredAt(160, y, textId);
  SetNormalColours();
}
