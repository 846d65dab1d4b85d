// The bridge measurements through their screens on virtual time: the pre-measurement key rules,
// the demo results of every screen, the raw outputs of every step at its offsets, the composed
// insulation modes, the test-lead calibration and the aborts by ESC and START/STOP.
#include "meas/bridge_measurements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "fault/kupfmuller_screen.h"
#include "fault/murray_screen.h"
#include "fault/three_point_screen.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "meas/pre_measurement_menu.h"
#include "meas/sample_source.h"
#include "support/headless_fixture.h"
#include "support/page_checks.h"
#include "support/recording_sample_source.h"

namespace {

constexpr ParamId kParamSlaveType = 809;
constexpr ParamId kParamInputMode = 811;

class BridgeTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadCalibrationData();
    SetParameter(kParamSlaveType, 34);  // no slave unless a test configures one
    SetParameter(240, 0);               // SAVE WARNING off: ESC leaves a result at once
    SetSlaveInUse(false);
  }
  void TearDown() override {
    SetSampleSource(nullptr);
    HeadlessTest::TearDown();
  }
  void ConfigureSlave(bool inUse) {
    SetParameter(kParamSlaveType, 1188);
    SetSlaveInUse(inUse);
  }
  // Runs a screen: the keys, then, long after the measurement, ESC leaves its result page (or
  // its page before the measurement when the keys do not start one).
  void Run(int (*screen)(int32_t), std::initializer_list<const char*> keys,
           uint64_t gapMs = 200) {
    PressKeys(keys, gapMs);
    PressKeys({"ESC"}, 120000);
    ASSERT_TRUE(RunScreen([&] { EXPECT_EQ(screen(0), 0); }));
  }
  void PressKeyList(const std::vector<const char*>& names, uint64_t gapMs = 150) {
    uint64_t t = host_->Now();
    for (const char* name : names) {
      t += gapMs;
      const int key = FrontPanelKeyByName(name);
      host_->Schedule(t, [key] { PutKey(KeyReportCode(key, 1)); });
    }
  }
  MeasRecord& Record() { return CurrentMeasRecord(); }
};

// --- The pre-measurement menu.

struct MenuCase {
  const char* name;
  MeasType type;
  uint32_t slaveType;
  bool slaveInUse;
  uint16_t inputMode;
  std::vector<const char*> keys;  // the keys pressed; the last one is answered
  int32_t answer;
  bool slaveAfter;
  uint16_t inputModeAfter;
};

const MenuCase kMenuCases[] = {
    {"F4 without a slave type is ignored", 105, 34, false, 4, {"F4", "ESC"}, 23, false, 4},
    {"F4 puts the slave in", 105, 1188, false, 4, {"F4"}, 70, true, 4},
    {"F4 takes the slave out", 106, 1189, true, 4, {"F4"}, 70, false, 4},
    {"F4 of the generic slave", 109, 346, false, 4, {"F4"}, 70, true, 4},
    {"no slave key for the interruption", 117, 1188, false, 4, {"F4", "ESC"}, 23, false, 4},
    {"F3 from protected to sensitive", 105, 34, false, 4, {"F3"}, 67, false, 2},
    {"F3 from sensitive to protected", 105, 34, false, 2, {"F3"}, 67, false, 4},
    {"F3 from automatic to protected", 111, 34, false, 1, {"F3"}, 67, false, 4},
    {"HELP after its page", 107, 34, false, 4, {"HELP", "ESC"}, 17, false, 4},
    {"F1 of the insulation", 108, 34, false, 4, {"F1"}, 65, false, 4},
    {"F2 of the insulation", 108, 34, false, 4, {"F2"}, 66, false, 4},
    {"F1 of the capacitance to ground", 110, 34, false, 4, {"F1"}, 65, false, 4},
    {"F2 of the capacitance is not its key", 110, 34, false, 4, {"F2", "ESC"}, 23, false, 4},
    {"F2 of the interruption", 117, 34, false, 4, {"F2"}, 66, false, 4},
    {"F1 of the interruption is not its key", 117, 34, false, 4, {"F1", "ENTER", "ESC"}, 23,
     false, 4},
    {"F1 and F2 are not keys of the resistances", 105, 34, false, 4, {"F1", "F2", "ESC"}, 23,
     false, 4},
    {"START/STOP", 105, 1188, true, 2, {"START"}, 27, true, 2},
    {"POWER leaves", 105, 34, false, 4, {"POWER"}, 23, false, 4},
};

