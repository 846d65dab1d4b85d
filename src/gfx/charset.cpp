// charset.cpp: the meaning of each text byte as a character, for the text trace and the
// text dump: Latin-1, code page 1251 letters and the instrument's symbols. Leans on nothing.
#include "gfx/charset.h"

#include <cstring>

namespace {

// Turns single text bytes into UTF-8 and appends them to a caller's buffer. AppendDecodedByte
// chooses by range: ASCII and letters are encoded from their code point, while symbol codes are
// looked up as ready strings. Both append helpers add a character whole or not at all and keep the
// buffer terminated.
const char* const kLowSymbols[32] = {
    "",  "",  "",  "",  "",  "",  "",  "",  "",  "█", "█", "█", "✓", "☑", "☐", "✗",
    "▷", "◁", "∘", "│", "─", "+", "├", "┤", "↑", "↓", "→", "←", "▶", "◀", "○", "●",
};

// Every ASCII character as a string of its own, for the subscript letters.
struct OneLetterStrings {
  // The second byte of each pair stays 0 and terminates the string.
  char text[128][2];
};
// Built at compile time with static storage, so the pointers HighSymbol returns into it stay
// valid.
constexpr OneLetterStrings kOneLetterStrings = [] {
  OneLetterStrings strings{};
  for (int c = 0; c < 128; ++c) strings.text[c][0] = static_cast<char>(c);
  return strings;
}();

const char* HighSymbol(unsigned char code) {
  switch (code) {
    case 127:
      return "█";
    case 128:
      return "µ";
    case 129:
      return "δ";
    case 130:
      return "Ω";
    case 131:
      return "Δ";
    case 132:
      return "⌀";
    case 133:
      return "≈";
    case 134:
      return "°";
    case 135:
      return "≠";
    default:
      break;
  }
  // Tried after the fixed symbols; 0 means the code is no subscript either.
  char letter = SubscriptLetter(code);
  if (letter != 0) return kOneLetterStrings.text[static_cast<unsigned char>(letter)];
  return "█";  // unassigned codes draw a solid block
}

void AppendCodePoint(char* out, size_t& length, size_t size, unsigned cp) {
  // Three bytes are enough, as the code points passed in lie far below U+10000. U+0410, for
  // example, takes the two-byte form and becomes D0 90.
  char buf[4];
  size_t n;
  if (cp < 0x80) {
    buf[0] = static_cast<char>(cp);
    n = 1;
  } else if (cp < 0x800) {
    buf[0] = static_cast<char>(0xC0 | (cp >> 6));
    buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 2;
  } else {
    buf[0] = static_cast<char>(0xE0 | (cp >> 12));
    buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 3;
  }
  // The extra 1 is the terminator. With size 4 and length 2 a two-byte character needs 5, so it is
  // dropped rather than split.
  if (length + n + 1 > size) return;
  std::memcpy(out + length, buf, n);
  length += n;
  out[length] = 0;
}

void AppendUtf8(char* out, size_t& length, size_t size, const char* s) {
  size_t n = std::strlen(s);
  if (length + n + 1 > size) return;
  std::memcpy(out + length, s, n);
  length += n;
  out[length] = 0;
}

}  // namespace

char SubscriptLetter(unsigned char code) {
  switch (code) {
    case kSubA:
      return 'a';
    case kSubB:
      return 'b';
    case kSubE:
      return 'E';
    case kSubCapA:
      return 'A';
    case kSubCapB:
      return 'B';
    case kSubI:
      return 'i';
    case kSubS:
      return 's';
    case kSubO:
      return 'o';
    case kSubDash:
      return '-';
    case kSubL:
      return 'l';
    case kSubX:
      return 'x';
    default:
      return 0;
  }
}

const char* SymbolUtf8(unsigned char code) {
  // Codes below 32 never give nullptr: those without a symbol give an empty string.
  if (code < 32) return kLowSymbols[code];
  if (code >= 127 && code <= 191) return HighSymbol(code);
  return nullptr;
}

// Letters from 192 up depend on the language: 228 becomes U+00E4 in Latin-1, while 224 in Russian
// becomes 0x410 + 32 = U+0430.
size_t AppendDecodedByte(char* out, size_t length, size_t size, unsigned char code, bool russian) {
  if (size == 0) return length;
  // Terminates first, so the buffer is a valid string even if nothing fits; a length at or beyond
  // size is pulled back to the last byte.
  out[length < size ? length : size - 1] = 0;
  if (code >= 32 && code < 127) {
    AppendCodePoint(out, length, size, code);
  } else if (code >= 192) {
    // Code page 1251 puts А..я at 192..255 in one run, U+0410..U+044F.
    AppendCodePoint(out, length, size, russian ? 0x0410u + (code - 192u) : code);
  } else if (const char* symbol = SymbolUtf8(code)) {
    // An empty string for a spacer passes through here and leaves the length as it was.
    AppendUtf8(out, length, size, symbol);
  } else {
    AppendCodePoint(out, length, size, code);  // 160..191 Latin-1 signs
  }
  return length;
}
