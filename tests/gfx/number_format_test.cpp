// Number formatting: fixed-point fields, exponent form and the two engineering formats.
#include "gfx/number_format.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program_state.h"

namespace {

// Feeds tables of values to the number formatters and compares the text they write into the
// caller's buffer. The strings are compared exactly, so leading blanks and the blank that stands
// for a missing prefix are part of the result. The fixed-point formats take an integer and the
// range it can have, which decides the field width, while the others take a float. Both
// engineering formats switch to exponent form for values outside their prefixes.
class NumberFormatTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_F(NumberFormatTest, FieldWidthGrowsWithTheLargerMagnitude) {
  struct Case {
    int32_t lo, hi;
    int width;
  };
  // The width is the digits of the larger magnitude plus one column each for sign and point, at
  // most 10. So -1000..5 gives 4 + 2 = 6, while INT32_MAX with its 10 digits is held at 10.
  constexpr Case kCases[] = {
      {0, 9, 3},         {-9, 0, 3},         {0, 10, 4},         {-50, 50, 4},   {0, 999, 5},
      {-1000, 5, 6},     {0, 9999, 6},       {0, 99999, 7},      {0, 999999, 8}, {0, 9999999, 9},
      {0, 10000000, 10}, {INT32_MIN, 0, 10}, {0, INT32_MAX, 10},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(FieldWidthForRange(c.lo, c.hi), c.width) << c.lo << ".." << c.hi;
  }
}

TEST_F(NumberFormatTest, FixedPointKeepsTheFieldWidth) {
  struct Case {
    int32_t value;
    int decimals;
    int32_t lo, hi;
    const char* want;
  };
  // The integer is counted in units of the last decimal, so 1234 with 2 decimals is 12.34, padded
  // on the left to the 6 columns of 0..9999. Without decimals the column of the point stays as a
  // blank: 42 in 0..999 fills 5.
  constexpr Case kCases[] = {
      {1234, 2, 0, 9999, " 12.34"},
      {5, 2, 0, 9999, "  0.05"},
      {0, 2, 0, 9999, "  0.00"},
      {42, 0, 0, 999, "   42"},
      {-7, 0, -50, 50, "  -7"},
      {-1234, 2, -9999, 9999, "-12.34"},
      {-5, 2, -9999, 9999, " -0.05"},
      {-12, 2, -9999, 9999, " -0.12"},
      {-5, 1, -50, 50, "-0.5"},
      {999, 1, 0, 999, " 99.9"},
      {12345, 2, 0, 9999, "123.45"},
      // A value wider than its range widens the field and keeps its first digit.
      {123456, 2, 0, 9999, "1234.56"},
      {5, 2, 0, 9, "0.05"},
  };
  char buf[24];
  for (const Case& c : kCases) {
    FormatFixedInt(buf, c.value, c.decimals, c.lo, c.hi);
    EXPECT_STREQ(buf, c.want) << c.value << " with " << c.decimals << " decimals";
  }
}

TEST_F(NumberFormatTest, NoValueMarkersFormatEmpty) {
  // The buffer starts non-empty, so the first check passes only if the call really writes an empty
  // string.
  char buf[24] = "x";
  FormatFixed16(buf, -32768, 1, 0, 999);
  EXPECT_STREQ(buf, "");
  FormatFixed32(buf, INT32_MIN, 1, 0, 999);
  EXPECT_STREQ(buf, "");
  // The 16-bit marker is an ordinary value to the 32-bit format.
  FormatFixed32(buf, -32768, 0, -99999, 99999);
  EXPECT_STREQ(buf, " -32768");
  FormatFixed16(buf, 250, 1, 0, 999);
  EXPECT_STREQ(buf, " 25.0");
}

TEST_F(NumberFormatTest, ExponentForm) {
  struct Case {
    float value;
    int decimals;
    const char* want;
  };
  // In the last case the mantissa 9.9996 rounds to 10.000 at 3 decimals, so it becomes 1.000 and
  // the exponent rises from 15 to 16.
  constexpr Case kCases[] = {
      {1.5e14f, 1, "1.5e+14"},
      {0.0f, 2, "0.00e+00"},
      {-3.2e-15f, 1, "-3.2e-15"},
      {1e20f, 3, "1.000e+20"},
      {9.99e-13f, 2, "9.99e-13"},
      {1.0f, 0, "1e+00"},
      // The nearest floats lie just below these powers of ten; the rounded mantissa stays
      // below 10.
      {1e17f, 3, "1.000e+17"},
      {1e-13f, 3, "1.000e-13"},
      {-1e-14f, 1, "-1.0e-14"},
      {9.9996e15f, 3, "1.000e+16"},
  };
  char buf[20];
  for (const Case& c : kCases) {
    FormatExp(c.value, c.decimals, buf);
    EXPECT_STREQ(buf, c.want) << c.value;
  }
}

struct EngCase {
  float value;
  // The first limits the significant digits and the second the decimals, and the smaller result
  // wins: 123.45 with 4 and 3 has room for one decimal, 47e3 with 6 and 4 for four.
  int digits, decimals;
  // A '+' asks for a plus sign on positive values; negative ones show their minus either way.
  char sign;
  const char* want;
};

TEST_F(NumberFormatTest, EngineeringPrefixes) {
  constexpr EngCase kCases[] = {
      {1234.5f, 4, 3, 0, "1.235k"}, {123.45f, 4, 3, 0, "123.4 "},  {0.0123f, 4, 3, 0, "12.30m"},
      {0.0f, 4, 3, 0, "0.000"},     {1234.0f, 4, 0, 0, "1k"},      {-2.5e-3f, 4, 3, 0, "-2.500m"},
      {7.0f, 4, 3, '+', "+7.000 "}, {2e16f, 4, 3, 0, "2.000e+16"}, {5e-13f, 4, 3, 0, "5.000e-13"},
      {1e9f, 3, 3, 0, "1.00G"},     {1.0f, 3, 3, 0, "1.00 "},      {4.7e-9f, 4, 3, 0, "4.700n"},
      {123.0f, 3, 3, 0, "123 "},    {-0.5f, 4, 3, '+', "-500.0m"}, {2.2e-12f, 6, 4, 0, "2.2000p"},
      {3.3e12f, 4, 3, 0, "3.300T"}, {1e15f, 4, 3, 0, "1000T"},     {47e3f, 6, 4, 0, "47.0000k"},
  };
  char buf[20];
  for (const EngCase& c : kCases) {
    FormatEng(c.value, c.digits, c.decimals, c.sign, buf);
    EXPECT_STREQ(buf, c.want) << c.value << " digits " << c.digits;
  }
}

TEST_F(NumberFormatTest, TwoDigitEngineering) {
  struct Case {
    float value;
    char sign;
    const char* want;
  };
  // The number is set right in four columns, with the sign before it and the prefix after it. Two
  // digits must be enough, so 99 stays as it is, while 99.6 rounds to 100 and moves up to 0.1k.
  constexpr Case kCases[] = {
      {150.0f, 0, "0.15k"},   {99.0f, 0, "  99 "},     {99.6f, 0, " 0.1k"},
      {0.05f, 0, "  50m"},    {5.0f, 0, " 5.0 "},      {0.0f, 0, " 0.0"},
      {-150.0f, 0, "-0.15k"}, {22e-9f, '+', "+  22n"}, {1e14f, 0, "1.0e+14"},
      {5e-14f, 0, "5.0e-14"}, {2.5e6f, 0, " 2.5M"},
  };
  char buf[20];
  for (const Case& c : kCases) {
    FormatEng2(c.value, c.sign, buf);
    EXPECT_STREQ(buf, c.want) << c.value;
  }
}

}  // namespace
