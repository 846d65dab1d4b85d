// number_format.h: measured floats and fixed-point parameters as the short strings the
// display holds, and the printers of "label = value unit" lines with their range marks.
#pragma once

#include <cstdint>

#include "base/no_value.h"

// Unit texts of the value printers.
constexpr int32_t kUnitVolt = 694;
constexpr int32_t kUnitOhm = 695;
constexpr int32_t kUnitOhmPerKm = 697;
constexpr int32_t kUnitOhmKm = 698;
constexpr int32_t kUnitFarad = 700;
constexpr int32_t kUnitFaradPerKm = 701;
constexpr int32_t kUnitAmpere = 912;

// Engineering prefixes: divisor and prefix character; the last row is an upper limit only.
struct EngPrefix {
  float divisor = 1.0f;
  char prefix = ' ';
};
constexpr int kEngPrefixCount = 10;
extern const EngPrefix kEngPrefixes[kEngPrefixCount];
// Where the two-significant-digit format moves to the next prefix, by the same index.
extern const float kEng2Thresholds[kEngPrefixCount];

// Width of a fixed-point field that holds every value of lo..hi.
int FieldWidthForRange(int32_t lo, int32_t hi);
// value / 10^decimals right-aligned in FieldWidthForRange(lo, hi) characters; buf needs 24.
void FormatFixedInt(char* buf, int32_t value, int decimals, int32_t lo, int32_t hi);
// The same, or an empty string for the 16-bit or 32-bit no-value marker.
void FormatFixed16(char* buf, int32_t value, int decimals, int32_t lo, int32_t hi);
void FormatFixed32(char* buf, int32_t value, int decimals, int32_t lo, int32_t hi);
void PrintFixed16(int32_t value, int decimals, int32_t lo, int32_t hi);
void PrintFixed32(int32_t value, int decimals, int32_t lo, int32_t hi);

// Float formats; buf needs 20 bytes. signChar 0 means no sign position for positive values.
void FormatExp(float value, int decimals, char* buf);
void FormatEng(float value, int digits, int decimals, char signChar, char* buf);
void FormatEng2(float value, char signChar, char* buf);

// Printers at the text cursor in the current font.
void PrintLabelEquals(int32_t x, int32_t y, int32_t labelId);
// Puts mark ("<", ">") in place of the "=" that PrintLabelEquals drew just before the cursor.
void ReplaceEquals(unsigned char mark);
void PrintUnit(int32_t unitId);
void PrintSpaces(int n);
void PrintDash();
bool PrintValueLimited(float value, int32_t unitId, float lo, float hi, int digits);
void PrintPositiveValue(float value, int32_t unitId, float lo, float hi, int digits);
bool PrintSmallValue(float value, int32_t unitId, float lo, float hi, int digits);
void PrintVoltage(float value, float lo, float hi, int mode);
void PrintValue4(float value, int32_t unitId);
void PrintValue4Spaced(float value, int32_t unitId);
void PrintValue6(float value, int32_t unitId);
