// Repeated Küpfmüller: Lx/L from the current ratios, the small-value and outlier passes with
// their stop rule, the histogram bins and edges, the statistics block in the record, the
// statistics page and the screen with the demonstration currents to its result fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fault/distance_display.h"
#include "fault/kupfmuller_statistics.h"
#include "fault/repeated_kupfmuller.h"
#include "gfx/draw.h"
#include "gfx/language.h"
#include "host/device_services.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/sample_source.h"
#include "support/headless_fixture.h"

namespace {

KupfmullerSeries Uniform(float v) {
  KupfmullerSeries s;
  for (int i = 0; i < kPairValues; ++i) {
    s.same[i] = s.next[i] = v;
    s.sameValid[i] = s.nextValid[i] = true;
  }
  return s;
}

TEST(KupfmullerSeriesTest, DemoCurrentsGiveFourteenValuesOf016) {
  const float r1 = 0.000249f / 0.000124f, r2 = 0.000239f / 0.000134f;
  EXPECT_NEAR(r1, 2.008065f, 1e-5);
  EXPECT_NEAR(r2, 1.783582f, 1e-5);
  float open[8], shorted[8];
  for (int i = 0; i < 8; ++i) open[i] = r1, shorted[i] = r2;
  KupfmullerSeries s = PairSeries(open, shorted);
  DiscardSmallValues(s);
  DiscardOutliers(s);
  EXPECT_EQ(ValidCount(s), 14);
  for (int i = 0; i < kPairValues; ++i) {
    EXPECT_NEAR(s.same[i], 0.16f, 1e-6);
    EXPECT_NEAR(s.next[i], 0.16f, 1e-6);
  }
  EXPECT_NEAR(SeriesAverage(s), 0.16f, 1e-6);
}

TEST(KupfmullerSeriesTest, PairingsTakeOpenNWithShortNAndOpenNPlusOneWithShortN) {
  float open[8], shorted[8];
  for (int i = 0; i < 8; ++i) open[i] = 2.0f + 0.01f * i, shorted[i] = 1.5f + 0.01f * i;
  const KupfmullerSeries s = PairSeries(open, shorted);
  for (int n = 1; n <= 7; ++n)
    EXPECT_FLOAT_EQ(s.same[n - 1], LxFromCurrentRatios(open[n], shorted[n])) << n;
  for (int n = 0; n < 7; ++n)
    EXPECT_FLOAT_EQ(s.next[n], LxFromCurrentRatios(open[n + 1], shorted[n])) << n;
}

TEST(KupfmullerSeriesTest, OneValueTenPercentHighIsDiscarded) {
  KupfmullerSeries s = Uniform(0.2f);
  s.next[3] = 0.22f;
  DiscardOutliers(s);
  EXPECT_FALSE(s.nextValid[3]);
  EXPECT_EQ(ValidCount(s), 13);
  EXPECT_FLOAT_EQ(SeriesAverage(s), 0.2f);
  // Within 3 % of its list's mean a value stays.
  KupfmullerSeries near = Uniform(0.2f);
  near.same[0] = 0.205f;
  DiscardOutliers(near);
  EXPECT_EQ(ValidCount(near), 14);
}

TEST(KupfmullerSeriesTest, PassesStopBelowEightValues) {
  // Eight valid values, every one of them far out: one more goes, then seven stay.
  KupfmullerSeries s = Uniform(0.2f);
  for (int i = 0; i < 5; ++i) s.sameValid[i] = false;
  s.same[6] = 0.9f;
  s.nextValid[6] = false;
  for (int i = 0; i < 6; ++i) s.next[i] = 0.1f + 0.05f * i;
  DiscardOutliers(s);
  EXPECT_EQ(ValidCount(s), 7);
  EXPECT_FALSE(s.sameValid[5]) << "the same list goes first";
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(s.nextValid[i]) << "then the passes stop";

  // Small values go position by position, same before next, until eight are left.
  KupfmullerSeries small = Uniform(0.005f);
  DiscardSmallValues(small);
  EXPECT_EQ(ValidCount(small), 7);
  EXPECT_FALSE(small.sameValid[3]);
  EXPECT_TRUE(small.nextValid[3]);
  EXPECT_TRUE(small.sameValid[4]);

  KupfmullerSeries none;
  EXPECT_EQ(SeriesAverage(none), NO_VALUE);
}

TEST(KupfmullerHistogramTest, BinsAndTheirExcludedEdges) {
  struct Case {
    float deviation;
    int bar;
  };
  const Case cases[] = {
      {0.0f, 4},      {0.035f, -1}, {-0.035f, -1}, {0.0349f, 4},  {0.0351f, 5},
      {0.21f, 7},     {0.245f, -1}, {0.2451f, 8},  {-0.2451f, 0}, {-0.245f, -1},
      {-0.14f, 2},    {0.105f, -1}, {-0.5f, 0},    {3.0f, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(HistogramBar(c.deviation), c.bar) << c.deviation;
}

TEST(KupfmullerHistogramTest, CountsScaleToTheFullestBar) {
  const KupfmullerHistogram all016 = SeriesHistogram(Uniform(0.16f), 0.16f);
  for (int p = 0; p < kHistogramBars; ++p) {
    EXPECT_FLOAT_EQ(all016.all[p], p == 4 ? 1.0f : 0.0f) << p;
    EXPECT_FLOAT_EQ(all016.valid[p], p == 4 ? 1.0f : 0.0f) << p;
  }
  // One discarded value 10 % high: its own bar, counted in "all" only; a list's offset takes
  // its mean to the average.
  KupfmullerSeries s = Uniform(0.2f);
  s.next[3] = 0.22f;
  DiscardOutliers(s);
  const KupfmullerHistogram h = SeriesHistogram(s, SeriesAverage(s));
  EXPECT_FLOAT_EQ(h.all[4], 1.0f);
  EXPECT_FLOAT_EQ(h.valid[4], 1.0f);
  EXPECT_FLOAT_EQ(h.all[5], 1.0f / 13.0f);
  EXPECT_FLOAT_EQ(h.valid[5], 0.0f);
}

class RepeatedKupfmullerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    LoadCalibrationData();
  }
  std::string TextAt(int x, int y) const {
    std::string text;
    for (const TextEntry& e : trace_.Entries())
      if (e.x == x && e.y == y) text = e.text;
    return text;
  }
  int BarHeight(int x, int colour) const {
    int h = 0;
    while (h < 100 && GetPixel(x, 99 - h) == colour) ++h;
    return h;
  }
};

TEST_F(RepeatedKupfmullerTest, StatisticsBlockLiesAtItsOffsets) {
  MeasRecord r;
  KupfmullerSeries s = Uniform(0.25f);
  s.same[2] = 0.5f;
  s.sameValid[2] = false;
  s.next[6] = 0.75f;
  WriteSeries(r, s);
  EXPECT_EQ(r.F32At(0x0DE + 8), 0.5f);
  EXPECT_EQ(r.F32At(0x0FE + 24), 0.75f);
  EXPECT_EQ(r.I16At(0x11E), 6);
  EXPECT_EQ(r.I16At(0x120), 7);
  EXPECT_EQ(r.U16At(0x122 + 4), 0);
  EXPECT_EQ(r.U16At(0x122 + 14), 1) << "the eighth flag";
  EXPECT_EQ(r.U16At(0x132 + 14), 1);
  const KupfmullerSeries back = ReadSeries(r);
  EXPECT_FALSE(back.sameValid[2]);
  EXPECT_EQ(back.next[6], 0.75f);
}

TEST_F(RepeatedKupfmullerTest, PageShowsTheTableAverageBarsAndRange) {
  MeasRecord& r = CurrentMeasRecord();
  r.SetType(kMeasRepeatedDcKuepfmueller);
  ResetMeasRecord();
  KupfmullerSeries s = Uniform(0.2f);
  s.same[0] = 1.5f;
  s.sameValid[0] = false;
  s.next[1] = -0.1f;
  s.nextValid[1] = false;
  WriteSeries(r, s);
  r.SetLxRatio(0.2f);
  ClearScreen();
  ShowKupfmullerStatistics(0);
  EXPECT_EQ(TextAt(30, 57), "1.5000");
  EXPECT_EQ(TextAt(20, 57), "*");
  EXPECT_EQ(TextAt(90, 68), "*");
  EXPECT_EQ(TextAt(30, 68), "0.2000");
  EXPECT_EQ(TextAt(190, 121), "AVG:0.2000 OF 12");
  EXPECT_NE(TextAt(12, 141).find("<0"), std::string::npos) << TextAt(12, 141);
  EXPECT_NE(TextAt(10, 153).find(">1"), std::string::npos) << TextAt(10, 153);
  // Twelve valid values in the 0 % bar: 60 pixels in the valid colour over the "all" one.
  EXPECT_EQ(BarHeight(240, 1), 60);
  // The two discarded ones below -24.5 % and above +24.5 %: 5 pixels each (60 / 12).
  EXPECT_EQ(BarHeight(200, 12), 5);
  EXPECT_EQ(BarHeight(280, 12), 5);
  EXPECT_EQ(BarHeight(250, 12), 0);
}

TEST_F(RepeatedKupfmullerTest, ScreenMeasuresTheSeriesAndFillsTheResult) {
  SetSlaveInUse(false);
  PressKeys({"START"});
  // Long after the series: ESC on the result screen, F3 YES to leave the result unsaved.
  PressKeys({"ESC", "F3"}, 400000);
  EXPECT_TRUE(RunScreen([] { RepeatedKupfmullerScreen(0); }));
  const MeasRecord& r = CurrentMeasRecord();
  EXPECT_EQ(r.Type(), kMeasRepeatedDcKuepfmueller);
  EXPECT_EQ(r.I16At(0x11E), 7);
  EXPECT_EQ(r.I16At(0x120), 7);
  // After the result screen's evaluation: leads 0.15 ohm, no slave.
  EXPECT_NEAR(r.LoopRes(), 237.7f, 1e-3);
  EXPECT_NEAR(r.LxRatio(), 0.15901f, 1e-5);
  EXPECT_NEAR(r.ResX(), 18.90f, 0.01f);
}

// In every language MIN and MAX with their values end clear of the CABLE label beside them.
TEST_F(RepeatedKupfmullerTest, RangeLinesStandClearOfTheCableLabel) {
  MeasRecord& r = CurrentMeasRecord();
  for (int language : {kLanguageEnglish, kLanguageRussian, kLanguageGerman, kLanguageItalian}) {
    SCOPED_TRACE(language);
    SetParameter(kParamLanguage, static_cast<uint32_t>(language));
    r.SetType(kMeasRepeatedDcKuepfmueller);
    ResetMeasRecord();
    WriteSeries(r, Uniform(0.16f));
    r.SetLxRatio(0.16f);
    r.SetLoopRes(238.0f);
    r.SetResX(19.0f);
    r.SetResA(119.0f);
    r.SetResB(119.0f);
    ClearScreen();
    ShowKupfmullerStatistics(0);
    ShowDistances(kDistanceResistance, true);
    int rangeEnd = 0, cable = 320;
    for (const TextEntry& e : trace_.Entries()) {
      if (e.y == 141 || e.y == 153) rangeEnd = std::max(rangeEnd, e.endX);
      if (e.y == 143) cable = std::min(cable, e.x);
    }
    EXPECT_GT(rangeEnd, 0);
    EXPECT_GE(cable - rangeEnd, 3) << "range ends at " << rangeEnd << ", CABLE starts at " << cable;
  }
}

// While a half-measurement runs under its heading, the lines of the currents stand empty: the
// currents of the half before do not appear under the new OPEN (L) n or SHORT (K) n.
struct CurrentLinesProbe final : SampleSource {
  int samples = 0, inked = 0;
  bool ReadManualSample(float*, float*) override { return true; }
  int32_t ReadSample(float* const slots[7]) override {
    ++samples;
    bool ink = false;
    for (int32_t y = 156; y < 180; ++y) {
      for (int32_t x = 100; x < 260; ++x) ink = ink || GetPixel(x, y) != 15;
    }
    inked += ink;
    for (int i = 0; i < 7; ++i) {
      if (slots[i] != nullptr) *slots[i] = 0.0f;
    }
    return kSampleNew;
  }
};

TEST_F(RepeatedKupfmullerTest, HeadingsNeverShowTheCurrentsOfTheHalfBefore) {
  SetSlaveInUse(false);
  CurrentLinesProbe probe;
  SetSampleSource(&probe);
  PressKeys({"START"});
  PressKeys({"ESC", "F3"}, 400000);
  EXPECT_TRUE(RunScreen([] { RepeatedKupfmullerScreen(0); }));
  SetSampleSource(nullptr);
  EXPECT_GE(probe.samples, 16);
  EXPECT_EQ(probe.inked, 0);
}

}  // namespace
