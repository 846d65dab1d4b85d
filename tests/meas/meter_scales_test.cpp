// The meter face: where the pointers of the linear and the logarithmic scale land, what the
// values read, when a reading is drawn again, the danger levels of a wire pair and the
// warning box with its tone.
#include "meas/meter_scales.h"

#include <gtest/gtest.h>

#include <functional>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "meas/acquisition.h"
#include "meas/meas_record.h"
#include "support/headless_fixture.h"

namespace {

class MeterScalesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ClearScreen();
  }
  // The column of the pointer's tip: the one inked pixel in the row under a scale at y.
  static int PointerTip(int32_t y, int32_t x0 = 0, int32_t x1 = 319) {
    int tip = -1, count = 0;
    for (int32_t x = x0; x <= x1; ++x) {
      if (GetPixel(x, y + 1) != 15) {
        tip = x;
        ++count;
      }
    }
    return count == 1 ? tip : -1;
  }
  bool Drawn(const std::string& text) const { return trace_.Contains(text); }
};

TEST_F(MeterScalesTest, NegativeDcPutsThePointerAtItsMagnitudeAndPrintsTheSign) {
  Meter().manualValue1 = -50.0f;
  Meter().manualValue2 = 15.0f;
  DrawScales(kScaleManualVolts, false);
  DrawScales(kScaleManualVolts, true);
  // Low range 0..104 V over 260 pixels from x 30: 50 V at column 155, 15 V at column 67.
  EXPECT_EQ(PointerTip(70), 155);
  EXPECT_EQ(PointerTip(135), 67);
  EXPECT_TRUE(Drawn("-50.0V"));
  EXPECT_TRUE(Drawn("15.0V"));
  // The high range spans 0..510 V: 50 V moves to column 55.
  Meter().highRange = true;
  DrawScales(kScaleManualVolts, true);
  EXPECT_EQ(PointerTip(70), 55);
}

TEST_F(MeterScalesTest, RecordPairValuesOutsideTheDisplayRangeReadAsTheBound) {
  MeasRecord& r = CurrentMeasRecord();
  r.SetType(kMeasVoltage);
  ResetMeasRecord();
  r.SetUdcAE(-700.0f);
  r.SetUacAE(400.0f);
  DrawScales(kScaleVoltsAE, true);
  // Both pointers at the right end; the DC reading keeps its sign.
  EXPECT_EQ(PointerTip(60), 289);
  EXPECT_EQ(PointerTip(125), 289);
  EXPECT_TRUE(Drawn(">"));
  EXPECT_TRUE(Drawn("-500V"));
  EXPECT_TRUE(Drawn("350V"));
  EXPECT_FALSE(Drawn("+500V"));
}

TEST_F(MeterScalesTest, UnmeasuredPairShowsLabelsOnly) {
  CurrentMeasRecord().SetType(kMeasVoltage);
  ResetMeasRecord();
  DrawScales(kScaleVoltsAB, true);
  EXPECT_EQ(PointerTip(60), -1);
  EXPECT_FALSE(Drawn("V"));
}

TEST_F(MeterScalesTest, LoopScaleRunsFromTenKiloohmsLeftToZeroRight) {
  Meter().manualValue1 = 160.0f;
  DrawScales(kScaleLoop, false);
  DrawScales(kScaleLoop, true);
  EXPECT_EQ(PointerTip(80), 285);
  EXPECT_TRUE(Drawn("160 \u03a9"));
  Meter().manualValue1 = 20000.0f;
  DrawScales(kScaleLoop, true);
  EXPECT_EQ(PointerTip(80), 30);  // clamped to the 10 kOhm end
  EXPECT_TRUE(Drawn("10.0k\u03a9"));
}

TEST_F(MeterScalesTest, InsulationPointerSitsLeftOfTheMiddleAtDecadeEightPointOne) {
  Meter().manualValue1 = 1.23e8f;
  DrawScales(kScaleInsulation, false);
  DrawScales(kScaleInsulation, true);
  int tip = PointerTip(80);
  EXPECT_EQ(tip, 104);
  EXPECT_LT(tip, 10 + 272 / 2);
  EXPECT_TRUE(Drawn("123M\u03a9"));
  // The decade labels: 10 k at the right end, 10 G at the left.
  EXPECT_TRUE(Drawn("10.0k"));
  EXPECT_TRUE(Drawn("10.0G"));
  // Above 1e9 the pointer stops at the 1 G decade.
  Meter().manualValue1 = 5e10f;
  DrawScales(kScaleInsulation, true);
  EXPECT_EQ(PointerTip(80), static_cast<int>(LogScalePosition(10, 272, 9.0f) + 0.5f));
  EXPECT_TRUE(Drawn("1.00G"));
}

