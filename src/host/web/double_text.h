// double_text.h: the page's strtod: a decimal or hexadecimal text to the nearest double, ties
// to even, in double and integer arithmetic only. Leans on <cerrno> and <cmath> alone.
//
// The C library reads every number through 128-bit long double, whose soft-float routines
// the page would otherwise carry; it needs only doubles. A decimal text is first estimated in
// doubles, then settled against the exact halfway points between neighbouring doubles with
// big integers, so the result is the correctly rounded one the native library gives.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace double_text {

// An unsigned integer of up to kLimbs 32-bit limbs, least significant first. The largest
// number compared is a kept digit string (kMaxDigits + 1 digits, 2.7 kbits) or a halfway
// point times 5 to the 1125th (2.7 kbits); the other side is shifted to about its size.
struct Big {
  static constexpr int kLimbs = 128;
  uint32_t limb[kLimbs];
  int size = 0;  // limbs in use; the top one is not zero

  explicit Big(uint64_t v) {
    while (v != 0) {
      limb[size++] = static_cast<uint32_t>(v);
      v >>= 32;
    }
  }
  void MulAdd(uint32_t factor, uint32_t add) {
    uint64_t carry = add;
    for (int i = 0; i < size; ++i) {
      uint64_t t = static_cast<uint64_t>(limb[i]) * factor + carry;
      limb[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0 && size < kLimbs) limb[size++] = static_cast<uint32_t>(carry);
  }
  void MulPow5(int64_t n) {
    constexpr uint32_t k5To13 = 1220703125;  // the largest power of five in a limb
    for (; n >= 13; n -= 13) MulAdd(k5To13, 0);
    uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    MulAdd(rest, 0);
  }
  void ShiftLeft(int64_t bits) {
    if (size == 0 || bits == 0) return;
    const int whole = static_cast<int>(bits / 32), part = static_cast<int>(bits % 32);
    int top = size + whole + 1;
    if (top > kLimbs) top = kLimbs;
    for (int i = top - 1; i >= 0; --i) {
      const int from = i - whole;
      uint32_t v = 0;
      if (from >= 0 && from < size) v = limb[from] << part;
      if (part != 0 && from - 1 >= 0 && from - 1 < size) v |= limb[from - 1] >> (32 - part);
      limb[i] = v;
    }
    size = top;
    while (size > 0 && limb[size - 1] == 0) --size;
  }
  friend int Compare(const Big& a, const Big& b) {
    if (a.size != b.size) return a.size < b.size ? -1 : 1;
    for (int i = a.size - 1; i >= 0; --i)
      if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
  }
};

// Digits beyond these are folded into one more nonzero digit: the halfway point of two
// doubles has at most 767 significant digits, so that digit orders the text as its full
// length would.
constexpr int kMaxDigits = 800;

// A decimal text as digits[0..count) times ten to the exponent, no leading or trailing zero.
struct Decimal {
  char digits[kMaxDigits + 1];
  int count = 0;
  int64_t exponent = 0;
};

// A non-negative double or 2^1024 (one past the largest) as mantissa times two to exponent.
struct Binary {
  uint64_t mantissa;
  int exponent;
};

inline uint64_t BitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
inline double DoubleOf(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}
constexpr uint64_t kInfinityBits = 0x7ff0000000000000u;

inline Binary Split(uint64_t bits) {
  if (bits == kInfinityBits) return {1, 1024};
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (uint64_t{1} << 52), biased - 1075};
}

// The sign of digits * 10^exponent - mantissa * 2^exponent2.
inline int CompareExact(const Decimal& d, uint64_t mantissa, int64_t exponent2) {
  Big value(0), other(mantissa);
  for (int i = 0; i < d.count; ++i) value.MulAdd(10, static_cast<uint32_t>(d.digits[i] - '0'));
  int64_t shiftValue = 0, shiftOther = 0;
  if (d.exponent >= 0) {
    value.MulPow5(d.exponent);
    shiftValue += d.exponent;
  } else {
    other.MulPow5(-d.exponent);
    shiftOther -= d.exponent;
  }
  if (exponent2 >= 0) shiftOther += exponent2;
  else shiftValue -= exponent2;
  const int64_t common = shiftValue < shiftOther ? shiftValue : shiftOther;
  value.ShiftLeft(shiftValue - common);
  other.ShiftLeft(shiftOther - common);
  return Compare(value, other);
}

