// Quick and quality test: the grid cell rules, the capacitance step of the quick test with
// its cannot-compute marker, the quality-test corrections, and both sequences run in-process
// to their result pages with the abort keys in the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>
#include <string>

#include "gfx/text_table.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/sample_source.h"
#include "sequences/quality_test.h"
#include "sequences/quick_test.h"
#include "sequences/test_grids.h"
#include "support/headless_fixture.h"
#include "support/recording_sample_source.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TestGridCells, Voltages) {
  struct Case {
    float volts;
    const char* cell;
  } cases[] = {
      {0.3f, "0.0"},   {-0.49f, "0.0"}, {0.5f, "0.5"},   {-12.34f, "-12.3"}, {99.9f, "100"},
      {550.0f, "550"}, {600.0f, ">500"}, {-600.0f, ">500"},
  };
  for (const Case& c : cases) {
    char cell[kGridCellBytes];
    FormatGridVoltage(c.volts, cell);
    EXPECT_STREQ(cell, c.cell) << c.volts;
  }
}

TEST(TestGridCells, CapacitiveBalance) {
  struct Case {
    float ae, be, ratio, unbalance;
    bool filled, dashes, moved;
    int32_t relation;
    const char* ratioText;
    const char* balanceText;
  } cases[] = {
      {5.5e-7f, 5.5e-7f, 0.99f, 2.0f, true, false, false, 1160, "0.990", "2.0%"},
      {5.5e-7f, 5.5e-7f, 1.0f, 0.0f, true, false, false, 1161, "1.000", "0.0%"},
      {5e-10f, 5.5e-7f, 0.5f, 1.0f, true, false, false, 1160, "0.500", "1.0%"},  // lower edge in
      {3e-5f, 5.5e-7f, 0.99f, 2.0f, true, true, true, 0, "", ""},
      {5.5e-7f, 2e-5f, 0.99f, 2.0f, true, true, true, 0, "", ""},  // upper edge out
      {4.9e-10f, 5.5e-7f, 0.99f, 2.0f, true, true, true, 0, "", ""},
      {5.5e-7f, 5.5e-7f, CANNOT_COMPUTE, 2.0f, true, true, false, 0, "", ""},
      {5.5e-7f, 5.5e-7f, NO_VALUE, 2.0f, false, false, false, 0, "", ""},
      {NO_VALUE, 5.5e-7f, 0.99f, 2.0f, false, false, false, 0, "", ""},
      // out of a division by zero: cannot be computed, never "nan" or "inf"
      {5.5e-7f, 5.5e-7f, kNaN, 2.0f, true, true, false, 0, "", ""},
      {5.5e-7f, 5.5e-7f, -kInf, 2.0f, true, true, false, 0, "", ""},
      {5.5e-7f, 5.5e-7f, 0.99f, -kInf, true, false, false, 1160, "0.990", ""},
  };
  for (const Case& c : cases) {
    const BalanceCells cells = CapacitiveBalanceCells(c.ae, c.be, c.ratio, c.unbalance);
    SCOPED_TRACE(testing::Message() << c.ae << " " << c.be << " " << c.ratio);
    EXPECT_EQ(cells.filled, c.filled);
    EXPECT_EQ(cells.dashes, c.dashes);
    EXPECT_EQ(cells.moved, c.moved);
    EXPECT_EQ(cells.relationText, c.relation);
    EXPECT_STREQ(cells.ratio, c.ratioText);
    EXPECT_STREQ(cells.balance, c.balanceText);
  }
}

