// Fault location: the lead and slave corrections and Lx/L of every fault-location type, the
// faulty wire's resistance, the effective capacitance, and the distance lines of a result
// page in their five modes with and without a length, read from the text trace.
#include <gtest/gtest.h>

#include <string>

#include "fault/distance_display.h"
#include "fault/fault_location.h"
#include "gfx/draw.h"
#include "kernel/param_memory.h"
#include "meas/bridge_measurements.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "support/headless_fixture.h"

namespace {

class FaultLocationTest : public HeadlessTest {
 protected:
  // The lead values loaded here stand behind the expected loops: 266 loses 2 x 0.15 = 0.3 ohm, or
  // 2 x (0.15 + 0.063) = 0.426 ohm with the slave.
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    LoadCalibrationData();  // leads 0.15 ohm, slave leads 0.063 ohm
  }
  // Returns the one current record, not a copy. A second call in the same test resets the record
  // that an earlier reference still points to, so old readings have to be checked before it.
  static MeasRecord& Record(MeasType type) {
    MeasRecord& r = CurrentMeasRecord();
    r.SetType(type);
    ResetMeasRecord();
    return r;
  }
  // A Murray reading as the screen leaves it.
  static MeasRecord& Murray(uint16_t slave = 0) {
    MeasRecord& r = Record(kMeasMurray);
    r.SetSlaveCode(slave);
    r.SetLoopRes(266.0f);
    r.SetLxRatio(0.16f);
    r.SetFaultResAE(100000.0f);
    return r;
  }
  // The text drawn after "label =" on the line at y: the entry that starts right after it.
  std::string After(int y, int x = 151) const {
    // Needs the exact x and takes the first match; text drawn elsewhere gives an empty string and
    // fails the comparison.
    for (const TextEntry& e : trace_.Entries())
      if (e.y == y && e.x == x) return e.text;
    return "";
  }
  bool LabelAt(int y, const std::string& label) const {
    for (const TextEntry& e : trace_.Entries())
      if (e.y == y && e.text.find(label) != std::string::npos) return true;
    return false;
  }
  // Clearing first empties the text trace, so the checks see this drawing only and can also prove
  // that a line is absent.
  void Show(int32_t mode, bool valid) {
    ClearScreen();
    ShowDistances(mode, valid);
  }
};

// m and wantLx are the same record field before and after the evaluation: the bridge ratio goes in
// and Lx/L comes out. Evaluating twice would therefore correct an already corrected value.
struct EvaluationCase {
  const char* what;
  MeasType type;
  uint16_t slave;
  float loop, m;
  float wantLoop, wantLx, wantResX;
};

TEST_F(FaultLocationTest, BridgeRatioBecomesLxWithLeadsAndSlave) {
  constexpr EvaluationCase kCases[] = {
      {"Murray", kMeasMurray, 0, 266.0f, 0.16f, 265.7f, 0.15911f, 21.138f},
      {"Murray with the slave", kMeasMurray, 1, 266.0f, 0.16f, 265.574f, 0.15919f, 21.138f},
      {"Kuepfmueller", kMeasKuepfmueller, 0, 266.0f, 0.16f, 265.7f, 0.15911f, 21.138f},
      {"repeated DC", kMeasRepeatedDcKuepfmueller, 0, 266.0f, 0.16f, 265.7f, 0.15911f, 21.138f},
      {"AC", kMeasAcKuepfmueller, 0, 266.0f, 0.16f, 265.7f, 0.15911f, 21.138f},
      {"repeated AC", kMeasRepeatedAcKuepfmueller, 1, 266.0f, 0.16f, 265.574f, 0.15919f,
       21.138f},
      {"M = 1 clamps to 1", kMeasMurray, 0, 100.0f, 1.0f, 99.7f, 1.0f, 49.85f},
      {"a loop shorter than the leads", kMeasMurray, 0, 0.2f, 0.5f, 0.0f, CANNOT_COMPUTE,
       CANNOT_COMPUTE},
  };
  for (const EvaluationCase& c : kCases) {
    MeasRecord& r = Record(c.type);
    r.SetSlaveCode(c.slave);
    r.SetLoopRes(c.loop);
    r.SetLxRatio(c.m);
    EvaluateFaultLocation();
    EXPECT_NEAR(r.LoopRes(), c.wantLoop, 1e-3f) << c.what;
    EXPECT_NEAR(r.ResA(), c.wantLoop * 0.5f, 1e-3f) << c.what;
    EXPECT_EQ(r.ResB(), r.ResA()) << c.what;
    // An expected value not below NO_VALUE is a marker, not a reading, and has to match exactly.
    EXPECT_NEAR(r.LxRatio(), c.wantLx, c.wantLx < NO_VALUE ? 1e-5f : 0.0f) << c.what;
    EXPECT_NEAR(r.ResX(), c.wantResX, c.wantResX < NO_VALUE ? 1e-3f : 0.0f) << c.what;
  }
}

