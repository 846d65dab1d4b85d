// entry_editors.h: typing text by multi-tap on the digit keys and typing numbers digit by
// digit, in place on the current screen. Leans on key_input, draw and number_format.
#pragma once

#include <cstdint>

// Multi-tap tables: for each digit key the characters its presses step through.
constexpr int kMultiTapKeys = 10;
constexpr int kMultiTapLength = 11;  // up to ten characters and the terminating zero
using MultiTapTable = char[kMultiTapKeys][kMultiTapLength];
extern const MultiTapTable kMultiTapUpper;
extern const MultiTapTable kMultiTapExtended;
extern const MultiTapTable kMultiTapDigits;

// Two presses of one key within this many ticks step to the key's next character.
constexpr uint32_t kMultiTapTicks = 70;

// Offered by soft key 4 while a one-row text editor runs; nullptr for none.
using SoftKey4Callback = void (*)();
void SetSoftKey4Callback(SoftKey4Callback callback);

// While set, the text editors show every character as '*' except the one being tapped, which
// shows until the next key (password entry).
void SetTextEntryMasked(bool on);

// buf holds the initial text and receives the result; size includes the terminating zero.
// Each returns the key that ended it: 22 ENTER (accepted) or 23 ESC (the text is emptied).
int32_t EditText(char* buf, int32_t x, int32_t y, int size);
int32_t EditTextBox(char* buf, int32_t x, int32_t y, int size, int columns, int rows);
int32_t EditTextExtended(char* buf, int32_t x, int32_t y, int size);
// Digits only; an empty result puts the initial text (at most 15 characters) back.
int32_t EditDigits(char* buf, int32_t x, int32_t y, int size);
int32_t EditTextCore(char* buf, int32_t x, int32_t y, int size, int columns, int rows,
                     int cellWidth, const MultiTapTable& table);

// Draws s into a grid of cells of the width of 'W', without editing.
void DrawTextGrid(const char* s, int32_t x, int32_t y, int size, int columns, int rows);

// Number entry in a field of FieldWidthForRange(lo, hi) digits. ENTER without typing gives
// the no-value marker, ESC the current value; anything else is limited to lo..hi.
int32_t EditInt16(int32_t current, int decimals, int32_t lo, int32_t hi, int32_t x, int32_t y);
int32_t EditInt32(int32_t current, int decimals, int32_t lo, int32_t hi, int32_t x, int32_t y);
int32_t EditIntCore(int32_t current, int decimals, int32_t lo, int32_t hi, int32_t marker,
                    int32_t x, int32_t y);
// 10^n - 1 for n = 1..8, else 999999999.
int32_t MaxValueForDigits(int n);
