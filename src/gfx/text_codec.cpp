// text_codec.cpp: source form <-> byte form of text cells: Latin-1 or code page 1251
// letters, backslash escapes for the markup codes, braced names for symbols. Leans on charset.
#include "gfx/text_codec.h"

#include <cstdio>
#include <cstring>

#include "gfx/charset.h"

namespace {

// Encoding walks the UTF-8 source one unit at a time, a letter, a backslash escape or a braced
// escape, turns each into column bytes and appends them through a bounded writer, stopping with a
// message at the first unit it cannot take. Decoding walks the bytes and builds a source piece for
// each, or one piece for a run of subscripts. Both directions search the same two code tables, so
// an entry added there serves both. The Russian column folds Ё into Е, so that letter does not
// survive a round trip.
struct NamedCode {
  const char* name;
  unsigned char code;
};

// Symbols that have a name in the source; any other byte can be written as {#NNN}.
constexpr NamedCode kNamedCodes[] = {
    {"SP1", 1},      {"SP2", 2},     {"SP3", 3},    {"SP4", 4},    {"SP5", 5},     {"SP6", 6},
    {"SP7", 7},      {"BOX", 14},    {"CROSS", 15}, {"TRIR", 16},  {"TRIL", 17},   {"RING", 18},
    {"VBAR", 19},    {"HBAR", 20},   {"JOIN", 21},  {"TEER", 22},  {"TEEL", 23},   {"UP", 24},
    {"DOWN", 25},    {"RIGHT", 26},  {"LEFT", 27},  {"PLAYR", 28}, {"PLAYL", 29},  {"CIRCLE", 30},
    {"DOT", 31},     {"BLOCK", 127}, {"MU", 128},   {"delta", 129}, {"OHM", 130},  {"DELTA", 131},
    {"DIAM", 132},   {"APPROX", 133}, {"DEG", 134},  {"NE", 135},
};

// Markup codes written as backslash letters.
constexpr NamedCode kBackslashCodes[] = {
    {"b", 8}, {"t", 9}, {"n", 10}, {"v", 11}, {"f", 12}, {"r", 13},
};

// Indexed by column, so the order must agree with kRussianColumn, which is 1 and selects the
// Cyrillic mapping.
const char* const kColumnNames[kTextColumns] = {"en", "ru", "de", "it", "sk"};

// Inverts SubscriptLetter by trying each code from kSubA to kSubX; 0 means that the letter has no
// subscript glyph.
unsigned char SubscriptCode(char letter) {
  for (unsigned code = kSubA; code <= kSubX; ++code) {
    if (SubscriptLetter(static_cast<unsigned char>(code)) == letter) {
      return static_cast<unsigned char>(code);
    }
  }
  return 0;
}

// Reads one UTF-8 code point; returns its length in bytes or 0 when malformed.
int ReadCodePoint(const unsigned char* s, unsigned& cp) {
  if (s[0] < 0x80) {
    cp = s[0];
    return 1;
  }
  int n = (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0) return 0;
  // The shift leaves just the payload bits of the lead byte: D0 96 gives 0x10, then 0x10 << 6 |
  // 0x16 = 0x416.
  cp = s[0] & (0x7F >> n);
  for (int i = 1; i < n; ++i) {
    // The terminating zero fails this test too, so a sequence cut short by the end of the text is
    // never read past it.
    if ((s[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  return n;
}

// The byte of a letter in the column's encoding, 0 when the column has none.
unsigned char LetterByte(unsigned cp, int column) {
  if (cp >= 32 && cp < 127) return static_cast<unsigned char>(cp);
  if (column == kRussianColumn) {
    // The 64 letters from А to я fill 192..255 in order: Ж, U+0416, becomes 192 + 6 = 198.
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(192 + cp - 0x0410);
    if (cp == 0x0401) return 192 + (0x0415 - 0x0410);  // Ё is written as Е
    if (cp == 0x0451) return 192 + (0x0435 - 0x0410);  // ё is written as е
    return 0;
  }
  if (cp >= 0xC0 && cp <= 0xFF) return static_cast<unsigned char>(cp);
  return 0;
}

// Appends to a caller's buffer and keeps it terminated after each byte. Put refuses a byte that
// would take the terminator's place; PutString may already have written part of its string when it
// fails.
struct Writer {
  char* out;
  size_t size;
  size_t length = 0;
  bool Put(unsigned char c) {
    if (length + 1 >= size) return false;
    out[length++] = static_cast<char>(c);
    out[length] = 0;
    return true;
  }
  bool PutString(const char* s) {
    while (*s) {
      if (!Put(static_cast<unsigned char>(*s++))) return false;
    }
    return true;
  }
};

// Reads a braced escape starting after '{'; returns the bytes it stands for in bytes[].
int ReadBraced(const char* s, size_t& used, unsigned char* bytes, char* error, size_t errorSize) {
  const char* close = std::strchr(s, '}');
  if (close == nullptr) {
    std::snprintf(error, errorSize, "unterminated '{' (write \\{ for a brace)");
    return -1;
  }
  size_t n = static_cast<size_t>(close - s);
  // Counts the closing brace but not the opening one, which the caller adds: "{MU}" gives 3 here
  // and 4 there.
  used = n + 1;
  if (n > 4 && std::strncmp(s, "sub:", 4) == 0) {
    for (size_t i = 4; i < n; ++i) {
      bytes[i - 4] = SubscriptCode(s[i]);
      if (bytes[i - 4] == 0) {
        std::snprintf(error, errorSize, "no subscript glyph for '%c' in {%.*s}", s[i],
                      static_cast<int>(n), s);
        return -1;
      }
    }
    return static_cast<int>(n - 4);
  }
  if (n >= 2 && s[0] == '#') {
    int value = 0;
    for (size_t i = 1; i < n; ++i) {
      // Testing the value before the next digit keeps a long number from overflowing; 256 stands
      // for both a bad character and a number already too large. Zero is refused below because it
      // would end the cell.
      if (s[i] < '0' || s[i] > '9' || value > 255) {
        value = 256;
        break;
      }
      value = value * 10 + (s[i] - '0');
    }
    if (value < 1 || value > 255) {
      std::snprintf(error, errorSize, "{%.*s} is not a byte 1..255", static_cast<int>(n), s);
      return -1;
    }
    bytes[0] = static_cast<unsigned char>(value);
    return 1;
  }
  for (const NamedCode& named : kNamedCodes) {
    // The name in the source ends at '}', not at a zero, so the lengths must match first;
    // otherwise "SP" would match "SP1". Case matters: delta is 129, DELTA is 131.
    if (std::strlen(named.name) == n && std::strncmp(named.name, s, n) == 0) {
      bytes[0] = named.code;
      return 1;
    }
  }
  std::snprintf(error, errorSize, "unknown escape {%.*s}", static_cast<int>(n), s);
  return -1;
}

}  // namespace

const char* TextColumnName(int column) {
  return (column >= 0 && column < kTextColumns) ? kColumnNames[column] : "?";
}

int EncodeTextCell(const char* source, int column, char* out, size_t size, char* error,
                   size_t errorSize) {
  Writer writer{out, size};
  if (size > 0) out[0] = 0;
  // An empty error text after the call means success; on failure out still holds the bytes encoded
  // before the bad unit.
  if (errorSize > 0) error[0] = 0;
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  while (*s) {
    unsigned char bytes[64];
    int count = 0;
    size_t used = 1;
    if (*s == '\\') {
      unsigned char next = s[1];
      used = 2;
      if (next == '\\' || next == '{' || next == '}') {
        bytes[count++] = next;
      } else {
        for (const NamedCode& named : kBackslashCodes) {
          // A backslash at the very end gives next = 0, which matches nothing and is reported as
          // an unknown escape, so the step of 2 never passes the terminator.
          if (next != 0 && named.name[0] == static_cast<char>(next)) bytes[count++] = named.code;
        }
        if (count == 0) {
          std::snprintf(error, errorSize, "unknown escape \\%c", next ? next : '0');
          return -1;
        }
      }
    } else if (*s == '{') {
      count = ReadBraced(reinterpret_cast<const char*>(s + 1), used, bytes, error, errorSize);
      if (count < 0) return -1;
      used += 1;
    } else if (*s < 32) {
      std::snprintf(error, errorSize, "raw control byte %u (write it as an escape)", *s);
      return -1;
    } else {
      unsigned cp = 0;
      int n = ReadCodePoint(s, cp);
      if (n == 0) {
        std::snprintf(error, errorSize, "malformed UTF-8");
        return -1;
      }
      used = static_cast<size_t>(n);
      unsigned char byte = LetterByte(cp, column);
      if (byte == 0) {
        std::snprintf(error, errorSize, "'%.*s' (U+%04X) cannot be encoded in column %s", n,
                      reinterpret_cast<const char*>(s), cp, TextColumnName(column));
        return -1;
      }
      bytes[count++] = byte;
    }
    for (int i = 0; i < count; ++i) {
      if (!writer.Put(bytes[i])) {
        std::snprintf(error, errorSize, "text longer than %zu bytes", size - 1);
        return -1;
      }
    }
    s += used;
  }
  return static_cast<int>(writer.length);
}

size_t DecodeTextCell(const char* cell, int column, char* out, size_t size) {
  Writer writer{out, size};
  if (size > 0) out[0] = 0;
  const auto* s = reinterpret_cast<const unsigned char*>(cell);
  while (*s) {
    unsigned char c = *s;
    // The zero fill terminates the one-character piece and lets the last branch see whether either
    // table supplied a name.
    char piece[24] = {};
    if (c == '\\' || c == '{' || c == '}') {
      std::snprintf(piece, sizeof piece, "\\%c", c);
    } else if (c >= 32 && c < 127) {
      piece[0] = static_cast<char>(c);
    } else if (c >= 192) {
      size_t n = AppendDecodedByte(piece, 0, sizeof piece, c, column == kRussianColumn);
      piece[n] = 0;
    } else if (SubscriptLetter(c) != 0) {
      // The prefix takes 5 bytes and the loop leaves room for '}' and the zero, so one piece holds
      // 17 letters; a longer run continues in another {sub:...}, which encodes to the same bytes.
      size_t n = static_cast<size_t>(std::snprintf(piece, sizeof piece, "{sub:"));
      while (SubscriptLetter(*s) != 0 && n + 2 < sizeof piece) piece[n++] = SubscriptLetter(*s++);
      piece[n++] = '}';
      piece[n] = 0;
      // The run loop stops on the first byte it did not take, so this step back offsets the ++s at
      // the end of the outer loop.
      --s;
    } else {
      for (const NamedCode& named : kBackslashCodes) {
        if (named.code == c) std::snprintf(piece, sizeof piece, "\\%s", named.name);
      }
      for (const NamedCode& named : kNamedCodes) {
        if (named.code == c) std::snprintf(piece, sizeof piece, "{%s}", named.name);
      }
      // A byte without a name still gets a numeric form that ReadBraced accepts.
      if (piece[0] == 0) std::snprintf(piece, sizeof piece, "{#%u}", c);
    }
    // Text that does not fit is cut off, possibly inside an escape, and the returned length covers
    // just what was written.
    if (!writer.PutString(piece)) break;
    ++s;
  }
  return writer.length;
}