TEST_F(FaultLocationTest, MissingReadingsStayMissing) {
  MeasRecord& r = Record(kMeasMurray);
  r.SetSlaveCode(0);
  r.SetLxRatio(0.16f);
  EvaluateFaultLocation();
  EXPECT_EQ(r.LoopRes(), NO_VALUE);
  EXPECT_EQ(r.LxRatio(), 0.16f);
  EXPECT_EQ(r.ResX(), NO_VALUE);
  // The loop is corrected even when the ratio is missing; only ResX, which needs both, stays
  // without a value.
  r.SetLoopRes(266.0f);
  r.SetLxRatio(NO_VALUE);
  EvaluateFaultLocation();
  EXPECT_NEAR(r.LoopRes(), 265.7f, 1e-3f);
  EXPECT_EQ(r.LxRatio(), NO_VALUE);
  EXPECT_EQ(r.ResX(), NO_VALUE);
  // Types without a fault location are left alone.
  MeasRecord& other = Record(kMeasResistance2Wire);
  other.SetLoopRes(266.0f);
  EvaluateFaultLocation();
  EXPECT_EQ(other.LoopRes(), 266.0f);
}

// The two wires differ in this result, so the wire flag matters: 0 picks ResA and 1 picks ResB.
// Lx/L refers to wire A, 75.03 / 190.6 = 0.3937.
TEST_F(FaultLocationTest, ThreePointGivesItsDemonstrationResult) {
  MeasRecord& r = Record(kMeasThreePoint);
  r.SetLoopRes(470.2f);
  r.SetLxRatio(0.16f);
  EvaluateFaultLocation();
  EXPECT_FLOAT_EQ(r.LxRatio(), 0.3937f);
  EXPECT_FLOAT_EQ(r.LoopRes(), 469.8f);
  EXPECT_FLOAT_EQ(r.ResX(), 75.03f);
  EXPECT_FLOAT_EQ(r.ResA(), 190.6f);
  EXPECT_FLOAT_EQ(r.ResB(), 279.1f);
  EXPECT_FLOAT_EQ(r.FaultResAE(), 10000.0f);
  EXPECT_FLOAT_EQ(FaultyWireResistance(), 190.6f);
  r.SetWireFlag(1);
  EXPECT_FLOAT_EQ(FaultyWireResistance(), 279.1f);
  // This reading has not been evaluated, so half the raw loop counts, 266 / 2, whichever wire is
  // flagged.
  MeasRecord& murray = Murray();
  murray.SetWireFlag(1);
  EXPECT_FLOAT_EQ(FaultyWireResistance(), 133.0f);
}

TEST(EffectiveWireCapacitanceTest, DefaultCable) {
  // With Cm and Cg in tenths of nF/km, both checks follow 2 x Cm x Cg / (4 x Cm - Cg): 2 x 490 x
  // 480 / 1480 = 317.84, and 4 x 400 - 480 = 1120 below. The factor 1e-13 turns tenths of nF/km
  // into F/m.
  EXPECT_NEAR(EffectiveWireCapacitance(490, 480), 3.1784e-11f, 1e-15f);
  EXPECT_NEAR(EffectiveWireCapacitance(400, 480), 480.0f * 400 * 2 / 1120 * 1e-13f, 1e-16f);
}

TEST_F(FaultLocationTest, MurrayDistancesFromTheWireResistance) {
  Murray();
  EvaluateFaultLocation();
  Show(kDistanceResistance, true);
  EXPECT_TRUE(LabelAt(143, "CABLE"));
  // The first eight characters are the padded name; skipping them leaves the diameter check
  // independent of the default cable.
  EXPECT_EQ(After(155, 100).substr(8), "⌀0.40 ");
  EXPECT_TRUE(LabelAt(167, "TEMP."));
  EXPECT_EQ(After(167), "  8.0°C");
  // 1010.3 m, 160.76 m and 849.57 m: the value printer cuts after the fourth digit.
  EXPECT_EQ(After(191), " 1010 m   ");
  EXPECT_EQ(After(203), "160.7 m");
  EXPECT_EQ(After(215), "849.5 m");
  EXPECT_TRUE(LabelAt(191, "DTS"));
  EXPECT_TRUE(LabelAt(203, "DTF"));
  EXPECT_TRUE(LabelAt(215, "DFS"));
  // An EMF moves the block up one line.
  CurrentMeasRecord().SetFaultEmfA(1.5f);
  Show(kDistanceResistance, true);
  EXPECT_EQ(After(179), " 1010 m   ");
  EXPECT_EQ(After(191), "160.7 m");
  // An out-of-range value list leaves the cable and temperature lines only.
  Show(kDistanceResistance, false);
  EXPECT_EQ(After(167), "  8.0°C");
  EXPECT_FALSE(LabelAt(179, "DTS"));
  EXPECT_FALSE(LabelAt(191, "DTF"));
}

