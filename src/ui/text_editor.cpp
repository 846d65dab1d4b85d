// text_editor.cpp: the multi-tap text editors over one row or a grid of cells, with the
// blinking cursor cell and the soft-key-4 callback. Leans on key_input, draw, text_table.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "ui/entry_editors.h"
#include "ui/ui_state.h"
#include "gfx/text_ids.h"

namespace {

// Edits text in a field of equal cells, where repeated presses of a digit key step through that
// key's characters. The EditText functions choose the cell width and key table and hand over to
// EditTextCore, which writes into the caller's buffer as keys arrive and ends the string only on
// leaving. Enter keeps the text; Escape and power empty it, so a caller that needs the former text
// must save it first, as EditDigits does. The mask and the soft-key-4 callback live in shared
// state and stay set between calls.
TextEditorState& g_textEditors = gUiFloor.textEditors;

constexpr int kNoTap = -1;
constexpr int kDigitsSaved = 15;

// Cells are numbered row by row from 0: with 5 columns, cell 7 lies in column 2 of row 1. columns
// must be at least 1, since the cell positions divide by it.
struct Field {
  int32_t x, y;
  int columns, rows, cellWidth, height;
  int32_t CellX(int k) const { return x + (k % columns) * cellWidth; }
  int32_t CellY(int k) const { return y + (k / columns) * height; }
  void Clear() const { ClearTextField(x, y, columns * cellWidth, rows); }
  void ClearCell(int k) const { ClearTextField(CellX(k), CellY(k), cellWidth); }
  void DrawCell(int k, char c) const { DrawCellAs(k, g_textEditors.masked ? '*' : c); }
  void DrawCellAs(int k, char c) const {
    ClearCell(k);
    SetCursor(CellX(k), CellY(k));
    DrawChar(static_cast<unsigned char>(c));
  }
  void DrawCells(const char* s, int count) const {
    for (int k = 0; k < count; ++k) DrawCell(k, s[k]);
  }
  void Invert() const { InvertRect(x, y, columns * cellWidth + 1, rows * height); }
};

}  // namespace

void SetSoftKey4Callback(SoftKey4Callback callback) {
  g_textEditors.softKey4 = callback;
}

void SetTextEntryMasked(bool on) {
  g_textEditors.masked = on;
}

// Draws cell by cell without looking at the mask. At most size - 1 characters are shown, and text
// beyond the last cell is dropped.
void DrawTextGrid(const char* s, int32_t x, int32_t y, int size, int columns, int rows) {
  if (columns < 1 || rows < 1) return;
  Field field{x, y, columns, rows, CharWidth('W'), CurrentDrawState().fontHeight};
  field.Clear();
  int count = std::min({columns * rows, size - 1, static_cast<int>(std::strlen(s))});
  for (int k = 0; k < count; ++k) {
    SetCursor(field.CellX(k), field.CellY(k));
    DrawChar(static_cast<unsigned char>(s[k]));
  }
}

