// Pair condition survey and cable temperature: the evaluation rules (source voltage, leakage
// correction, fault marker), the rows of an automatic run, the MODE cycle, the page without a
// slave type, and the temperature screen's range messages and copy into parameter 153.
#include "meas/pair_survey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gfx/draw.h"
#include "gfx/language.h"
#include "gfx/text_table.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/sample_source.h"
#include "meas/temperature_measurement.h"
#include "meas/wire_resistance.h"
#include "support/headless_fixture.h"

namespace {

TEST(SurveyEvaluation, SourceVoltageRule) {
  struct Case {
    float emf, res;
    bool kept;
  } cases[] = {
      {4.9f, 1e5f, false}, {5.0f, 5e6f, true}, {5.0f, 5.1e6f, false},
      {-5.0f, 1e3f, true}, {-4.9f, 1e3f, false},
  };
  for (const Case& c : cases) {
    const float v = SurveySourceVoltage(c.emf, c.res);
    if (c.kept) {
      EXPECT_EQ(v, c.emf) << c.emf << " " << c.res;
    } else {
      EXPECT_EQ(v, NO_VALUE) << c.emf << " " << c.res;
    }
  }
}

TEST(SurveyEvaluation, LeakageCorrection) {
  // Both wires below a hundredth of their fault resistance: unchanged.
  CorrectedLoop c = LeakageCorrectedLoop(100.0f, 50.0f, 50.0f, 5001.0f, 5000.0f);
  EXPECT_EQ(c.loop, 100.0f);
  EXPECT_EQ(c.a, 50.0f);
  EXPECT_EQ(c.b, 50.0f);
  // A value missing: nothing.
  c = LeakageCorrectedLoop(100.0f, NO_VALUE, 50.0f, 5000.0f, 5000.0f);
  EXPECT_EQ(c.loop, NO_VALUE);
  c = LeakageCorrectedLoop(100.0f, 50.0f, 50.0f, NO_VALUE, 5000.0f);
  EXPECT_EQ(c.a, NO_VALUE);

  // Corrected: the chosen root solves k x^2 + b x + c = 0, the first when it is not
  // negative; the corrected wires add up to the corrected loop.
  struct Case {
    float rl, ra, rb, fa, fb;
  } cases[] = {
      {200.0f, 120.0f, 80.0f, 5000.0f, 2000.0f},  // k > 0: first root
      {3100.0f, 100.0f, 3000.0f, 5000.0f, 2000.0f},  // k < 0: first root negative, the other
  };
  for (const Case& t : cases) {
    const double k = (t.fa - t.fb) / (t.ra - t.rb);
    const double b = -(t.fa + t.fb), cc = -static_cast<double>(t.fa) * t.fb;
    double x = (-b + std::sqrt(b * b - 4 * k * cc)) / (2 * k);
    const bool firstRoot = x >= 0;
    if (!firstRoot) x = (-b - std::sqrt(b * b - 4 * k * cc)) / (2 * k);
    EXPECT_EQ(firstRoot, k > 0);
    const double s = (t.rl - x * t.fa / (x + t.fa) - x * t.fb / (x + t.fb)) * 0.5;
    const double a2 = (t.ra - s) * t.fa / (t.fa - t.ra + s) + s;
    const double b2 = (t.rb - s) * t.fb / (t.fb - t.rb + s) + s;
    c = LeakageCorrectedLoop(t.rl, t.ra, t.rb, t.fa, t.fb);
    EXPECT_NEAR(c.a, a2, std::fabs(a2) * 1e-3);
    EXPECT_NEAR(c.b, b2, std::fabs(b2) * 1e-3);
    EXPECT_FLOAT_EQ(c.loop, c.a + c.b);
    EXPECT_NE(c.a, t.ra);
  }

  // No finite answer: the correction cannot be computed (the page shows "---"), never a NaN.
  const Case notComputable[] = {
      {1200.0f, 100.0f, 1100.0f, 5000.0f, 2000.0f},  // k = -3: the quadratic has no real root
      {200.0f, 100.0f, 100.0f, 5000.0f, 2000.0f},    // equal wires: k infinite
      {200.0f, 120.0f, 80.0f, 5000.0f, 5000.0f},     // equal fault resistances: k = 0
  };
  for (const Case& t : notComputable) {
    c = LeakageCorrectedLoop(t.rl, t.ra, t.rb, t.fa, t.fb);
    EXPECT_EQ(c.loop, CANNOT_COMPUTE) << t.ra << " " << t.rb << " " << t.fb;
    EXPECT_EQ(c.a, CANNOT_COMPUTE);
    EXPECT_EQ(c.b, CANNOT_COMPUTE);
  }
}

TEST(SurveyEvaluation, FaultMarker) {
  struct Case {
    float fbE, faE2, fbE2, riso, loop;
    bool marked;
  } cases[] = {
      {9.9e8f, 1.2e9f, 2e9f, 11.1f, 1e5f, true},      // the demo page
      {9.9e8f, 1.2e9f, 2e9f, 2e9f, 1e5f, false},      // riso above 0.9 x (FaE2 + FbE1)
      {9.9e8f, 1.2e9f, 2e9f, NO_VALUE, 1e5f, false},  // no insulation value
      {1e4f, 1e4f, 1e4f, 1000.0f, 10.0f, false},       // 20 <= 2e4 / 1000 + 1
      {1e4f, 1e4f, 1e4f, 900.0f, 10.0f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SurveyFaultMarker(c.fbE, c.faE2, c.fbE2, c.riso, c.loop), c.marked)
        << c.riso << " " << c.loop;
  }
}

TEST(SurveyEvaluation, LastPassOfTheTable) {
  SurveyTable t{};
  // Steps 0..9 of an automatic pass, then 0..14 of the protected pass.
  for (int row = 0; row < 25; ++row) {
    t.SetStepNumber(row, static_cast<uint8_t>(row < 10 ? row : row - 10));
    t.SetStepAcqMode(row, 53);
  }
  EXPECT_EQ(SurveyLastPassStart(t), 10);
  t.SetStepAcqMode(10, 0);
  EXPECT_EQ(SurveyLastPassStart(t), 0);
}

class SurveyRunTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    LoadCalibrationData();
    SetSlaveInUseFromParameter();
  }
  int Rows() const {
    const SurveyTable& t = CurrentSurveyTable();
    int n = 0;
    while (n < SurveyTable::kRows && t.StepAcqMode(n) != 0) ++n;
    return n;
  }
};