TEST_F(BridgeTest, PreMeasurementKeyRules) {
  for (const MenuCase& c : kMenuCases) {
    SCOPED_TRACE(c.name);
    Record().SetType(c.type);
    ResetMeasRecord();
    SetParameter(kParamSlaveType, c.slaveType);
    SetSlaveInUse(c.slaveInUse);
    Record().SetInputMode(c.inputMode);
    PressKeyList(c.keys);
    int32_t answer = 0;
    ASSERT_TRUE(RunScreen([&] { answer = PreMeasurementMenu(); }));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(SlaveInUse(), c.slaveAfter);
    EXPECT_EQ(Record().InputMode(), c.inputModeAfter);
    if (c.answer == 70) {
      EXPECT_EQ(Record().SlaveCode(), c.slaveAfter ? ActiveSlaveCode() : 0);
    }
    while (KeyAvailable()) GetLogicalKey();
  }
}

TEST_F(BridgeTest, StartSetsTheInputModeParameterAndTheSlaveCode) {
  for (uint16_t mode : {uint16_t{4}, uint16_t{2}}) {
    Record().SetType(105);
    ResetMeasRecord();
    ConfigureSlave(true);
    Record().SetInputMode(mode);
    Record().SetSlaveCode(0);
    PressKeys({"START"});
    ASSERT_TRUE(RunScreen([] { EXPECT_EQ(PreMeasurementMenu(), 27); }));
    EXPECT_EQ(GetParameter(kParamInputMode), mode == 4 ? 812u : 813u);
    EXPECT_EQ(Record().SlaveCode(), 10);
  }
}

TEST_F(BridgeTest, SlaveKeyLabelOnlyForTheQdrTypeAndNotForTheInterruption) {
  struct LabelCase {
    MeasType type;
    uint32_t slaveType;
    bool label;
  };
  for (const LabelCase& c : {LabelCase{105, 1188, true}, LabelCase{105, 1189, false},
                             LabelCase{117, 1188, false}, LabelCase{105, 34, false}}) {
    ClearScreen();
    Record().SetType(c.type);
    ResetMeasRecord();
    SetParameter(kParamSlaveType, c.slaveType);
    PressKeys({"ESC"});
    ASSERT_TRUE(RunScreen([] { PreMeasurementMenu(); }));
    bool shown = false;
    for (const TextEntry& e : trace_.Entries()) {
      if (e.y == 228 && e.text == "QDR45") shown = true;
    }
    EXPECT_EQ(shown, c.label) << c.type << " " << c.slaveType;
  }
}

// --- The results of each screen, through the corrections of the result screen.

// With the slave in use its leads meet the wires of the pair: on the page before the
// measurement the wire runs on, without a gap, into each lead of the slave's picture.
TEST_F(BridgeTest, SlaveLeadsMeetThePairBeforeTheMeasurement) {
  struct Case {
    const char* name;
    int (*screen)(int32_t);
    int32_t slaveX;
    std::vector<int32_t> leadRows;  // the rows of the slave's leads on the page
  };
  const Case kCases[] = {
      {"105", MeasureResistance2Wire, 256, {54, 86}},
      {"106", MeasureResistance2WireGnd, 246, {48, 80, 108}},
      {"107", MeasureResistanceDifference, 246, {48, 79, 108}},
      {"109", MeasureMutualCapacitance, 242, {47, 79}},
      {"110", MeasureCapacitance2WireGnd, 247, {48, 79, 108}},
      {"111", MeasureCapacitiveBalance, 248, {47, 79}},
      {"108", MeasureInsulation, 248, {67, 99}},
      {"Murray", MurrayScreen, 256, {68, 100}},
      {"Kuepfmueller", KupfmullerScreen, 256, {73, 105}},
      {"3-point", ThreePointScreen, 256, {69, 101, 145}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ConfigureSlave(true);
    host_->Schedule(host_->Now() + 300, [&c] {
      for (int32_t row : c.leadRows) {
        std::string wire;
        for (int32_t x = c.slaveX - 6; x < c.slaveX + 2; ++x) {
          wire += GetPixel(x, row) == 0 ? '#' : '.';
        }
        EXPECT_EQ(wire, "########") << "row " << row;
      }
    });
    Run(c.screen, {}, 600);
  }
}

// Two texts on different lines that share pixels: one is printed over the other.
std::string OverlappingTexts(const std::vector<TextEntry>& entries) {
  constexpr int kFontHeights[4] = {9, 10, 11, 16};
  std::string found;
  for (size_t i = 0; i < entries.size(); ++i) {
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const TextEntry& a = entries[i];
      const TextEntry& b = entries[j];
      if (a.y == b.y || a.text.find_first_not_of(' ') == std::string::npos ||
          b.text.find_first_not_of(' ') == std::string::npos) {
        continue;
      }
      const bool acrossX = a.x < b.endX && b.x < a.endX;
      const bool acrossY = a.y < b.y + kFontHeights[b.font & 3] &&
                           b.y < a.y + kFontHeights[a.font & 3];
      if (acrossX && acrossY) found += "\"" + a.text + "\" and \"" + b.text + "\"; ";
    }
  }
  return found;
}

