// double_text_test.cpp: the page's strtod held against the native C library's, which rounds
// correctly: the same bits, the same end and the same range error. Leans on double_text.h.
#include "host/web/double_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Reads text both ways and compares everything strtod tells its caller.
void ExpectAsNative(const std::string& text) {
  SCOPED_TRACE(text.size() > 120 ? text.substr(0, 60) + "..." + text.substr(text.size() - 60)
                                 : text);
  char* wantEnd = nullptr;
  char* haveEnd = nullptr;
  errno = 0;
  const double want = std::strtod(text.c_str(), &wantEnd);
  const int wantErrno = errno;
  errno = 0;
  const double have = double_text::Read(text.c_str(), &haveEnd);
  const int haveErrno = errno;
  EXPECT_EQ(haveEnd - text.c_str(), wantEnd - text.c_str());
  EXPECT_EQ(haveErrno == ERANGE, wantErrno == ERANGE);
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(have));
    EXPECT_EQ(std::signbit(have), std::signbit(want));
  } else {
    EXPECT_EQ(double_text::BitsOf(have), double_text::BitsOf(want))
        << std::hexfloat << have << " vs " << want;
  }
}

// The exact decimal text of a double and of the point halfway to its upper neighbour (x86
// and most others print a long double exactly; its 64 bits hold every such halfway point).
std::string Exact(long double v) {
  char buf[1200];
  std::snprintf(buf, sizeof buf, "%.1100Le", v);
  return buf;
}

TEST(DoubleTextTest, ReadsTheFormsTheNativeLibraryReads) {
  const char* cases[] = {
      // Forms, signs, blanks and where the reading stops.
      "0", "-0", "+0", "1", "-1", "+3.25", "  \t\n42", ".5", "5.", ".", "-.", "+", "", "e5",
      "1e", "1e+", "1e-x", "1E3", "2.5e+2", "12abc", "1.2.3", "007", "0.000", "00012.3400e1",
      "1e0000000000000000000003", "1e-99999999999999999999", "1e99999999999999999999",
      // Infinities and not-a-numbers.
      "inf", "-INF", "Infinity", "infinit", "INFx", "nan", "-nan", "NaN(123)", "nan(", "nan()",
      "nan(a_1)z", "in", "na", "abc",
      // Hexadecimal.
      "0x", "0x.", "-0x", "0xg", "0x1p3", "0X1P-3", "0x1.8", "0x.8p1", "0x1p", "0x1p+", "0xABCdef",
      "0x1.fffffffffffff8p0", "0x1.fffffffffffff7p0", "0x1.fffffffffffff9p0",
      "0x1.0000000000000800p0", "0x1.0000000000000801p0", "0x1.00000000000008000000001p0",
      "0x1.fffffffffffffp1023", "0x1.fffffffffffff8p1023", "0x1p1024", "0x1p-1074",
      "0x1p-1075", "0x1.0000000000001p-1075", "0x1p-1076", "0x0.0000000000001p-1022",
      "0x1.8p-1074", "0x1.4p-1074", "0x1.cp-1073", "0x1p-1022", "0x1.fffffffffffffp-1023",
      "0xffffffffffffffffffff", "0x0000000000000000000000001p0", "0x1p99999999999",
      "0x1p-99999999999",
      // Near the ends of the range and across the subnormals.
      "1e308", "1.7976931348623157e308", "1.7976931348623158e308", "1.797693134862315807e308",
      "1.7976931348623159e308", "2e308", "-2e308", "1e309", "1e310", "1e311", "1e-400",
      "4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "5e-324", "3e-324",
      "1e-323", "2.2250738585072014e-308", "2.2250738585072011e-308", "2.225073858507201e-308",
      "1e-320", "1e-310", "0.0000000000000000000000000000001e-300",
      // Many digits, and the cases the first estimate gets wrong.
      "123456789012345678901234567890", "0.30000000000000004", "0.1", "0.2", "0.3",
      "9007199254740993", "9007199254740992.5", "9007199254740993.0000000000000000001",
      "1.00000000000000011102230246251565404236316680908203125",
      "1.00000000000000011102230246251565404236316680908203124",
      "1.00000000000000011102230246251565404236316680908203126",
      "7.2057594037927933e16", "2.2250738585072012e-308", "1e23", "8.5e22", "3.5e-22",
      "123456789012345.6", "1234567890123456789", "12345678901234567890123",
      "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
      "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
      "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
      "365510704342711559699508093042880177904174497792",
      "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
      "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
      "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
      "365510704342711559699508093042880177904174497791",
  };
  for (const char* text : cases) ExpectAsNative(text);
  ExpectAsNative("0." + std::string(5000, '0') + "1e5000");
  ExpectAsNative("1" + std::string(400, '0') + "e-400");
  ExpectAsNative("1." + std::string(900, '0') + "1");
  ExpectAsNative(std::string(900, '9'));
}

// Random doubles of every size printed short, long and in hexadecimal, and the exact points
// halfway to their neighbours: on them, just below and just above (beyond the digits kept).
TEST(DoubleTextTest, RoundsAsTheNativeLibraryOnRandomAndHalfwayTexts) {
  std::mt19937_64 random(20270103);
  char buf[64];
  for (int i = 0; i < 1500; ++i) {
    uint64_t bits = random() & 0x7fffffffffffffffu;
    if (i % 3 == 1) bits &= 0x800fffffffffffffu | (uint64_t{random() % 4} << 52);  // subnormals
    if (i % 3 == 2) bits |= 0x7fe0000000000000u;  // the top binade
    const double x = double_text::DoubleOf(bits);
    if (!std::isfinite(x)) continue;
    for (const char* format : {"%.17g", "%.16g", "%.15g", "%.6e", "%a"}) {
      std::snprintf(buf, sizeof buf, format, x);
      ExpectAsNative(buf);
    }
    if (i % 5 != 0) continue;
    const double next = std::nextafter(x, HUGE_VAL);
    if (!std::isfinite(next)) continue;
    const std::string half = Exact((static_cast<long double>(x) + next) / 2);
    const size_t e = half.find('e');
    ExpectAsNative(half);
    ExpectAsNative(half.substr(0, e) + "1" + half.substr(e));
    std::string below = half.substr(0, e);
    while (below.back() == '0') below.pop_back();
    if (below.back() == '.') below.pop_back();  // a halfway point of whole digits (1e23)
    below.back() = static_cast<char>(below.back() - 1);
    ExpectAsNative(below + std::string(900, '9') + half.substr(e));
  }
}

}  // namespace