TEST(TestGridCells, ResistanceDifference) {
  EXPECT_FALSE(ResistanceDifferenceCells(0.991f, 866.0f, 4.0f).dashes);
  EXPECT_STREQ(ResistanceDifferenceCells(0.991f, 866.0f, 4.33f).percent, "1.0%");
  EXPECT_TRUE(ResistanceDifferenceCells(0.991f, 0.05f, 0.01f).dashes);
  EXPECT_TRUE(ResistanceDifferenceCells(0.991f, 0.1f, 0.01f).dashes);
  EXPECT_TRUE(ResistanceDifferenceCells(0.0f, 866.0f, 4.0f).dashes);
  EXPECT_TRUE(ResistanceDifferenceCells(0.991f, NO_VALUE, 4.0f).dashes);
  EXPECT_TRUE(ResistanceDifferenceCells(0.991f, 866.0f, kNaN).dashes);
  EXPECT_TRUE(ResistanceDifferenceCells(kNaN, 866.0f, 4.0f).dashes);
  EXPECT_EQ(ResDiffDigits(434.8f, 430.9f), 3);
  EXPECT_EQ(ResDiffDigits(10.0f, 10.5f), 1);   // below 1 ohm
  EXPECT_EQ(ResDiffDigits(500.0f, 100.0f), 4);  // kept to the printer's digits
}

TEST(QuickTestCapacitances, DemoValuesAndCannotCompute) {
  MeasRecord r;
  r.SetCapAEPhys(4.8e-8f);
  r.SetCapBEPhys(4.8e-8f);
  r.SetCapAE(9.6e-8f);
  r.SetCapBE(9.6e-8f);
  ComputeQuickTestCapacitances(r);
  EXPECT_FLOAT_EQ(r.CapABPhys(), 4.8e-8f);
  EXPECT_FLOAT_EQ(r.CapM(), 7.2e-8f);

  r.SetCapAE(CANNOT_COMPUTE);
  ComputeQuickTestCapacitances(r);
  EXPECT_EQ(r.CapABPhys(), CANNOT_COMPUTE);
  EXPECT_EQ(r.CapM(), CANNOT_COMPUTE);
}

TEST(QualityTestCorrections, WireSplitAndDifference) {
  const LeadResistances leads = {0.15f, 0.15f, 0.15f};
  const LeadResistances slave = {0.063f, 0.063f, 0.063f};
  MeasRecord r;
  r.SetType(kMeasQualityTest);
  r.SetSlaveCode(0);
  r.SetLoopRes(866.0f);
  r.SetLxRatio(0.991f);
  ApplyQualityTestCorrections(r, leads, slave);
  const float loop = 866.0f - 0.3f;
  const float resA = (0.15f + loop - 0.15f * 0.991f) / 1.991f;
  EXPECT_FLOAT_EQ(r.LoopRes(), loop);
  EXPECT_FLOAT_EQ(r.ResA(), resA);
  EXPECT_FLOAT_EQ(r.ResB(), loop - resA);
  EXPECT_FLOAT_EQ(r.ResDiff(), resA - (loop - resA));

  // The slave's leads count with a slave; a negative ratio halves the loop.
  r.SetSlaveCode(10);
  r.SetLoopRes(866.0f);
  r.SetLxRatio(-0.5f);
  ApplyQualityTestCorrections(r, leads, slave);
  EXPECT_FLOAT_EQ(r.LoopRes(), 866.0f - 0.3f - 0.126f);
  EXPECT_FLOAT_EQ(r.ResA(), r.LoopRes() * 0.5f);
  EXPECT_FLOAT_EQ(r.ResB(), r.LoopRes() * 0.5f);

  // The leads never make the loop negative; other types and a missing loop stay untouched.
  r.SetSlaveCode(0);
  r.SetLoopRes(0.2f);
  r.SetLxRatio(1.0f);
  ApplyQualityTestCorrections(r, leads, slave);
  EXPECT_EQ(r.LoopRes(), 0.0f);
  r.SetType(kMeasQuickTest);
  r.SetLoopRes(866.0f);
  ApplyQualityTestCorrections(r, leads, slave);
  EXPECT_EQ(r.LoopRes(), 866.0f);
  r.SetType(kMeasQualityTest);
  r.SetLoopRes(NO_VALUE);
  r.SetResA(1.0f);
  ApplyQualityTestCorrections(r, leads, slave);
  EXPECT_EQ(r.ResA(), 1.0f);
}

class SequenceRunTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    LoadCalibrationData();
    SetSlaveInUseFromParameter();
  }
  bool Run(int (*screen)(int32_t)) {
    return RunScreen([&] { EXPECT_EQ(screen(0), 0); });
  }
};

TEST_F(SequenceRunTest, QuickTestGridShowsTheDemoSequence) {
  std::string dc, iso, cm, relation, ratio, balance;
  Key(500, "START");
  Probe(20000, [&] {
    dc = TextAt(76, 52);
    iso = TextAt(84, 80);
    cm = TextAt(84, 94);
    relation = TextAt(76, 147);
    ratio = TextAt(130, 147);
    balance = TextAt(184, 147);
  });
  Key(20100, "ESC");
  Key(20300, "F3");  // leave the unsaved result
  ASSERT_TRUE(Run(QuickTest));
  EXPECT_EQ(dc, "0.0V");
  EXPECT_EQ(iso, "299MΩ");
  EXPECT_EQ(cm, "72.00nF");
  EXPECT_EQ(relation, "CaE<CbE");
  EXPECT_EQ(ratio, "0.990");
  EXPECT_EQ(balance, "2.0%");
  EXPECT_EQ(CurrentMeasRecord().Type(), kMeasQuickTest);
  EXPECT_EQ(CurrentMeasRecord().InputMode(), 4);
  EXPECT_EQ(GetParameter(811), 812u);
}

// An abort key pressed while a step takes its one sample: among the voltages ESC leaves after
// the discharge and START/STOP shows what was measured; in the capacitance steps ESC leaves
// at once and START/STOP starts the cycle again.
struct QuickAbortCase {
  AcqMode step;
  const char* key;
  bool result;   // the result page was shown
  bool restart;  // the cycle ran again from its first voltage
  float udcAE, capM, capAE;
};
void PrintTo(const QuickAbortCase& c, std::ostream* os) {
  *os << c.key << " in the step of mode " << c.step;
}

class QuickTestAbortTest : public SequenceRunTest,
                           public testing::WithParamInterface<QuickAbortCase> {};

TEST_P(QuickTestAbortTest, EndsTheSeries) {
  const QuickAbortCase& c = GetParam();
  RecordingSource source;
  source.pressAt = c.step;
  source.press = c.key;
  SetSampleSource(&source);
  bool resultShown = false;
  Key(500, "START");
  Key(5000, "ESC");  // on the result page: asks before the unsaved result is dropped
  Probe(5100, [&] { resultShown = trace_.Contains(TextOf(746)); });
  Key(5200, "F3");
  ASSERT_TRUE(Run(QuickTest));
  SetSampleSource(nullptr);
  const MeasRecord& r = CurrentMeasRecord();
  EXPECT_EQ(resultShown, c.result);
  EXPECT_EQ(std::count(source.modes.begin(), source.modes.end(), kAcqVAB), c.restart ? 2 : 1);
  EXPECT_EQ(r.UdcAB(), 21.0f);  // the source's first slot of mode 2
  EXPECT_EQ(r.UdcAE(), c.udcAE);
  EXPECT_EQ(r.RisoAB(), c.step == kAcqVAE ? NO_VALUE : 2.99e8f);
  EXPECT_FLOAT_EQ(r.CapM(), c.capM);
  EXPECT_EQ(r.CapAE(), c.capAE);
  EXPECT_EQ(CurrentAcqMode(), kAcqSABE);  // the line was discharged
}

INSTANTIATE_TEST_SUITE_P(
    Steps, QuickTestAbortTest,
    testing::Values(QuickAbortCase{kAcqVAE, "ESC", false, false, NO_VALUE, NO_VALUE, NO_VALUE},
                    QuickAbortCase{kAcqVAE, "START", true, false, NO_VALUE, NO_VALUE, NO_VALUE},
                    QuickAbortCase{kAcqEB_A_LA, "ESC", false, false, 31.0f, 7.2e-8f, NO_VALUE},
                    QuickAbortCase{kAcqEB_A_LA, "START", true, true, 31.0f, 7.2e-8f, 9.6e-8f}));