// The sign of the decimal against the point halfway between the doubles of bits lower and
// lower + 1 (the latter may be infinity, taken as 2^1024).
inline int CompareHalfway(const Decimal& d, uint64_t lower) {
  const Binary a = Split(lower), b = Split(lower + 1);
  const int low = a.exponent < b.exponent ? a.exponent : b.exponent;
  const uint64_t sum = (a.mantissa << (a.exponent - low)) + (b.mantissa << (b.exponent - low));
  return CompareExact(d, sum, static_cast<int64_t>(low) - 1);
}

// Ten to n in doubles, close enough for a first estimate (exact up to 10^22).
inline double PowerOfTen(int n) {
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool down = n < 0;
  if (down) n = -n;
  double p = 1;
  for (; n > 22; n -= 22) p *= 1e22;
  p *= kExact[n];
  return down ? 1 / p : p;
}

// The nearest double to a decimal with 1 to kMaxDigits + 1 digits; erange when it is
// infinite, or the text lies below the normal range and the result is not the text.
inline double Nearest(const Decimal& d, bool& erange) {
  erange = false;
  const int64_t magnitude = d.count + d.exponent;  // the value lies below 10^magnitude
  if (magnitude > 310) {
    erange = true;
    return HUGE_VAL;
  }
  if (magnitude < -324) {
    erange = true;
    return 0;
  }
  uint64_t lead = 0;
  const int leading = d.count < 19 ? d.count : 19;
  for (int i = 0; i < leading; ++i) lead = lead * 10 + static_cast<uint64_t>(d.digits[i] - '0');
  const int64_t leadExponent = d.exponent + (d.count - leading);
  // Both exact and one rounding: the nearest double itself.
  if (d.count <= 15 && leadExponent >= -22 && leadExponent <= 22) {
    const double digits = static_cast<double>(lead);
    return leadExponent >= 0 ? digits * PowerOfTen(static_cast<int>(leadExponent))
                             : digits / PowerOfTen(static_cast<int>(-leadExponent));
  }
  // An estimate a few units in the last place off, kept clear of overflow and underflow on
  // the way, then moved one double at a time while the text lies beyond a halfway point.
  int scaled = static_cast<int>(leadExponent);
  double guess = static_cast<double>(lead);
  if (scaled < -300) {
    guess *= 1e-300;
    scaled += 300;
  }
  guess *= PowerOfTen(scaled);
  uint64_t bits = BitsOf(guess);
  if (bits > kInfinityBits - 1) bits = kInfinityBits - 1;
  for (;;) {
    const int above = CompareHalfway(d, bits);
    if (above > 0 || (above == 0 && (bits & 1) != 0)) {
      ++bits;
      if (bits == kInfinityBits) break;
      if (above == 0) break;
      continue;
    }
    if (bits == 0) break;
    const int below = CompareHalfway(d, bits - 1);
    if (below < 0 || (below == 0 && (bits & 1) != 0)) {
      --bits;
      if (below == 0) break;
      continue;
    }
    break;
  }
  // Below the normal range before rounding and inexact: a subnormal result other than the
  // text itself, or the smallest normal one reached from below.
  constexpr uint64_t kSmallestNormal = uint64_t{1} << 52;
  if (bits == kInfinityBits || bits == 0) {
    erange = true;
  } else if (bits <= kSmallestNormal) {
    const Binary b = Split(bits);
    const int against = CompareExact(d, b.mantissa, b.exponent);
    erange = bits < kSmallestNormal ? against != 0 : against < 0;
  }
  return DoubleOf(bits);
}