int32_t EditTextCore(char* buf, int32_t x, int32_t y, int size, int columns, int rows,
                     int cellWidth, const MultiTapTable& table) {
  int capacity = std::min(size - 1, columns * rows);
  if (capacity < 1 || columns < 1 || rows < 1) {
    if (size > 0) buf[0] = '\0';
    return kKeyEsc;
  }
  if (rows > 1) DrawSoftKeyText(4, txt::kEmpty);
  SetNumericMode(1);
  Field field{x, y, columns, rows, cellWidth, CurrentDrawState().fontHeight};
  field.Clear();
  int pos = std::min(capacity, static_cast<int>(std::strlen(buf)));
  field.DrawCells(buf, pos);
  // filled: the cell at pos holds a character, so a new one goes to the next cell.
  bool filled = false;
  // A full field starts on its last character, marked as filled, so delete removes that one and
  // new characters are refused.
  if (pos == capacity) {
    pos = capacity - 1;
    filled = true;
  }
  field.Invert();
  SetInverseColours();

  int lastTap = kNoTap;
  int tapIndex = 0;
  uint32_t tapTime = 0;
  int32_t key = 0;
  int plainCell = -1;  // the masked field's cell that shows its character
  for (;;) {
    int cursor = (filled && pos < capacity - 1) ? pos + 1 : pos;
    const int32_t blinkX = field.CellX(cursor) + 1, blinkY = field.CellY(cursor) + 1;
    if (plainCell >= 0) {
      // A masked field shows the tapped character only while its key may still step on it.
      if (!WaitKeyBlinkingUntil(blinkX, blinkY, cellWidth - 1, field.height - 2,
                                tapTime + kMultiTapTicks)) {
        field.DrawCell(plainCell, buf[plainCell]);
        plainCell = -1;
        continue;
      }
    } else {
      WaitKeyBlinking(blinkX, blinkY, cellWidth - 1, field.height - 2);
    }
    key = GetLogicalKey();
    if (plainCell >= 0) {
      field.DrawCell(plainCell, buf[plainCell]);
      plainCell = -1;
    }
    if (key >= '0' && key <= '9') {
      int d = key - '0';
      const char* list = table[d];
      int listLength = static_cast<int>(strnlen(list, kMultiTapLength));
      uint32_t now = GetTicks();
      // The unsigned difference stays right when the tick counter wraps. A one-character list
      // never steps, so pressing its key twice quickly enters the character twice.
      bool nextOfSame = d == lastTap && now - tapTime < kMultiTapTicks && listLength > 1;
      if (nextOfSame) {
        tapIndex = (tapIndex + 1) % listLength;
      } else {
        if (listLength == 0) continue;
        if (filled) {
          if (pos >= capacity - 1) continue;  // the field is full
          ++pos;
        }
        tapIndex = 0;
        lastTap = d;
        filled = true;
      }
      field.DrawCellAs(pos, list[tapIndex]);
      if (g_textEditors.masked) plainCell = pos;
      buf[pos] = list[tapIndex];
      tapTime = now;
    } else if (key == kKeyLeft || key == kKeyLeftHeld || key == kKeyDel) {
      // After a character, delete clears its cell and stays there; pressed again, it moves back
      // one. With AB entered, the first press clears cell 1, the second cell 0.
      if (!filled && pos > 0) --pos;
      field.ClearCell(pos);
      filled = false;
      // The next press starts a new character: stepping on would refill a deleted cell.
      lastTap = kNoTap;
    } else if (key == kKeySoft4) {
      if (rows > 1) {
        field.Clear();
        pos = 0;
        filled = false;
        lastTap = kNoTap;
      } else if (g_textEditors.softKey4 != nullptr) {
        // The callback runs with normal colours and numeric mode off; afterwards both are set back
        // and the second inversion marks the field again.
        field.Invert();
        SetNormalColours();
        SetNumericMode(0);
        g_textEditors.softKey4();
        SetNumericMode(1);
        SetInverseColours();
        field.Invert();
      }
    } else if (key == kKeyEnter || key == kKeyEsc || key == kKeyPower) {
      break;
    }
  }
  // Turns the cell index into a length: a character in cell 2 gives 3. After a delete pos already
  // equals the length. It cannot exceed capacity, so the terminator fits within size.
  if (filled) ++pos;
  if (key != kKeyEnter) pos = 0;
  buf[pos] = '\0';
  field.Clear();
  if (rows == 1 && !g_textEditors.masked) {
    SetCursor(x, y);
    DrawString(buf);
  } else {
    field.DrawCells(buf, pos);
  }
  field.Invert();
  SetNormalColours();
  SetNumericMode(0);
  return key == kKeyEnter ? kKeyEnter : kKeyEsc;
}

int32_t EditText(char* buf, int32_t x, int32_t y, int size) {
  return EditTextCore(buf, x, y, size, size - 1, 1, CharWidth('W'), kMultiTapUpper);
}

int32_t EditTextBox(char* buf, int32_t x, int32_t y, int size, int columns, int rows) {
  return EditTextCore(buf, x, y, size, columns, rows, CharWidth('W'), kMultiTapUpper);
}

int32_t EditTextExtended(char* buf, int32_t x, int32_t y, int size) {
  return EditTextCore(buf, x, y, size, size - 1, 1, CharWidth('W'), kMultiTapExtended);
}

// An empty result, whether from Escape or from Enter on an emptied field, brings the former digits
// back, while the returned key still tells the two apart. Only the first 15 characters are saved,
// so a longer text comes back cut.
int32_t EditDigits(char* buf, int32_t x, int32_t y, int size) {
  char initial[kDigitsSaved + 1];
  std::strncpy(initial, buf, kDigitsSaved);
  initial[kDigitsSaved] = '\0';
  int32_t key = EditTextCore(buf, x, y, size, size - 1, 1, CharWidth('0'), kMultiTapDigits);
  if (buf[0] == '\0') {
    if (size > 0) std::snprintf(buf, static_cast<size_t>(size), "%s", initial);
    SetCursor(x, y);
    DrawString(buf);
  }
  return key;
}