TEST_F(SequenceRunTest, QuickTestStartOnTheResultRunsANewCycle) {
  int cycles = 0;
  Key(500, "START");
  Key(2500, "START");  // on the result page
  Key(2800, "F3");     // drop the first result: a new cycle starts at once
  Probe(3000, [&] { cycles = CurrentMeasRecord().RisoAB() == NO_VALUE ? 2 : 1; });
  Key(8000, "ESC");
  Key(8200, "F3");
  ASSERT_TRUE(Run(QuickTest));
  EXPECT_EQ(cycles, 2);
  EXPECT_EQ(CurrentMeasRecord().RisoAB(), 2.99e8f);
}

TEST_F(SequenceRunTest, QualityTestWaitsForTheFarEndsWithoutTheSlave) {
  std::string prompt, loop, diff, percent;
  Key(300, "F4");  // the slave out
  Key(600, "START");
  Probe(8000, [&] { prompt = trace_.Contains(TextOf(725)) ? "join" : "none"; });
  Key(8200, "START");
  Probe(16000, [&] {
    loop = TextAt(32, 158);
    diff = TextAt(194, 158);
    percent = TextAt(249, 158);
  });
  Key(16100, "ESC");
  Key(16300, "F3");
  ASSERT_TRUE(Run(QualityTest));
  EXPECT_EQ(prompt, "join");
  EXPECT_FALSE(SlaveInUse());
  const MeasRecord& r = CurrentMeasRecord();
  EXPECT_EQ(r.Type(), kMeasQualityTest);
  EXPECT_FLOAT_EQ(r.LxRatio(), 0.991f);
  EXPECT_LT(r.LoopRes(), 866.0f);
  EXPECT_FALSE(loop.empty());
  EXPECT_FALSE(diff.empty());
  EXPECT_EQ(percent, "0.9%");
}

TEST_F(SequenceRunTest, QualityTestEscDuringTheFarEndPauseLeaves) {
  Key(300, "F4");
  Key(600, "START");
  Key(8000, "ESC");
  ASSERT_TRUE(Run(QualityTest));
  EXPECT_EQ(CurrentMeasRecord().LoopRes(), NO_VALUE);
  EXPECT_EQ(CurrentMeasRecord().CapRatio(), 0.99f);
}

// A source that takes 200 ms a sample and notes the mode of each request.
class SlowSource : public SampleSource {
 public:
  bool ReadManualSample(float*, float*) override { return false; }
  int32_t ReadSample(float* const[7]) override {
    modes.push_back(CurrentAcqMode());
    SleepMs(200);
    return 1;
  }
  std::vector<AcqMode> modes;
};

TEST_F(SequenceRunTest, QualityTestStartInAStepRestartsTheCycleEscLeaves) {
  SlowSource source;
  SetSampleSource(&source);
  Key(300, "START");
  Key(700, "START");  // in the first capacitance step
  Key(2000, "ESC");   // in the next cycle's capacitance steps
  ASSERT_TRUE(Run(QualityTest));
  SetSampleSource(nullptr);
  // The aborted step, then the new cycle from its first capacitance step on.
  ASSERT_GE(source.modes.size(), 3u);
  EXPECT_EQ(source.modes.front(), kAcqE_AB_LA);
  const auto firstAe = std::find(source.modes.begin(), source.modes.end(), kAcqEB_A_LA);
  EXPECT_GE(std::count(source.modes.begin(), firstAe, kAcqE_AB_LA), 4);
  EXPECT_EQ(std::count(source.modes.begin(), source.modes.end(), kAcqE_AB_LX), 0);
  EXPECT_EQ(CurrentMeasRecord().LoopRes(), NO_VALUE);
  EXPECT_FALSE(trace_.Contains(TextOf(746)));  // no result screen
}

TEST_F(SequenceRunTest, PowerEndsEverySequence) {
  Key(600, "START");
  Key(650, "POWER");
  EXPECT_TRUE(Run(QualityTest));
  Key(host_->Now() + 300, "POWER");
  EXPECT_TRUE(Run(QuickTest));
}

}  // namespace