// The double nearest to mantissa * 2^exponent, with sticky set when nonzero bits lie below
// the mantissa; erange as for Nearest.
inline double NearestBinary(uint64_t mantissa, int64_t exponent, bool sticky, bool& erange) {
  erange = false;
  if (mantissa == 0) return 0;
  int length = 0;
  while (length < 64 && (mantissa >> length) != 0) ++length;
  const int64_t top = length - 1 + exponent;  // the value lies in [2^top, 2^(top + 1))
  if (top > 1023) {
    erange = true;
    return HUGE_VAL;
  }
  int64_t keep = 53;
  if (top < -1022) keep = 53 - (-1022 - top);
  const int64_t drop = length - keep;
  uint64_t kept = mantissa;
  bool inexact = sticky;
  if (drop > length) {
    kept = 0;
    inexact = true;
  } else if (drop > 0) {
    const uint64_t below = drop == 64 ? mantissa : mantissa & ((uint64_t{1} << drop) - 1);
    const uint64_t half = uint64_t{1} << (drop - 1);
    kept = drop == 64 ? 0 : mantissa >> drop;
    inexact = inexact || below != 0;
    if (below > half || (below == half && (sticky || (kept & 1) != 0))) ++kept;
  }
  const int64_t shift = drop > 0 ? exponent + drop : exponent;
  if (kept != 0 && (63 - __builtin_clzll(kept)) + shift > 1023) {
    erange = true;
    return HUGE_VAL;
  }
  const double x = std::ldexp(static_cast<double>(kept), static_cast<int>(shift));
  erange = inexact && top < -1022;
  return x;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline bool StartsWith(const char* s, const char* word) {
  for (; *word != 0; ++s, ++word)
    if (Lower(*s) != *word) return false;
  return true;
}

// The exponent after 'e' or 'p' at s, or s itself when no digit follows its sign.
inline const char* ReadExponent(const char* s, int64_t& exponent) {
  const char* p = s + 1;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!IsDigit(*p)) return s;
  int64_t e = 0;
  for (; IsDigit(*p); ++p)
    if (e < 1000000) e = e * 10 + (*p - '0');
  exponent = negative ? -e : e;
  return p;
}

inline double ReadHex(const char* s, const char** end, bool& erange) {
  uint64_t mantissa = 0;
  int64_t exponent = 0;
  bool sticky = false, any = false, point = false;
  for (;; ++s) {
    if (*s == '.' && !point) {
      point = true;
      continue;
    }
    const int v = HexValue(*s);
    if (v < 0) break;
    any = true;
    if (mantissa >> 60 == 0) {
      mantissa = mantissa * 16 + static_cast<uint64_t>(v);
      if (point) exponent -= 4;
    } else {
      sticky = sticky || v != 0;
      if (!point) exponent += 4;
    }
  }
  if (!any) return -1;
  int64_t binary = 0;
  if (Lower(*s) == 'p') s = ReadExponent(s, binary);
  *end = s;
  return NearestBinary(mantissa, exponent + binary, sticky, erange);
}

// strtod of the C locale: blanks, a sign, then a decimal number, 0x and a hexadecimal one,
// inf, infinity, nan or nan(chars); errno is ERANGE for a text beyond the doubles or below
// the normal ones and not read exactly. end is text when nothing is read.
inline double Read(const char* text, char** end) {
  const char* s = text;
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  const auto done = [&](const char* at, double x) {
    if (end != nullptr) *end = const_cast<char*>(at);
    return negative ? -x : x;
  };
  if (StartsWith(s, "inf")) return done(s + (StartsWith(s + 3, "inity") ? 8 : 3), HUGE_VAL);
  if (StartsWith(s, "nan")) {
    const char* after = s + 3;
    if (*after == '(') {
      const char* q = after + 1;
      while (*q == '_' || IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z')) ++q;
      if (*q == ')') after = q + 1;
    }
    return done(after, NAN);
  }
  bool erange = false;
  if (s[0] == '0' && Lower(s[1]) == 'x') {
    const char* after = nullptr;
    const double x = ReadHex(s + 2, &after, erange);
    if (x < 0) return done(s + 1, 0);  // "0x" and no digit: the zero
    if (erange) errno = ERANGE;
    return done(after, x);
  }
  Decimal d;
  bool any = false, point = false, sticky = false;
  for (;; ++s) {
    if (*s == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(*s)) break;
    any = true;
    if (*s == '0' && d.count == 0) {
      if (point) --d.exponent;
    } else if (d.count < kMaxDigits) {
      d.digits[d.count++] = *s;
      if (point) --d.exponent;
    } else {
      sticky = sticky || *s != '0';
      if (!point) ++d.exponent;
    }
  }
  if (!any) {
    if (end != nullptr) *end = const_cast<char*>(text);
    return 0;
  }
  if (Lower(*s) == 'e') {
    int64_t e = 0;
    s = ReadExponent(s, e);
    d.exponent += e;
  }
  if (sticky) {
    d.digits[d.count++] = '1';
    --d.exponent;
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') {
    --d.count;
    ++d.exponent;
  }
  if (d.count == 0) return done(s, 0);
  const double x = Nearest(d, erange);
  if (erange) errno = ERANGE;
  return done(s, x);
}

}  // namespace double_text