TEST_F(FaultLocationTest, AGivenLengthGivesTheDistancesAndTheCableLength) {
  MeasRecord& r = Murray();
  EvaluateFaultLocation();
  r.SetLength(1000.0f);
  // The parameter is emptied first, so the 1000 found afterwards can only come from ShowDistances,
  // which writes the record's length back to it.
  SetParameter(kParamCableLength, static_cast<uint32_t>(kNoValue16));
  Show(kDistanceResistance, true);
  EXPECT_EQ(GetParameterFixed16(kParamCableLength), 1000);
  EXPECT_TRUE(LabelAt(143, "LENGTH"));
  EXPECT_EQ(After(155, 125), " 1000");
  EXPECT_EQ(After(203), "159 m");
  EXPECT_EQ(After(215), "841 m");
  EXPECT_FALSE(LabelAt(143, "CABLE"));
  // Mode 0 and the capacitance modes show the length only.
  for (int32_t mode : {kDistanceLengthOnly, kDistanceMutualCapacitance,
                       kDistanceCapacitanceLength}) {
    Show(mode, true);
    EXPECT_EQ(After(155, 125), " 1000") << mode;
    EXPECT_FALSE(LabelAt(203, "DTF")) << mode;
  }
  // The interruption takes the capacitance ratio.
  r.SetCapRatio(0.75f);
  Show(kDistanceInterruption, true);
  // 0.75 x 1000 m, and the rest of the cable on the next line. These two lines start at 191, where
  // the resistance mode shows them from 203.
  EXPECT_EQ(After(191), "750 m");
  EXPECT_EQ(After(203), "250 m");
}

TEST_F(FaultLocationTest, CapacitanceDistancesWithoutALength) {
  // The interruption with the far ends open: the good wire a is the whole cable.
  MeasRecord& r = Record(kMeasInterruption);
  r.SetSubMode(kInterruptionEndsOpen);
  r.SetCapAE(1.6e-7f);
  r.SetCapBE(1.2e-7f);
  r.SetWireFlag(1);
  r.SetCapRatio(0.75f);
  Show(kDistanceInterruption, true);
  EXPECT_EQ(After(191), " 5034 m");
  EXPECT_EQ(After(203), " 3776 m");
  // A missing capacitance per km suppresses them.
  SetParameter(kParamWireToGroundCapacitance, static_cast<uint32_t>(kNoValue16));
  Show(kDistanceInterruption, true);
  EXPECT_TRUE(LabelAt(143, "CABLE"));
  EXPECT_FALSE(LabelAt(191, "DTS"));
  // The mutual capacitance: 49 nF over 49.0 nF/km is one km.
  MeasRecord& m = Record(kMeasMutualCapacitance);
  m.SetCapM(49e-9f);
  Show(kDistanceMutualCapacitance, true);
  EXPECT_EQ(After(191), "1.000km");
  Show(kDistanceMutualCapacitance, false);
  EXPECT_FALSE(LabelAt(191, "DTS"));
  // Modes 0 and 3 without a length draw nothing.
  for (int32_t mode : {kDistanceLengthOnly, kDistanceCapacitanceLength}) {
    Show(mode, true);
    EXPECT_TRUE(trace_.Entries().empty()) << mode;
  }
}