// The page before the insulation measurement: the wiring of the steps stands clear of wire b,
// which runs whole from the instrument box to the far end, and no instruction line runs into
// the status line, with the slave or without it.
TEST_F(BridgeTest, InsulationPageKeepsWireBWholeAndItsLinesApart) {
  for (bool slave : {false, true}) {
    SCOPED_TRACE(slave ? "slave" : "no slave");
    ConfigureSlave(slave);
    host_->Schedule(host_->Now() + 300, [this] {
      int gaps = 0;
      for (int32_t x = 88; x < 248; ++x) gaps += GetPixel(x, 67) != 0;
      EXPECT_EQ(gaps, 0);
      EXPECT_EQ(OverlappingTexts(trace_.Entries()), "");
    });
    Run(MeasureInsulation, {}, 600);
  }
}

// The measuring page is the result page on a cleared display: nothing of the page before,
// which reaches below the result's drawing, stays while the first pair is measured.
TEST_F(BridgeTest, InsulationMeasuringPageLeavesNothingOfThePageBefore) {
  for (bool slave : {false, true}) {
    SCOPED_TRACE(slave ? "slave" : "no slave");
    ConfigureSlave(slave);
    std::string marked = "not looked at";
    const uint64_t start = host_->Now() + 400;
    host_->Schedule(start - 100, [] { MarkPage(); });
    Key(start, "START");
    host_->Schedule(start + 300, [&] { marked = MarkedPixels(); });
    PressKeys({"ESC"}, 120000);
    ASSERT_TRUE(RunScreen([] { MeasureInsulation(0); }));
    EXPECT_EQ(marked, "");
  }
}

TEST_F(BridgeTest, Resistance2WireWithAndWithoutTheSlave) {
  Run(MeasureResistance2Wire, {"START"});
  EXPECT_EQ(Record().Type(), 105);
  EXPECT_NEAR(Record().LoopRes(), 135.7f, 1e-3f);
  EXPECT_NEAR(Record().ResA(), 67.85f, 1e-3f);
  EXPECT_EQ(Record().ResE(), 500.0f);
  ConfigureSlave(true);
  Run(MeasureResistance2Wire, {"START"});
  EXPECT_NEAR(Record().LoopRes(), 135.574f, 1e-3f);
  EXPECT_EQ(SlaveRelaySetting(), 3);
}

TEST_F(BridgeTest, Resistance2WireGndAndDifferenceSplitTheWires) {
  Run(MeasureResistance2WireGnd, {"START"});
  EXPECT_NEAR(Record().ResA(), 683.873f, 2e-3f);
  EXPECT_NEAR(Record().ResB(), 681.827f, 2e-3f);
  EXPECT_NEAR(Record().ResE(), 1315.827f, 2e-3f);
  Run(MeasureResistanceDifference, {"START"});
  EXPECT_NEAR(Record().ResDiff(), 2.0459f, 1e-3f);
  EXPECT_EQ(Record().F32At(0x0DE), Record().ResDiff());
  EXPECT_EQ(Record().UdcBE(), 3.0f);  // the voltage check's demo voltages
  EXPECT_EQ(Record().UacAE(), 0.2f);
}

TEST_F(BridgeTest, MutualCapacitanceLessTheSlave) {
  Run(MeasureMutualCapacitance, {"START"});
  EXPECT_FLOAT_EQ(Record().CapM(), 1.015e-7f);
  EXPECT_EQ(Record().TanDeltaM(), 0.001f);
  ConfigureSlave(true);
  Run(MeasureMutualCapacitance, {"START"});
  EXPECT_FLOAT_EQ(Record().CapM(), 1.010e-7f);
  EXPECT_EQ(SlaveRelaySetting(), 9);
}

TEST_F(BridgeTest, CapacitiveBalance) {
  Run(MeasureCapacitiveBalance, {"START"});
  EXPECT_NEAR(Record().CapDiff(), 5e-9f, 1e-13f);
  EXPECT_NEAR(Record().CapRatio(), 0.98387f, 1e-5f);
  EXPECT_NEAR(Record().CapUnbalance(), 1.626f, 1e-3f);
}

