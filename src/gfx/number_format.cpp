// number_format.cpp: fixed-point integers, exponent form and the engineering formats with a
// one-letter prefix. Leans on the prefix tables in data/ and on snprintf.
#include "gfx/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFixedBufSize = 24;
constexpr int kFloatBufSize = 20;
constexpr int kMaxDecimals = 9;

}  // namespace

int FieldWidthForRange(int32_t lo, int32_t hi) {
  int64_t m = std::max(std::llabs(lo), std::llabs(hi));
  int width = 3;
  for (int64_t limit = 10; width < 10 && m >= limit; limit *= 10) ++width;
  return width;
}

// Negative values print as -0.05 and -0.12, with the sign before the digits, and a value
// wider than its range widens the field instead of losing its first digit.
void FormatFixedInt(char* buf, int32_t value, int decimals, int32_t lo, int32_t hi) {
  int width = FieldWidthForRange(lo, hi);
  if (decimals <= 0) {
    std::snprintf(buf, kFixedBufSize, "%*ld", width, static_cast<long>(value));
    return;
  }
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  long long magnitude = std::llabs(static_cast<long long>(value));
  char body[kFixedBufSize];
  std::snprintf(body, sizeof body, "%s%lld.%0*lld", value < 0 ? "-" : "", magnitude / scale,
                decimals, magnitude % scale);
  std::snprintf(buf, kFixedBufSize, "%*s", width, body);
}

void FormatFixed16(char* buf, int32_t value, int decimals, int32_t lo, int32_t hi) {
  if (value == kNoValue16) {
    buf[0] = '\0';
    return;
  }
  FormatFixedInt(buf, value, decimals, lo, hi);
}

void FormatFixed32(char* buf, int32_t value, int decimals, int32_t lo, int32_t hi) {
  if (value == kNoValue32) {
    buf[0] = '\0';
    return;
  }
  FormatFixedInt(buf, value, decimals, lo, hi);
}

void FormatExp(float value, int decimals, char* buf) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (!std::isfinite(value)) {
    std::snprintf(buf, kFloatBufSize, "%f", static_cast<double>(value));
    return;
  }
  double mantissa = value;
  int exponent = 0;
  if (value != 0.0f) {
    exponent = static_cast<int>(std::floor(std::log10(std::fabs(mantissa))));
    mantissa = value / std::pow(10.0, exponent);
    if (std::fabs(mantissa) >= 10.0) {
      mantissa /= 10.0;
      ++exponent;
    } else if (std::fabs(mantissa) < 1.0) {
      mantissa *= 10.0;
      --exponent;
    }
    // A mantissa just below 10 that rounds up to 10 at the printed decimals moves into the
    // next power of ten, so 1e17 (held as 9.99999984e16) reads 1.000e+17.
    char rounded[kFloatBufSize];
    std::snprintf(rounded, sizeof rounded, "%.*f", decimals, std::fabs(mantissa));
    if (std::strtod(rounded, nullptr) >= 10.0) {
      mantissa /= 10.0;
      ++exponent;
    }
  }
  std::snprintf(buf, kFloatBufSize, "%.*fe%+03d", decimals, mantissa, exponent);
}

void FormatEng(float value, int digits, int decimals, char signChar, char* buf) {
  float magnitude = std::fabs(value);
  if (value != 0.0f && (magnitude < kEngPrefixes[0].divisor ||
                        magnitude > kEngPrefixes[9].divisor || !std::isfinite(value))) {
    FormatExp(value, decimals, buf);
    return;
  }
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  int index = 0;
  for (int i = 0; i < 9; ++i) {
    if (kEngPrefixes[i].divisor <= magnitude) index = i;
  }
  // The scaling is single precision: 1234.5 reads 1.235k, as the instrument shows it.
  float scaled = magnitude / kEngPrefixes[index].divisor;
  bool withSign = value < 0.0f || signChar != 0;
  int start = withSign ? 1 : 0;
  std::snprintf(buf + start, kFloatBufSize - 4, "%.*f", decimals, static_cast<double>(scaled));
  if (withSign) {
    buf[0] = value < 0.0f ? '-' : signChar;
    digits += 1;
  }
  size_t length = std::strlen(buf);
  if (digits >= 0 && length > static_cast<size_t>(digits) + 1) {
    length = static_cast<size_t>(digits) + 1;
    buf[length] = '\0';
  }
  if (length > 0 && buf[length - 1] == '.') buf[--length] = '\0';
  if (value != 0.0f) {
    buf[length] = kEngPrefixes[index].prefix;
    buf[length + 1] = '\0';
  }
}

void FormatEng2(float value, char signChar, char* buf) {
  float magnitude = std::fabs(value);
  if (value != 0.0f &&
      (magnitude < kEng2Thresholds[0] || magnitude > kEng2Thresholds[9] || !std::isfinite(value))) {
    FormatExp(value, 1, buf);
    return;
  }
  int index = 0;
  for (int i = 0; i < 9; ++i) {
    if (kEng2Thresholds[i] <= magnitude) index = i;
  }
  float scaled = magnitude / kEngPrefixes[index].divisor;
  bool withSign = value < 0.0f || signChar != 0;
  int start = withSign ? 1 : 0;
  std::snprintf(buf + start, kFloatBufSize - 4, "%4.2g", static_cast<double>(scaled));
  if (withSign) buf[0] = value < 0.0f ? '-' : signChar;
  size_t length = std::strlen(buf);
  // A one-digit result gets a decimal place: "   5" becomes " 5.0".
  if (length >= 3 && buf[length - 2] == ' ') {
    buf[length - 3] = buf[length - 1];
    buf[length - 2] = '.';
    buf[length - 1] = '0';
  }
  if (value != 0.0f) {
    buf[length] = kEngPrefixes[index].prefix;
    buf[length + 1] = '\0';
  }
}