// The interruption against its circuit: one wire of a pair of length L broken at x, each
// wire's capacitance against ground Cw per m. Far ends open: the good wire is Cw L, the
// broken one Cw x. Far ends joined: the good wire also reaches the broken wire's far piece,
// Cw (2L - x), the broken one Cw x. The screen's ratio and the page's DTS and DTF must give
// back L and x.
TEST_F(FaultLocationTest, InterruptionGivesBackTheCableAndTheBreakOfItsCircuit) {
  struct Case {
    int32_t method;
    bool bBroken;
    float length, x;
  } cases[] = {
      {kInterruptionEndsJoined, true, 4405.0f, 3776.0f},
      {kInterruptionEndsJoined, false, 1000.0f, 250.0f},
      {kInterruptionEndsJoined, true, 3000.0f, 10.0f},
      {kInterruptionEndsJoined, false, 800.0f, 799.0f},
      {kInterruptionEndsOpen, true, 5034.0f, 3776.0f},
      {kInterruptionEndsOpen, false, 2000.0f, 1990.0f},
      {kInterruptionEndsOpen, true, 1200.0f, 30.0f},
  };
  const float cw = EffectiveWireCapacitance(GetParameterFixed16(kParamMutualCapacitance),
                                            GetParameterFixed16(kParamWireToGroundCapacitance));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.length << " " << c.x);
    const float good = c.method == kInterruptionEndsJoined ? cw * (2.0f * c.length - c.x)
                                                           : cw * c.length;
    const float broken = cw * c.x;
    MeasRecord& r = Record(kMeasInterruption);
    r.SetSubMode(static_cast<int16_t>(c.method));
    r.SetCapAE(c.bBroken ? good : broken);
    r.SetCapBE(c.bBroken ? broken : good);
    ComputeInterruptionRatio(c.method);
    EXPECT_EQ(r.WireFlag(), c.bBroken ? 1 : 0);
    EXPECT_NEAR(r.CapRatio(), c.x / c.length, 1e-4f);
    Show(kDistanceInterruption, true);
    EXPECT_NEAR(std::stof(After(191)), c.length, 1.0f) << After(191);
    EXPECT_NEAR(std::stof(After(203)), c.x, 1.0f) << After(203);
  }
  // The demonstration values with the far ends joined: a 4405 m cable broken at 3776 m.
  MeasRecord& r = Record(kMeasInterruption);
  r.SetSubMode(kInterruptionEndsJoined);
  r.SetCapAE(1.6e-7f);
  r.SetCapBE(1.2e-7f);
  ComputeInterruptionRatio(kInterruptionEndsJoined);
  Show(kDistanceInterruption, true);
  EXPECT_EQ(After(191), " 4405 m");
  EXPECT_EQ(After(203), " 3776 m");
}

TEST_F(FaultLocationTest, CableLineCutsLongNamesAndShowsTheModel) {
  Murray();
  EvaluateFaultLocation();
  SetParameterText(kParamCableType, "ABCDEFGHIJK");
  Show(kDistanceResistance, true);
  EXPECT_EQ(After(155, 100), "ABCDEFG.⌀0.40 ");
  SetParameterText(kParamCableType, "ABCDEFGH");
  SetParameter(kParamWireDiameter, static_cast<uint32_t>(kNoValue16));
  Show(kDistanceResistance, true);
  EXPECT_EQ(After(155, 100), "ABCDEFGH");
  CurrentCableSnapshot().SetKind(CableSnapshot::kKindLoaded);
  Show(kDistanceResistance, true);
  EXPECT_EQ(After(155, 120), "LD CABLE");
}

struct DistanceCase {
  float d;
  const char* want;
};

// Below 1000 m one decimal is shown and further digits are cut, 99.95 giving 99.9; from 1000 m
// only whole metres appear, and 12345.6 is rounded to 12346. The trailing spaces are part of the
// text.
TEST_F(FaultLocationTest, FormatDistanceByMagnitude) {
  constexpr DistanceCase kCases[] = {
      {1.0f, "  1.0 m   "},   {99.95f, " 99.9 m   "}, {0.25f, "  0.2 m   "},
      {100.0f, "100.0 m"},    {999.4f, "999.4 m"},    {1000.0f, " 1000 m   "},
      {12345.6f, "12346 m   "},
  };
  for (const DistanceCase& c : kCases) {
    ClearScreen();
    // FormatDistance draws at the cursor, so it is put at x = 151, where After looks by default.
    SetCursor(151, 100);
    FormatDistance(c.d);
    EXPECT_EQ(After(100), c.want) << c.d;
  }
}

TEST_F(FaultLocationTest, LxRatioAndFaultyWireLines) {
  ClearScreen();
  ShowLxRatio(255, 104, 0.15911f);
  EXPECT_EQ(After(104, 256), "0.1591");
  EXPECT_TRUE(LabelAt(104, "Lx/L"));
  EXPECT_EQ(CurrentDrawState().font, 2);
  for (float bad : {-0.1f, NO_VALUE, CANNOT_COMPUTE}) {
    ClearScreen();
    ShowLxRatio(255, 104, bad);
    EXPECT_EQ(After(104, 256), "ERROR") << bad;
  }
  // Murray resets the record and with it the wire flag, so the first drawing has to name wire A.
  Murray();
  ClearScreen();
  ShowFaultyWire(290, 122);
  EXPECT_TRUE(trace_.Contains("FAULTY WIRE:A"));
  CurrentMeasRecord().SetWireFlag(1);
  ClearScreen();
  ShowFaultyWire(290, 122);
  EXPECT_TRUE(trace_.Contains("FAULTY WIRE:B"));
}

}  // namespace