TEST_F(BridgeTest, BalanceRules) {
  struct BalanceCase {
    float a, b, diff, ratio, unbalance;
  };
  const BalanceCase cases[] = {
      {3.05e-7f, 3.1e-7f, 5e-9f, 0.98387f, 1.626f},   // either way round the smaller over the larger
      {1e-7f, 1.0001e-7f, 1e-11f, 0.9999f, 0.0f},     // below 0.1 % is no unbalance
      {1e-12f, 1e-7f, NO_VALUE, NO_VALUE, NO_VALUE},  // not computed below 1e-11 F
  };
  for (const BalanceCase& c : cases) {
    Record().SetType(111);
    ResetMeasRecord();
    Record().SetCapAE(c.a);
    Record().SetCapBE(c.b);
    ComputeCapacitiveBalance();
    if (c.diff >= NO_VALUE) {
      EXPECT_GE(Record().CapRatio(), NO_VALUE);
      EXPECT_GE(Record().CapDiff(), NO_VALUE);
      continue;
    }
    EXPECT_NEAR(Record().CapDiff(), c.diff, c.diff * 1e-3f);
    EXPECT_NEAR(Record().CapRatio(), c.ratio, 1e-4f);
    EXPECT_NEAR(Record().CapUnbalance(), c.unbalance, 1e-3f);
  }
}

TEST_F(BridgeTest, InterruptionMethodByF2AndByTheHelpPage) {
  // Method 1 to start with: 2 / (1.2/1.6 + 1) exceeds 1, so the other wire and 2 / (1.6/1.2 + 1).
  Run(MeasureInterruption, {"START"});
  EXPECT_EQ(Record().SubMode(), 1);
  EXPECT_EQ(Record().WireFlag(), 1);
  EXPECT_NEAR(Record().CapRatio(), 0.857143f, 1e-5f);
  // F2 toggles the method: 1.6/1.2 exceeds 1, so 1.2/1.6.
  Run(MeasureInterruption, {"F2", "START"});
  EXPECT_EQ(Record().SubMode(), 0);
  EXPECT_EQ(Record().WireFlag(), 1);
  EXPECT_FLOAT_EQ(Record().CapRatio(), 0.75f);
  // So does the help page; twice is back to method 1.
  Run(MeasureInterruption, {"HELP", "ESC", "START"});
  EXPECT_EQ(Record().SubMode(), 0);
  Run(MeasureInterruption, {"HELP", "ESC", "F2", "START"});
  EXPECT_EQ(Record().SubMode(), 1);
  // The slave never takes part.
  ConfigureSlave(false);
  Run(MeasureInterruption, {"F4", "START"});
  EXPECT_FALSE(SlaveInUse());
}

TEST_F(BridgeTest, Capacitance2WireGndByMethod) {
  // SubMode 2 (two-pole) to start with; F1 chooses the short-circuit method.
  Run(MeasureCapacitance2WireGnd, {"START"});
  EXPECT_EQ(Record().SubMode(), 2);
  EXPECT_FLOAT_EQ(Record().CapAE(), 1.335e-7f);
  EXPECT_FLOAT_EQ(Record().CapBE(), 1.344e-7f);
  EXPECT_FLOAT_EQ(Record().CapM(), 1.015e-7f);
  EXPECT_FLOAT_EQ(Record().CapM2Pole(), 1.015e-7f);
  Run(MeasureCapacitance2WireGnd, {"F1", "START"});
  EXPECT_EQ(Record().SubMode(), 1);
  EXPECT_FLOAT_EQ(Record().CapAE(), 1.51e-7f);
  EXPECT_FLOAT_EQ(Record().CapBE(), 1.52e-7f);
  EXPECT_EQ(Record().TanDeltaBE(), 0.001f);
}

TEST_F(BridgeTest, CapacitanceStartsInTwoPoleAfterAResult) {
  // F1 chose the short circuit; after the result START/STOP measures again in SubMode 2.
  PressKeys({"F1", "START"});
  PressKeys({"START", "START", "ESC"}, 60000);
  ASSERT_TRUE(RunScreen([] { MeasureCapacitance2WireGnd(0); }));
  EXPECT_EQ(Record().SubMode(), 2);
  EXPECT_FLOAT_EQ(Record().CapAE(), 1.335e-7f);
}