TEST_F(MeterScalesTest, AnUnchangedReadingIsNotDrawnAgainOnItsPage) {
  struct Step {
    const char* what;
    std::function<void()> before;
    int kind;
    bool drawn;
  };
  auto set = [](float dc, float ac) {
    return [dc, ac] {
      Meter().manualValue1 = dc;
      Meter().manualValue2 = ac;
    };
  };
  auto none = [] {};
  const Step kSteps[] = {
      {"first reading", set(-50.0f, 15.0f), kScaleManualVolts, true},
      {"the same sample", none, kScaleManualVolts, false},
      {"the same values set again", set(-50.0f, 15.0f), kScaleManualVolts, false},
      {"AC changed", set(-50.0f, 16.0f), kScaleManualVolts, true},
      {"DC changed", set(-51.0f, 16.0f), kScaleManualVolts, true},
      {"range changed", [] { Meter().highRange = true; }, kScaleManualVolts, true},
      {"the same in the new range", none, kScaleManualVolts, false},
      {"page cleared", [] { ClearScreen(); }, kScaleManualVolts, true},
      {"face drawn anew", [] { DrawScales(kScaleManualVolts, false); }, kScaleManualVolts, true},
      {"another scale", none, kScaleInsulation, true},
      {"back to the first", none, kScaleManualVolts, true},
      {"negative zero", set(-0.0f, 16.0f), kScaleManualVolts, true},
      {"positive zero", set(0.0f, 16.0f), kScaleManualVolts, true},
  };
  ClearScreen();
  DrawScales(kScaleManualVolts, false);
  for (const Step& step : kSteps) {
    step.before();
    trace_.Erase(0, 0, 320, 240);
    DrawScales(step.kind, true);
    EXPECT_EQ(!trace_.Entries().empty(), step.drawn) << step.what;
  }
  // A skipped redraw leaves the pointers where the drawn one put them.
  Meter().highRange = false;
  set(-50.0f, 15.0f)();
  DrawScales(kScaleManualVolts, true);
  DrawScales(kScaleManualVolts, true);
  EXPECT_EQ(PointerTip(70), 155);
  EXPECT_EQ(PointerTip(135), 67);
}

TEST(VoltageDangerLevel, AtEachBoundary) {
  struct Case {
    float dc, ac;
    int level;
  };
  constexpr Case kCases[] = {
      {-501.0f, 0.0f, 3},   {501.0f, 0.0f, 3},    {0.0f, 351.0f, 3},  {500.0f, 0.0f, 1},
      {300.0f, 150.0f, 2},  {-300.0f, 150.0f, 2}, {0.0f, 350.0f, 1},  {100.5f, 0.0f, 1},
      {0.0f, 71.0f, 1},     {100.0f, 70.0f, 0},   {-100.0f, 0.0f, 0}, {NO_VALUE, NO_VALUE, 0},
      {NO_VALUE, 71.0f, 1}, {-1.0f, 0.5f, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(VoltageDangerLevel(c.dc, c.ac), c.level) << c.dc << " V DC, " << c.ac << " V AC";
  }
}

TEST_F(MeterScalesTest, WarningBoxOfEachLevelAndItsTone) {
  struct Case {
    int level;
    int32_t first, second, tone;
  };
  constexpr Case kCases[] = {{1, 740, 741, 400}, {2, 738, 739, 600}, {3, 736, 737, 800}};
  for (const Case& c : kCases) {
    ClearScreen();
    ShowVoltageWarning(90, 174, c.level);
    EXPECT_TRUE(Drawn(TextOf(c.second))) << c.level;
    EXPECT_TRUE(Drawn(TextOf(c.first))) << c.level;
    EXPECT_EQ(BeepRequest(), c.tone);
    EXPECT_NE(GetPixel(90, 172), 15);   // the frame's corner
    EXPECT_NE(GetPixel(309, 198), 15);  // and the opposite one
  }
  // Level 0 empties the box and ends the tone.
  ShowVoltageWarning(90, 174, 0);
  EXPECT_EQ(BeepRequest(), 1);
  for (int32_t y = 172; y < 199; ++y) {
    for (int32_t x = 90; x < 310; ++x) ASSERT_EQ(GetPixel(x, y), 15) << x << "," << y;
  }
}

TEST_F(MeterScalesTest, StatusLineColourFollowsItsText) {
  struct Case {
    int32_t text, foreground;
  };
  constexpr Case kCases[] = {{731, 3}, {708, 3}, {727, 2}, {728, 2}, {729, 2}, {1297, 2}, {723, 0}};
  for (const Case& c : kCases) {
    ClearScreen();
    ShowStatusLine(194, c.text);
    bool found = false;
    for (const TextEntry& e : trace_.Entries()) {
      if (e.y == 194 && e.text == TextOf(c.text)) {
        found = true;
        EXPECT_EQ(e.foreground, c.foreground) << c.text;
      }
    }
    EXPECT_TRUE(found) << c.text;
    EXPECT_EQ(CurrentDrawState().foreground, 0);  // normal colours again
  }
}

}  // namespace