TEST_F(SurveyRunTest, AutomaticRunHoldsTenRowsThenFifteen) {
  std::string riso;
  bool marker = false;
  Key(300, "START");
  Probe(6000, [&] {
    riso = TextAt(265, 169);
    marker = trace_.Contains("Fab");
  });
  Key(6100, "ESC");
  Key(6300, "F3");
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(PairSurvey(0), 0); }));
  const SurveyTable& t = CurrentSurveyTable();
  ASSERT_EQ(Rows(), 25);
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(t.StepNumber(row), row);
    EXPECT_EQ(t.StepInputMode(row) & 7, 1);
  }
  for (int row = 10; row < 25; ++row) {
    EXPECT_EQ(t.StepNumber(row), row - 10);
    EXPECT_EQ(t.StepInputMode(row) & 7, 4);
    EXPECT_EQ(t.StepAcqMode(row), kSurveySteps[row - 10].mode);
  }
  EXPECT_EQ(t.StepInputMode(10), 4 | 16 | 32);
  EXPECT_EQ(t.StepInputMode(12), 4 | 16);
  EXPECT_EQ(t.StepInputMode(11), 4);
  const MeasRecord& r = CurrentMeasRecord();
  EXPECT_EQ(r.Type(), kMeasSurvey);
  EXPECT_EQ(r.InputMode(), 4);
  EXPECT_EQ(r.Flags(), 0);
  EXPECT_EQ(CurrentCableSnapshot().Version(), 1);
  EXPECT_EQ(GetParameter(811), 812u);
  // The protected pass evaluated: loop 1e5 from steps 9/10, RisoAB from steps 13/14.
  EXPECT_FLOAT_EQ(r.LoopRes(), 1e5f);
  EXPECT_FLOAT_EQ(r.LxRatio(), 1.0f);
  EXPECT_FLOAT_EQ(r.ResA(), 5e4f);
  EXPECT_NEAR(r.RisoAB(), 100.0f / 9.0f, 1e-4);
  EXPECT_EQ(r.UdcAB(), -8.8f);
  EXPECT_EQ(r.FaultResAE2(), 1.2e9f);
  EXPECT_EQ(riso, "  11 Ω");
  EXPECT_TRUE(marker);
}

TEST_F(SurveyRunTest, ModeKeyCyclesAndARepeatStartsAutomatic) {
  std::string shown[4];
  Probe(200, [&] { shown[0] = trace_.Contains("MODE: AUTO") ? "AUTO" : "?"; });
  Key(300, "F3");
  Probe(400, [&] { shown[1] = trace_.Contains("MODE: HIGH SENSITIVITY") ? "HS" : "?"; });
  Key(500, "F3");
  Probe(600, [&] { shown[2] = trace_.Contains("MODE: NOISE PROTECTED") ? "NP" : "?"; });
  Key(700, "START");  // a protected pass: fifteen rows
  int rows = 0;
  Probe(2900, [&] { rows = Rows(); });
  Key(3000, "START");
  Key(3200, "F3");    // drop the result: the survey starts again
  Probe(3500, [&] {
    shown[3] = trace_.Contains("MODE: NOISE PROTECTED") && CurrentMeasRecord().InputMode() == 1
                   ? "repeat"
                   : "?";
  });
  Key(3600, "ESC");
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(PairSurvey(0), 0); }));
  EXPECT_EQ(shown[0], "AUTO");
  EXPECT_EQ(shown[1], "HS");
  EXPECT_EQ(shown[2], "NP");
  EXPECT_EQ(shown[3], "repeat");
  EXPECT_EQ(rows, 15);
}