TEST_F(BridgeTest, InsulationResultsAndSettings) {
  Run(MeasureInsulation, {"START"});
  EXPECT_EQ(Record().SubMode(), 1);
  EXPECT_EQ(Record().RisoAB(), 5e8f);
  EXPECT_EQ(Record().RisoAE(), 5e8f);
  EXPECT_EQ(Record().RisoBE(), 5e8f);
  EXPECT_EQ(Record().UdcAB(), 0.5f);
  EXPECT_EQ(Record().I16At(MeasRecord::kInsulationTimeSetting), 100);
  EXPECT_EQ(Record().I16At(MeasRecord::kInsulationTestVoltage), 100);
  EXPECT_EQ(Record().U16At(MeasRecord::kInsulationPolarity), 1);
  EXPECT_EQ(Record().F32At(0x0F0), 0.5f);
  EXPECT_EQ(Record().F32At(0x0FC), 0.0f);
  EXPECT_EQ(Record().F32At(0x114), 6.0f);
  EXPECT_EQ(Record().F32At(0x12C), 7.0f);
  // F1 twice is 100 V again; once is 250 V. F2 reverses the polarity.
  Run(MeasureInsulation, {"F1", "F1", "F2", "START"});
  EXPECT_EQ(Record().I16At(MeasRecord::kInsulationTestVoltage), 100);
  EXPECT_EQ(Record().U16At(MeasRecord::kInsulationPolarity), 0);
  Run(MeasureInsulation, {"F1", "START"});
  EXPECT_EQ(Record().I16At(MeasRecord::kInsulationTestVoltage), 250);
  EXPECT_EQ(Record().U16At(MeasRecord::kInsulationPolarity), 1);
}

TEST(InsulationMode, Composition) {
  struct ModeCase {
    int32_t base, volts, polarity;
    bool first;
    int32_t mode;
  };
  constexpr ModeCase cases[] = {
      {117, 100, 1, false, 117},          {117, 100, 1, true, 117 + 0x200},
      {117, 100, 0, false, 117 + 0x100},  {118, 250, 1, true, 118 + 0x200 + 0x400},
      {121, 500, 0, true, 0xB79},         {120, 250, 0, false, 120 + 0x100 + 0x400},
      {117, 250, 1, false, 1141},
  };
  for (const ModeCase& c : cases) {
    EXPECT_EQ(InsulationMode(c.base, c.volts, c.polarity, c.first), c.mode)
        << c.base << " " << c.volts << " " << c.polarity << " " << c.first;
  }
}

// --- Every step's mode and raw outputs, through a source that tags each value with its mode.

struct RawCase {
  const char* name;
  int (*screen)(int32_t);
  std::vector<const char*> keys;
  std::vector<AcqMode> modes;  // the acquisition modes in order (discharges left out)
  // offset, mode, slot (1..7 the values; 0 the count, where the value is the sample count)
  struct Out {
    int offset;
    AcqMode mode;
    int slot;
  };
  std::vector<Out> outs;
};

