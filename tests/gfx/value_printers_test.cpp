// Value printers: "label = value unit" lines, the "<" and ">" marks of clamped values, and
// what each printer shows for values it does not measure.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "host/device_services.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "support/headless_fixture.h"

namespace {

// Drives the value printers on the headless page and compares what they draw with exact expected
// strings. A case clears the screen, which also empties the text trace, then places the cursor
// directly or through PrintLabelEquals and calls one printer. Drawn and Mark read the result back
// from the trace, so they must run before the next clear. One test compares pixels instead,
// because the trace cannot show strokes left behind by an earlier character.
class ValuePrintersTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ClearScreen();
  }
  // Everything drawn since the last clear, in drawing order.
  std::string Drawn() const {
    // Entries are joined without separators, so a number and a unit drawn by separate calls still
    // compare as one string.
    std::string all;
    for (const TextEntry& e : trace_.Entries()) all += e.text;
    return all;
  }
  // The character that stands where PrintLabelEquals(kX, ...) put its "=".
  std::string Mark() const {
    // The first entry at the position of the "=" decides, so an old "=" still in the trace ahead
    // of the mark would be reported. With no entry there the empty string matches no expected
    // mark.
    for (const TextEntry& e : trace_.Entries()) {
      if (e.x == kX - CharWidth('=') - 1) return e.text.substr(0, 1);
    }
    return "";
  }
  static constexpr int32_t kX = 150;
};

TEST_F(ValuePrintersTest, LimitedValuesMarkTheSideTheyLeft) {
  struct Case {
    float value, lo, hi;
    int digits;
    const char* mark;
    const char* valueText;
    bool measured;
  };
  // A small overshoot still counts as measured: 1.05e9 against a limit of 1e9 prints "1.05G" with
  // "=", while 5e9 is clamped to "1.00G" with ">". NO_VALUE as a limit leaves that side open. With
  // two digits 150 moves up a prefix and becomes "0.15k".
  const Case kCases[] = {
      {0.5f, 1.0f, 1e9f, 3, "<", "1.00 ", false},
      {5e9f, 1.0f, 1e9f, 3, ">", "1.00G", false},
      {1.05e9f, 1.0f, 1e9f, 3, "=", "1.05G", true},
      {0.95f, 1.0f, 1e9f, 3, "=", "950m", true},
      {5e9f, NO_VALUE, NO_VALUE, 3, "=", "5.00G", true},
      {1e-3f, NO_VALUE, 1e9f, 4, "=", "1.000m", true},
      {150.0f, 1.0f, 1e9f, 2, "=", "0.15k", true},
      {-0.2f, 1.0f, NO_VALUE, 3, "<", "1.00 ", false},
  };
  for (const Case& c : kCases) {
    ClearScreen();
    PrintLabelEquals(kX, 50, 0);
    EXPECT_EQ(CursorX(), kX + 1);
    bool measured = PrintValueLimited(c.value, kUnitOhm, c.lo, c.hi, c.digits);
    EXPECT_EQ(measured, c.measured) << c.value;
    EXPECT_EQ(Mark(), c.mark) << c.value;
    // A search instead of a comparison, because the mark stands before the number in the drawn
    // text.
    EXPECT_NE(Drawn().find(std::string(c.valueText) + "Ω"), std::string::npos)
        << c.value << ": " << trace_.Format();
  }
}

// The mark replaces the whole "=": nothing of the "=" stays beside a narrower "<" or ">".
TEST_F(ValuePrintersTest, MarksLeaveNothingOfTheEqualsSign) {
  const int32_t cellX = kX - CharWidth('=') - 1;
  // The width is that of "=", not of the mark, so the columns to the right of a narrower mark are
  // compared too.
  const int32_t cellW = CharWidth('=');
  const int32_t fontHeight = CurrentDrawState().fontHeight;
  for (unsigned char mark : {'<', '>'}) {
    // The mark drawn alone on a cleared page gives the reference pixels for the same cell.
    ClearScreen();
    SetCursor(cellX, 50);
    DrawChar(mark);
    std::vector<int32_t> expected;
    for (int32_t y = 50; y < 50 + fontHeight; ++y)
      for (int32_t x = cellX; x < cellX + cellW; ++x) expected.push_back(GetPixel(x, y));
    ClearScreen();
    PrintLabelEquals(kX, 50, 0);
    ReplaceEquals(mark);
    std::vector<int32_t> drawn;
    for (int32_t y = 50; y < 50 + fontHeight; ++y)
      for (int32_t x = cellX; x < cellX + cellW; ++x) drawn.push_back(GetPixel(x, y));
    EXPECT_EQ(drawn, expected) << mark;
  }
}

TEST_F(ValuePrintersTest, UnmeasuredValuesDrawNothingOrDashes) {
  SetCursor(20, 50);
  // These five calls share one page without a clear between them, so a single character or cursor
  // step from one of them fails the checks below. 2e20 and 1.5e20 count as unmeasured just as
  // NO_VALUE does.
  EXPECT_FALSE(PrintValueLimited(NO_VALUE, kUnitOhm, 1.0f, 1e9f, 3));
  PrintValue4(NO_VALUE, kUnitFarad);
  PrintValue6(2e20f, kUnitFarad);
  PrintVoltage(NO_VALUE, 1.0f, 500.0f, 1);
  PrintPositiveValue(1.5e20f, kUnitOhm, 1.0f, 1e9f, 3);
  EXPECT_EQ(Drawn(), "");
  EXPECT_EQ(CursorX(), 20);
  // Zero and negative values lie below the lower limit of 1.0, yet they give dashes and are not
  // clamped to it.
  for (float v : {0.0f, -5.0f, CANNOT_COMPUTE}) {
    ClearScreen();
    PrintPositiveValue(v, kUnitOhm, 1.0f, 1e9f, 3);
    EXPECT_EQ(Drawn(), "---") << v;
  }
  ClearScreen();
  PrintPositiveValue(47.0f, kUnitOhm, NO_VALUE, NO_VALUE, 3);
  EXPECT_EQ(Drawn(), "47.0 Ω");
}