TEST_F(SurveyRunTest, WithoutASlaveTypeOnlyTheErrorPage) {
  SetParameter(809, 34);
  bool error = false;
  Probe(200, [&] { error = trace_.Contains("LOOP CLOSING SLAVE DEVICE IS REQUIRED."); });
  Key(300, "START");  // ignored
  Key(500, "ESC");
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(PairSurvey(0), 0); }));
  EXPECT_TRUE(error);
  EXPECT_EQ(Rows(), 0);
}

// A probe reading of -25 C on every continuous sample.
struct ColdProbe final : SampleSource {
  bool ReadManualSample(float* out1, float*) override {
    if (out1 != nullptr) *out1 = -25.0f;
    return true;
  }
  int32_t ReadSample(float* const[7]) override { return kSampleNew; }
};

TEST(TemperatureRules, RangeMessages) {
  struct Case {
    float t;
    bool valid;
    int32_t first;
  } cases[] = {
      {6.0f, true, 0}, {-20.0f, true, 0}, {60.0f, true, 0}, {-20.1f, false, 1143},
      {60.1f, false, 1147}, {300.0f, false, 1147}, {300.5f, false, 1145},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemperatureInRange(c.t), c.valid) << c.t;
    if (!c.valid) {
      EXPECT_EQ(TemperatureRangeMessage(c.t).first, c.first) << c.t;
      EXPECT_EQ(TemperatureRangeMessage(c.t).second, c.first + 1) << c.t;
    }
  }
  EXPECT_EQ(CableTemperatureTenths(6.0f), 60);
  EXPECT_EQ(CableTemperatureTenths(-12.35f), -124);
}

TEST_F(SurveyRunTest, TemperatureCopiedByF3) {
  std::string reading;
  bool confirmed = false;
  Key(300, "START");
  Probe(800, [&] { reading = TextAt(175, 100); });
  Key(900, "F3");
  Probe(1500, [&] { confirmed = trace_.Contains(TextOf(1153)); });
  Key(4000, "ESC");
  const uint32_t resistanceBefore = GetParameter(151);
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(TemperatureMeasurement(0), 0); }));
  EXPECT_EQ(reading, "  6.0 C   ");
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(GetParameterFixed16(153), 60);
  // WIRE RESISTANCE follows the new temperature at once: deriving it again changes nothing.
  const uint32_t resistance = GetParameter(151);
  EXPECT_NE(resistance, resistanceBefore);
  UpdateWireResistance();
  EXPECT_EQ(GetParameter(151), resistance);
  EXPECT_EQ(GetParameter(811), 813u);
}

TEST_F(SurveyRunTest, TemperatureOutOfRangeIsNotCopied) {
  ColdProbe probe;
  SetSampleSource(&probe);
  const int32_t before = GetParameterFixed16(153);
  bool tooLow = false;
  Key(300, "START");
  Probe(800, [&] { tooLow = trace_.Contains(TextOf(1143)); });
  Key(900, "F3");
  Key(1000, "START");  // stopped
  Key(1100, "F3");
  Key(1200, "ESC");
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(TemperatureMeasurement(0), 0); }));
  EXPECT_TRUE(tooLow);
  EXPECT_FALSE(trace_.Contains(TextOf(1153)));
  EXPECT_EQ(GetParameterFixed16(153), before);
  SetSampleSource(nullptr);
}

// The letters and the source-voltage labels of the survey diagram stand clear of the three
// wires (rows y + 1, y + 37, y + 71 of the picture): the rows beside each wire are blank under
// every label, in every language.
TEST_F(SurveyRunTest, DiagramLabelsStandClearOfTheWires) {
  constexpr int32_t x = 76, y = 70;
  for (int language : {kLanguageEnglish, kLanguageRussian, kLanguageGerman, kLanguageItalian}) {
    SCOPED_TRACE(language);
    SetParameter(kParamLanguage, static_cast<uint32_t>(language));
    DrawSurveyLayout(16, x, y, 840);
    int labels = 0;
    for (const TextEntry& e : trace_.Entries()) {
      if (e.text != "B" && e.text != "A" && e.text != "E" && e.text != "Va-E" &&
          e.text != "Vb-E") {
        continue;
      }
      ++labels;
      for (int32_t wire : {y + 1, y + 37, y + 71}) {
        for (int32_t row : {wire - 1, wire + 1}) {
          for (int32_t px = e.x; px < e.endX; ++px) {
            EXPECT_EQ(GetPixel(px, row), 15) << e.text << " at " << px << ", " << row;
          }
        }
      }
    }
    EXPECT_EQ(labels, 5);
  }
}

}  // namespace