const RawCase kRawCases[] = {
    {"105", MeasureResistance2Wire, {"START"}, {62, 63},
     {{0x0D2, 62, 1}, {0x0D6, 62, 2}, {0x0C6, 63, 1}, {0x0CA, 63, 2}}},
    {"106", MeasureResistance2WireGnd, {"START"}, {62, 63, 53, 54, 68, 69},
     {{0x0D2, 62, 1}, {0x0C6, 63, 1}, {0x0EE, 53, 1}, {0x0F2, 53, 2}, {0x0F6, 53, 3},
      {0x0DE, 54, 1}, {0x0E2, 54, 2}, {0x0E6, 54, 3}, {0x10A, 68, 1}, {0x10E, 68, 2},
      {0x0FE, 69, 1}, {0x102, 69, 2}}},
    {"107", MeasureResistanceDifference, {"START"}, {2, 3, 4, 62, 63, 53, 54},
     {{0x0D2, 62, 1}, {0x0C6, 63, 1}, {0x0CA, 63, 2}, {0x0F2, 53, 1}, {0x0F6, 53, 2},
      {0x0FA, 53, 3}, {0x0E2, 54, 1}, {0x0E6, 54, 2}, {0x0EA, 54, 3}}},
    {"109", MeasureMutualCapacitance, {"START"}, {61},
     {{0x0DE, 61, 1}, {0x0E2, 61, 2}, {0x0EE, 61, 4}, {0x0F2, 61, 5}, {0x0EA, 61, 7}}},
    {"111", MeasureCapacitiveBalance, {"START"}, {55},
     {{0x0DE, 55, 1}, {0x0E2, 55, 2}, {0x0E6, 55, 3}, {0x0EE, 55, 4}, {0x0F2, 55, 5},
      {0x0F6, 55, 6}, {0x0EA, 55, 7}}},
    {"117", MeasureInterruption, {"START"}, {55}, {{0x0DE, 55, 1}, {0x0F6, 55, 6}}},
    {"110 two-pole", MeasureCapacitance2WireGnd, {"START"}, {61, 67, 73},
     {{0x0DE, 61, 1}, {0x0F2, 61, 5}, {0x0FE, 67, 1}, {0x102, 67, 2}, {0x106, 67, 4},
      {0x10A, 67, 5}, {0x112, 73, 1}, {0x116, 73, 3}, {0x11A, 73, 4}, {0x11E, 73, 6},
      {0x0EA, 73, 7}}},
    {"110 short circuit", MeasureCapacitance2WireGnd, {"F1", "START"}, {61, 79, 85},
     {{0x0FE, 79, 1}, {0x112, 85, 1}}},
    {"108 100 V", MeasureInsulation, {"START"},
     {2, 3, 4, 117 + 0x200, 117, 118 + 0x200, 118, 119 + 0x200, 119},
     {{0x100, 117 + 0x200, 2}, {0x0F4, 117, 2}, {0x118, 118 + 0x200, 2}, {0x108, 118, 1},
      {0x10C, 118, 2}, {0x130, 119 + 0x200, 3}, {0x120, 119, 1}, {0x124, 119, 3}}},
    {"108 250 V reversed", MeasureInsulation, {"F1", "F2", "START"},
     {2, 3, 4, 117 + 0x700, 117 + 0x500, 118 + 0x700, 118 + 0x500, 119 + 0x700, 119 + 0x500},
     {{0x100, 117 + 0x700, 2}, {0x124, 119 + 0x500, 3}}},
    {"104", CalibrateTestLeads, {"START"}, {62, 63, 53, 54, 68, 69},
     {{0x0E2, 62, 1}, {0x0EA, 62, 2}, {0x0DE, 63, 1}, {0x0E6, 63, 2}, {0x0F2, 53, 1},
      {0x0FA, 53, 2}, {0x102, 53, 3}, {0x0EE, 54, 1}, {0x0F6, 54, 2}, {0x0FE, 54, 3},
      {0x10A, 68, 1}, {0x112, 68, 2}, {0x106, 69, 1}, {0x10E, 69, 2}}},
};

TEST_F(BridgeTest, StepsAndTheirRawOutputs) {
  for (const RawCase& c : kRawCases) {
    SCOPED_TRACE(c.name);
    RecordingSource source;
    SetSampleSource(&source);
    PressKeyList(c.keys);
    PressKeys({"ESC"}, 150000);
    ASSERT_TRUE(RunScreen([&] { c.screen(0); }));
    std::vector<AcqMode> modes;
    for (AcqMode m : source.modes) {
      if (m != kAcqSABE) modes.push_back(m);
    }
    EXPECT_EQ(modes, c.modes);
    for (const RawCase::Out& o : c.outs) {
      EXPECT_EQ(Record().F32At(o.offset), static_cast<float>(o.mode * 10 + o.slot))
          << "offset 0x" << std::hex << o.offset;
    }
  }
}

TEST_F(BridgeTest, StepCountsAndOverloadCountsOfTheRecord) {
  RecordingSource source;
  SetSampleSource(&source);
  Run(MeasureCapacitance2WireGnd, {"START"});
  EXPECT_EQ(Record().U16At(0x0FA), 4);  // type 110 averages 20 / 5 samples
  EXPECT_EQ(Record().U16At(0x0FC), 0);
  Run(MeasureResistanceDifference, {"START"});
  EXPECT_EQ(Record().U16At(0x0CE), 1);
  EXPECT_EQ(Record().U16At(0x0FE), 1);
}

// --- Aborts.

TEST_F(BridgeTest, StartStopDuringAStepMeasuresAgainAndEscLeaves) {
  // START/STOP in the E_AB_LX step: the page again without a result; then ESC on the page.
  RecordingSource source;
  source.pressAt = kAcqE_AB_LX;
  source.press = "START";
  SetSampleSource(&source);
  PressKeys({"START"});
  PressKeys({"ESC"}, 3000);
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(MeasureResistance2WireGnd(0), 0); }));
  EXPECT_EQ(source.modes, (std::vector<AcqMode>{62, 63, 53}));
  EXPECT_EQ(CurrentAcqMode(), kAcqSABE);  // discharged after the abort
  EXPECT_GE(Record().LoopRes(), NO_VALUE);
  EXPECT_FALSE(AcquisitionRunning());
}

