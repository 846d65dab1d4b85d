// std_compat_test.cpp: the browser edition's reading of a double, held against the native
// library's std::from_chars. Leans on std_compat.h and <charconv>.
#include "host/web/std_compat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Every case reads the same value, stops at the same character and reports the same error as
// the native library, and leaves the value alone where the native library does.
TEST(StdCompatTest, ReadsDoublesAsTheNativeLibraryDoes) {
  const char* cases[] = {
      "0",
      "-0",
      "1",
      "42",
      "3.25",
      "-3.25",
      ".5",
      "5.",
      "0.1",
      "1e3",
      "1E-3",
      "2.5e+2",
      "1e",
      "1e+",
      "1e-x",
      "12abc",
      "1.2.3",
      "0x1p3",
      "007",
      "1e308",
      "1.7976931348623157e308",
      "2e308",
      "-2e308",
      "1e-400",
      "4.9e-324",
      "2.2250738585072014e-308",
      "123456789012345678901234567890",
      "0.30000000000000004",
      "",
      "-",
      ".",
      "-.",
      "+1",
      " 1",
      "e5",
      "inf",
      "-Infinity",
      "INFx",
      "nan",
      "NaN(123)",
      "nan(",
      "in",
      "abc",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const char* last = text + std::strlen(text);
    double expected = -7.5, got = -7.5;
    std::from_chars_result want = std::from_chars(text, last, expected);
    std_compat::DecimalRead have = std_compat::ReadDecimal(text, last, got);
    EXPECT_EQ(have.ptr - text, want.ptr - text);
    EXPECT_EQ(static_cast<int>(have.ec), static_cast<int>(want.ec));
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " vs " << expected;
    }
  }
}

// The range ends at last, not at a terminating zero: a number inside a longer text.
TEST(StdCompatTest, StopsAtTheEndOfTheRange) {
  const char text[] = "12345";
  double value = 0;
  std_compat::DecimalRead r = std_compat::ReadDecimal(text, text + 3, value);
  EXPECT_EQ(r.ptr, text + 3);
  EXPECT_EQ(value, 123.0);
  r = std_compat::ReadDecimal(text, text + 3 - 2, value);
  EXPECT_EQ(value, 1.0);
  const char exponent[] = "2e15";
  r = std_compat::ReadDecimal(exponent, exponent + 2, value);
  EXPECT_EQ(r.ptr, exponent + 1);
  EXPECT_EQ(value, 2.0);
}

}  // namespace