// A value that came out of a division by zero prints as one that cannot be computed, by
// every printer, and never as "nan" or "inf".
TEST_F(ValuePrintersTest, NonFiniteValuesPrintAsNotComputable) {
  using Printer = void (*)(float);
  // Lambdas without captures convert to plain function pointers, which gives printers with
  // different parameters one common signature.
  const Printer kPrinters[] = {
      [](float v) { PrintValueLimited(v, kUnitOhm, 1.0f, 1e9f, 3); },
      [](float v) { PrintValueLimited(v, kUnitOhm, NO_VALUE, NO_VALUE, 2); },
      [](float v) { PrintPositiveValue(v, kUnitOhm, 1.0f, 1e9f, 3); },
      [](float v) { PrintSmallValue(v, kUnitOhm, 1.0f, 1e4f, 4); },
      [](float v) { PrintVoltage(v, NO_VALUE, NO_VALUE, 1); },
      [](float v) { PrintValue4(v, kUnitFarad); },
      [](float v) { PrintValue6(v, kUnitFarad); },
  };
  // NaN compares false with every limit, so a range check alone lets it through. Infinity is
  // larger than the values treated as unmeasured, but it must print dashes, not nothing.
  const float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
  for (size_t p = 0; p < std::size(kPrinters); ++p) {
    for (float v : kValues) {
      ClearScreen();
      PrintLabelEquals(kX, 50, 0);
      kPrinters[p](v);
      // PrintLabelEquals with 0 draws only the "=", so dropping one character leaves the printer's
      // own output.
      EXPECT_EQ(Drawn().substr(1), "---") << "printer " << p << ", " << v;
    }
  }
}

TEST_F(ValuePrintersTest, VoltagesRoundSmallValuesAndDashBelowTheRangeInModeZero) {
  struct Case {
    float value, lo, hi;
    int mode;
    const char* want;
    const char* mark;
  };
  // Mode 1 rounds 0.3 down to "0.0V" where mode 8 keeps "0.3V". Limits apply to the magnitude:
  // -800 prints as "500V" with ">". Below the lower limit, mode 1 clamps 0.7 to "1.0V" with "<",
  // while mode 0 prints no text and keeps the "=".
  const Case kCases[] = {
      {0.3f, NO_VALUE, NO_VALUE, 1, "0.0V   ", "="}, {0.3f, NO_VALUE, NO_VALUE, 8, "0.3V   ", "="},
      {12.34f, NO_VALUE, NO_VALUE, 0, "12.3V", "="}, {230.4f, NO_VALUE, NO_VALUE, 9, "230V", "="},
      {800.0f, 1.0f, 500.0f, 1, "500V   ", ">"},     {-800.0f, 1.0f, 500.0f, 1, "500V   ", ">"},
      {0.7f, 1.0f, 500.0f, 1, "1.0V   ", "<"},       {0.7f, 1.0f, 500.0f, 0, "", "="},
  };
  for (const Case& c : kCases) {
    ClearScreen();
    PrintLabelEquals(kX, 50, 0);
    int32_t start = CursorX();
    PrintVoltage(c.value, c.lo, c.hi, c.mode);
    EXPECT_EQ(Drawn().substr(1), c.want) << c.value << " mode " << c.mode;
    EXPECT_EQ(Mark(), c.mark) << c.value << " mode " << c.mode;
    // Even without text the cursor moves on 25 pixels, so whatever is printed next keeps its
    // distance.
    if (c.want[0] == '\0') {
      EXPECT_EQ(CursorX(), start + 25);
    }
  }
}

TEST_F(ValuePrintersTest, FixedWidthPrinters) {
  struct Case {
    void (*print)();
    const char* want;
  };
  // Unit 0 drops both the unit and the trailing blanks. PrintSmallValue shows 0.25 as it is
  // although the lower limit is 1.0, but clamps 25 to 10 and writes ">" in front. The smallest
  // 16-bit and 32-bit integers print nothing; they are not clamped to the lower limit of 0.
  const Case kCases[] = {
      {[] { PrintValue4(0.0123f, kUnitFarad); }, "12.30mF"},
      {[] { PrintValue4Spaced(1234.5f, kUnitOhm); }, "1.235kΩ   "},
      {[] { PrintValue6(4.7e-9f, kUnitFarad); }, "4.7000nF   "},
      {[] { PrintValue6(4.7e-9f, 0); }, "4.7000n"},
      {[] { PrintSmallValue(0.25f, kUnitAmpere, 1.0f, 10.0f, 3); }, "0.250 A"},
      {[] { PrintSmallValue(25.0f, kUnitAmpere, 1.0f, 10.0f, 3); }, ">10.0 A"},
      {[] { PrintFixed16(1234, 2, 0, 9999); }, " 12.34"},
      {[] { PrintFixed16(-32768, 2, 0, 9999); }, ""},
      {[] { PrintFixed32(INT32_MIN, 0, 0, 99999); }, ""},
  };
  for (const Case& c : kCases) {
    ClearScreen();
    SetCursor(20, 50);
    c.print();
    std::string drawn;
    for (const TextEntry& e : trace_.Entries()) drawn += e.text;
    EXPECT_EQ(drawn, c.want);
  }
}

}  // namespace