TEST_F(BridgeTest, EscDuringAStepLeavesTheScreen) {
  struct EscCase {
    int (*screen)(int32_t);
    AcqMode at;
  };
  for (const EscCase& c : {EscCase{MeasureResistance2Wire, kAcqB_A_HD},
                           EscCase{MeasureMutualCapacitance, kAcqB_A_LA},
                           EscCase{MeasureCapacitance2WireGnd, kAcqE_A_LA},
                           EscCase{MeasureInsulation, kAcqE_A_R},
                           EscCase{CalibrateTestLeads, kAcqE_AB_LD}}) {
    RecordingSource source;
    source.pressAt = c.at;
    source.press = "ESC";
    SetSampleSource(&source);
    PressKeys({"START"});
    // Without the abort the screen would wait on its result page until the time limit.
    ASSERT_TRUE(RunScreen([&] { EXPECT_EQ(c.screen(0), 0); })) << c.at;
    EXPECT_EQ(source.modes.back(), c.at);
    EXPECT_EQ(CurrentAcqMode(), kAcqSABE) << c.at;  // discharged after the abort
    EXPECT_FALSE(AcquisitionRunning());
  }
}

TEST_F(BridgeTest, InsulationAbortByStartStopStartsAFreshCycle) {
  // START/STOP in the a-ground pair: the partial a-b result does not survive to the new page.
  RecordingSource source;
  source.pressAt = kAcqE_A_R + kAcqFirstPhase;
  source.press = "START";
  SetSampleSource(&source);
  PressKeys({"START"});
  PressKeys({"ESC"}, 3000);
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(MeasureInsulation(0), 0); }));
  EXPECT_EQ(source.modes.back(), kAcqE_A_R + kAcqFirstPhase);
  EXPECT_GE(Record().RisoAB(), NO_VALUE);
  EXPECT_EQ(Record().SubMode(), 1);
}

// --- The open-loop instruction.

TEST_F(BridgeTest, OpenLoopInstructionBlinksThenAnswersItsKeys) {
  struct OpenCase {
    MeasType type;
    bool slave;
    const char* key;
    int32_t answer;
    const char* text;  // shown when the key is read
  };
  const OpenCase cases[] = {
      {105, false, "ENTER", kKeyEnter, "JOIN THE FAR ENDINGS OF WIRES"},
      {106, false, "START", kKeyStartStop, "JOIN THE FAR ENDINGS OF WIRES"},
      {105, true, "ESC", kKeyEsc, "TO THE LOOP CLOSING DEVICE"},
      {106, false, "POWER", kKeyEsc, "JOIN THE FAR ENDINGS OF WIRES"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.key);
    ClearScreen();
    Record().SetType(c.type);
    ResetMeasRecord();
    ConfigureSlave(c.slave);
    // Eight phases of 400 ms: the key comes after them; other keys are ignored meanwhile.
    PressKeyList({"F1", c.key}, 3300);
    bool shown = false;
    int32_t answer = 0;
    ASSERT_TRUE(RunScreen([&] {
      const uint64_t start = host_->Now();
      answer = OpenLoopInstruction(1);
      shown = trace_.Contains(c.text);
      if (!c.slave) {
        EXPECT_GE(host_->Now() - start, 3200u);
      }
    }));
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(shown);
  }
}

// The ink of the far-end switch drawn at (x, y) with its leads on rows y + 1 and y + 33: each
// lead from six pixels of the layout's wire before the switch up to its upright at x + 8, then
// the upright between the leads.
std::string SwitchInk(int32_t x, int32_t y) {
  std::string ink;
  for (int32_t row : {y + 1, y + 33}) {
    for (int32_t px = x - 6; px <= x + 8; ++px) ink += GetPixel(px, row) == 0 ? '#' : '.';
    ink += ' ';
  }
  for (int32_t row = y + 1; row <= y + 33; ++row) ink += GetPixel(x + 8, row) == 0 ? '#' : '.';
  return ink;
}

const std::string kLeadsIn = "############### ############### ";
const std::string kUprightClosed(33, '#');

