// charset.h: what each byte of a text means as a character: ASCII, the Latin-1 or code page
// 1251 letters by language, and the instrument's symbol codes with their Unicode equivalents.
#pragma once

#include <cstddef>

// The micro sign of the fonts: the prefix of microvolts, microamperes and microfarads.
constexpr unsigned char kMicroSign = 128;

// Unit subscript letters: the small glyphs at 148..158 that labels such as R aE carry.
constexpr unsigned char kSubA = 148;     // a
constexpr unsigned char kSubB = 149;     // b
constexpr unsigned char kSubE = 150;     // E
constexpr unsigned char kSubCapA = 151;  // A
constexpr unsigned char kSubCapB = 152;  // B
constexpr unsigned char kSubI = 153;     // i
constexpr unsigned char kSubS = 154;     // s
constexpr unsigned char kSubO = 155;     // o
constexpr unsigned char kSubDash = 156;  // - (as in C a-b)
constexpr unsigned char kSubL = 157;     // l
constexpr unsigned char kSubX = 158;     // x

// The plain character that a subscript glyph stands for, or 0 when code is not one.
char SubscriptLetter(unsigned char code);

// True for the blank fine-positioning spacers 1..8 of fonts 1 to 3.
inline bool IsSpacer(unsigned char code) {
  return code >= 1 && code <= 8;
}

// UTF-8 of a symbol code (below 32, 127..191), e.g. 130 -> "Ω"; "" for the spacers and
// nullptr when code is not a symbol code.
const char* SymbolUtf8(unsigned char code);

// Appends the UTF-8 of one drawn byte to out (size bytes of room, always terminated):
// the Latin-1 letter, the code page 1251 letter when russian is set, or the symbol.
// Spacers add nothing. Returns the new length.
size_t AppendDecodedByte(char* out, size_t length, size_t size, unsigned char code, bool russian);
