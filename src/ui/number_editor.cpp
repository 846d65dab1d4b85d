// number_editor.cpp: number entry digit by digit in a field as wide as the allowed range,
// with the +/- soft key for signed ranges. Leans on key_input, draw, number_format.
#include <algorithm>

#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "ui/entry_editors.h"
#include "gfx/text_ids.h"

// Edits an integer shown as a fixed-point number, one key at a time. EditInt16 and EditInt32
// differ only in the no-value marker they pass to EditIntCore, which runs the key loop. The loop
// keeps the digits and the sign apart and joins them only at Enter. MaxValueForDigits stands
// alone: it builds a row of nines, 3 giving 999, and answers 999999999 for a count outside 1 to 8.
int32_t MaxValueForDigits(int n) {
  if (n < 1 || n > 8) return 999999999;
  int32_t max = 9;
  for (int i = 1; i < n; ++i) max = max * 10 + 9;
  return max;
}

int32_t EditIntCore(int32_t current, int decimals, int32_t lo, int32_t hi, int32_t marker,
                    int32_t x, int32_t y) {
  int cellWidth = CharWidth('0');
  int height = CurrentDrawState().fontHeight;
  SetNumericMode(1);
  int n = FieldWidthForRange(lo, hi);
  bool signChoice = lo < 0 && hi >= 1;
  if (signChoice) DrawSoftKeyText(4, txt::kPlusSlashMinus);
  const int32_t fieldWidth = n * cellWidth + 1;
  InvertRect(x, y, fieldWidth, height);
  SetInverseColours();
  ClearTextField(x, y, fieldWidth);

  // A range with nothing above zero starts negative and offers no sign key: for -50 to 0, typing 1
  // 2 gives -12.
  int32_t sign = hi < 1 ? -1 : 1;
  int32_t value = 0;
  int count = 0;
  bool typed = false;
  int32_t result = current;
  for (;;) {
    if (typed) {
      // The value is padded with blanks, narrower than digits: a shorter value would leave
      // the old one's last digits standing.
      char text[24];
      FormatFixedInt(text, value, decimals, lo, hi);
      ClearTextField(x, y, fieldWidth);
      SetCursor(x, y);
      DrawString(text);
    }
    SetCursor(x, y);
    DrawChar(sign < 0 ? '-' : ' ');
    WaitKeyBlinking(x + (n - 1) * cellWidth + 1, y + 1, cellWidth - 1, height - 2);
    int32_t key = GetLogicalKey();
    if (key >= '0' && key <= '9') {
      // Leading zeros mark the field as typed but use up no digit: 0 0 7 counts as one.
      if (count < n - 2) {
        typed = true;
        if (key != '0' || value != 0) {
          value = value * 10 + (key - '0');
          ++count;
        }
      }
    } else if (key == kKeyLeft || key == kKeyDel) {
      value /= 10;
      if (count > 0) --count;
    } else if (key == kKeySoft4 && signChoice) {
      sign = -sign;
    } else if (key == kKeyEnter) {
      // Deleting does not reset typed: an emptied entry gives 0, an untouched one the marker.
      result = typed ? value * sign : marker;
      break;
    } else if (key == kKeyEsc || key == kKeyPower) {
      result = current;
      break;
    }
  }
  InvertRect(x, y, fieldWidth, height);
  SetNormalColours();
  SetNumericMode(0);
  // The marker must skip the clamp, which could turn it into an ordinary value.
  if (result == marker) return result;
  return std::max(lo, std::min(result, hi));
}

int32_t EditInt16(int32_t current, int decimals, int32_t lo, int32_t hi, int32_t x, int32_t y) {
  return EditIntCore(current, decimals, lo, hi, kNoValue16, x, y);
}

int32_t EditInt32(int32_t current, int decimals, int32_t lo, int32_t hi, int32_t x, int32_t y) {
  return EditIntCore(current, decimals, lo, hi, kNoValue32, x, y);
}