// The open-loop instruction blinks its switch on the far end of the layout on the page: open and
// closed, each lead runs on from a wire of the layout; closed, the upright joins them.
TEST_F(BridgeTest, OpenLoopSwitchMeetsTheWiresOfTheLayout) {
  struct Case {
    MeasType type;
    int32_t layoutX, layoutY;  // the layout as the screen draws it before measuring
    int32_t switchX, switchY;
  };
  const Case cases[] = {
      {105, 40, 45, 259, 53},
      {106, 88, 45, 252, 47},
      {112, 0, 0, 256, 67},  // the instruction draws the Murray layout itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ClearScreen();
    Record().SetType(c.type);
    ResetMeasRecord();
    ConfigureSlave(false);
    if (c.layoutX != 0) DrawMeasLayout(c.type, c.layoutX, c.layoutY, 0, 1, 0);
    std::string open, closed;
    const uint64_t start = host_->Now();
    host_->Schedule(start + 200, [&] { open = SwitchInk(c.switchX, c.switchY); });
    host_->Schedule(start + 600, [&] { closed = SwitchInk(c.switchX, c.switchY); });
    PressKeyList({"ENTER"}, 3300);
    ASSERT_TRUE(RunScreen([] { OpenLoopInstruction(1); }));
    EXPECT_EQ(open.substr(0, kLeadsIn.size()), kLeadsIn);
    EXPECT_NE(open.substr(kLeadsIn.size()), kUprightClosed) << "the open switch is broken";
    EXPECT_EQ(closed, kLeadsIn + kUprightClosed);
  }
}

// The joined interruption layout draws the closed switch over the wire ends, which leave
// nothing of themselves around it.
TEST_F(BridgeTest, JoinedInterruptionSwitchCoversTheWireEnds) {
  ClearScreen();
  Record().SetType(117);
  ResetMeasRecord();
  Record().SetSubMode(1);
  DrawMeasLayout(117, 96, 45, 0, 1, 1);
  EXPECT_EQ(SwitchInk(259, 46), kLeadsIn + kUprightClosed);
  std::string around;
  for (int32_t row : {45, 81}) {
    for (int32_t x = 253; x < 275; ++x) around += GetPixel(x, row) == 0 ? '#' : '.';
  }
  EXPECT_EQ(around, std::string(44, '.'));
}

// --- Test-lead calibration.

TEST_F(BridgeTest, TestLeadCalibrationStoresTheLeads) {
  const LeadResistances before = TestLeadResistances();
  EXPECT_FLOAT_EQ(before.a, 0.15f);
  // ESC on the page leaves without measuring.
  Run(CalibrateTestLeads, {});
  EXPECT_FLOAT_EQ(TestLeadResistances().b, 0.15f);
  Run(CalibrateTestLeads, {"START"});
  const LeadResistances after = TestLeadResistances();
  EXPECT_FLOAT_EQ(after.a, 0.1f);
  EXPECT_FLOAT_EQ(after.b, 0.2f);
  EXPECT_FLOAT_EQ(after.e, 0.3f);
  EXPECT_EQ(Record().Type(), 104);
  // The new leads then enter the 2-wire correction: 136 - (0.1 + 0.2).
  Run(MeasureResistance2Wire, {"START"});
  EXPECT_NEAR(Record().LoopRes(), 135.7f, 1e-3f);
  EXPECT_NEAR(Record().ResA(), 67.85f, 1e-3f);
}

}  // namespace

namespace {

// The calibration block in a dump of the non-volatile words: word 256 on, little-endian.
float DumpedFloat(const std::string& dump, int byteInBlock) {
  const size_t at = 2 * 256 + static_cast<size_t>(byteInBlock);
  uint8_t b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(dump[at + static_cast<size_t>(i)]);
  return std::bit_cast<float>(static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24));
}

TEST(TestLeadCalibration, LeadsInTheNonVolatileWordsAfterAPowerCycle) {
  const std::string path = testing::TempDir() + "bridge_leads.nv";
  const std::string script =
      "key POWER\nwait 1500\nkey F4 ENTER START\nwait 60000\nexpect 300.0mΩ\nkey ESC\n"
      "key POWER\nwait 3000\nkey POWER\nwait 1500\nnvdump " + path + "\n";
  std::string errors;
  ASSERT_EQ(RunScript(script, &errors), kRunDone) << errors;
  std::ifstream file(path, std::ios::binary);
  const std::string dump((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(dump.size(), 2u * 262144u);
  EXPECT_EQ(static_cast<uint8_t>(dump[512]) | static_cast<uint8_t>(dump[513]) << 8, 21930);
  EXPECT_EQ(DumpedFloat(dump, 24), 0.1f);
  EXPECT_EQ(DumpedFloat(dump, 28), 0.2f);
  EXPECT_EQ(DumpedFloat(dump, 32), 0.3f);
  EXPECT_EQ(DumpedFloat(dump, 40), 0.063f);  // the slave leads keep their defaults
  std::remove(path.c_str());
}

}  // namespace
