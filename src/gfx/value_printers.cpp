// value_printers.cpp: "label = value unit" lines at the text cursor, with "<" or ">" in place
// of "=" for a value outside the measurable range. Leans on number_format, draw, text_table.
#include <cmath>

#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"

namespace {

constexpr int kPrintBufSize = 36;

// A value that came out of a division by zero (infinite, or not a number) cannot be computed:
// it prints as "---" with three spacers, the form of a value that cannot be computed, and never
// as the C library's "inf" or "nan". True when it did.
bool PrintedAsNotComputable(float value) {
  if (std::isfinite(value)) return false;
  DrawString("---\x08\x08\x08");
  return true;
}

}  // namespace

void ReplaceEquals(unsigned char mark) {
  const int32_t x = CursorX() - CharWidth('=') - 2;
  const int32_t y = CursorY();
  // A mark narrower than "=" would leave the rest of the "=" beside it.
  const DrawState& state = CurrentDrawState();
  FillRectColour(x, y, CharWidth('='), state.fontHeight, kTextColourMap[state.background & 15]);
  SetCursor(x, y);
  DrawChar(mark);
  SetCursor(CursorX() + 2, y);
}

void PrintFixed16(int32_t value, int decimals, int32_t lo, int32_t hi) {
  char buf[kPrintBufSize];
  FormatFixed16(buf, value, decimals, lo, hi);
  DrawString(buf);
}

void PrintFixed32(int32_t value, int decimals, int32_t lo, int32_t hi) {
  char buf[kPrintBufSize];
  FormatFixed32(buf, value, decimals, lo, hi);
  DrawString(buf);
}

void PrintLabelEquals(int32_t x, int32_t y, int32_t labelId) {
  int equalsWidth = CharWidth('=');
  SetCursor(x - equalsWidth - 3, y);
  PrintTextRight(labelId);
  SetCursor(x - equalsWidth - 1, y);
  DrawChar('=');
  SetCursor(x + 1, y);
}

void PrintUnit(int32_t unitId) {
  PrintText(unitId);
}

void PrintSpaces(int n) {
  for (int i = 0; i < n; ++i) DrawChar(' ');
}

void PrintDash() {
  HLineD(CursorX() + 5, CursorY() + 5, 15, 1);
  SetCursor(CursorX() + 25, CursorY());
}

bool PrintValueLimited(float value, int32_t unitId, float lo, float hi, int digits) {
  if (PrintedAsNotComputable(value) || value >= NO_VALUE) return false;
  bool measured = true;
  if (lo < NO_VALUE && std::fabs(value) < 0.9f * lo) {
    value = lo;
    ReplaceEquals('<');
    measured = false;
  }
  if (hi < NO_VALUE && std::fabs(value) > 1.1f * hi) {
    value = hi;
    ReplaceEquals('>');
    measured = false;
  }
  char buf[kPrintBufSize];
  if (digits == 2) {
    FormatEng2(value, 0, buf);
  } else {
    FormatEng(value, digits, 3, 0, buf);
  }
  DrawString(buf);
  PrintUnit(unitId);
  return measured;
}

void PrintPositiveValue(float value, int32_t unitId, float lo, float hi, int digits) {
  if (PrintedAsNotComputable(value)) return;
  if (value > 1e-15f && value < NO_VALUE) {
    PrintValueLimited(value, unitId, lo, hi, digits);
  } else if (value >= CANNOT_COMPUTE || value <= 1e-15f) {
    DrawString("---\x08\x08\x08");
  }
}

bool PrintSmallValue(float value, int32_t unitId, float lo, float hi, int digits) {
  if (PrintedAsNotComputable(value)) return false;
  if (value < 1.0f) {
    PrintFormatted("%4.3f ", static_cast<double>(value));
    PrintUnit(unitId);
    return true;
  }
  return PrintValueLimited(value, unitId, lo, hi, digits);
}

void PrintVoltage(float value, float lo, float hi, int mode) {
  if (PrintedAsNotComputable(value) || value >= NO_VALUE) return;
  if (mode != 8 && std::fabs(value) < 0.5f) value = 0.0f;
  if (hi < NO_VALUE && std::fabs(value) > 1.1f * hi) {
    value = hi;
    ReplaceEquals('>');
  }
  if (lo < NO_VALUE && std::fabs(value) < 0.9f * lo) {
    if (mode == 0) {
      PrintDash();
      return;
    }
    value = lo;
    ReplaceEquals('<');
  }
  PrintFormatted(std::fabs(value) >= 99.9f ? "%3.0f" : "%3.1f", static_cast<double>(value));
  PrintUnit(kUnitVolt);
  if (mode != 0 && mode != 9) PrintSpaces(3);
}

void PrintValue4(float value, int32_t unitId) {
  if (PrintedAsNotComputable(value) || value >= NO_VALUE) return;
  char buf[kPrintBufSize];
  FormatEng(value, 4, 3, 0, buf);
  DrawString(buf);
  PrintUnit(unitId);
}

void PrintValue4Spaced(float value, int32_t unitId) {
  PrintValue4(value, unitId);
  PrintSpaces(3);
}

void PrintValue6(float value, int32_t unitId) {
  if (PrintedAsNotComputable(value) || value >= NO_VALUE) return;
  char buf[kPrintBufSize];
  FormatEng(value, 6, 4, 0, buf);
  DrawString(buf);
  PrintUnit(unitId);
  if (unitId != 0) PrintSpaces(3);
}
