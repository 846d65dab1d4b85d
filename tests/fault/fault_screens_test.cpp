// The Murray, 3-point and Küpfmüller screens on virtual time: their steps and raw outputs, the
// demonstration results through the evaluation, the aborts, and the stored-setup marks.
// Leans on the headless fixture and a recording sample source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fault/fault_result_pages.h"
#include "fault/kupfmuller_screen.h"
#include "fault/murray_screen.h"
#include "fault/three_point_screen.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/sample_source.h"
#include "support/headless_fixture.h"
#include "support/recording_sample_source.h"

namespace {

constexpr ParamId kParamSlaveType = 809;

class FaultScreensTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadCalibrationData();
    SetParameter(kParamSlaveType, 34);
    SetParameter(240, 0);  // SAVE WARNING off: ESC leaves a result at once
    SetSlaveInUse(false);
  }
  void TearDown() override {
    SetSampleSource(nullptr);
    HeadlessTest::TearDown();
  }
  void ConfigureSlave() {
    SetParameter(kParamSlaveType, 1188);
    SetSlaveInUse(true);
  }
  // The keys, then long after the measurement ESC leaves the result page.
  void Run(int (*screen)(int32_t), std::initializer_list<const char*> keys,
           uint64_t gapMs = 200) {
    PressKeys(keys, gapMs);
    PressKeys({"ESC"}, 200000);
    ASSERT_TRUE(RunScreen([&] { EXPECT_EQ(screen(0), 0); }));
  }
  MeasRecord& r = CurrentMeasRecord();
};

// The Küpfmüller screen waits for START/STOP after its first phase unless the slave joins the
// far ends: the second START comes long after the first.
struct ResultCase {
  const char* name;
  int (*screen)(int32_t);
  bool slave;
  MeasType type;
  float lx, loop, resX, resA, resB, faultAE, faultBE;
  int32_t relays;
};

const ResultCase kResults[] = {
    {"Murray", MurrayScreen, false, 112, 0.15911f, 265.7f, 21.138f, 132.85f, 132.85f, 100000.0f,
     NO_VALUE, 0},
    {"Murray with the slave", MurrayScreen, true, 112, 0.15919f, 265.574f, 21.138f, 132.787f,
     132.787f, 100000.0f, NO_VALUE, 3},
    {"3-point", ThreePointScreen, false, 120, 0.3937f, 469.8f, 75.03f, 190.6f, 279.1f, 10000.0f,
     NO_VALUE, 0},
    {"3-point with the slave", ThreePointScreen, true, 120, 0.3937f, 469.8f, 75.03f, 190.6f,
     279.1f, 10000.0f, NO_VALUE, 12},
    // The fault resistances keep the screen's Rx = 266 x 0.5 x 0.16 = 21.28 ohm.
    {"Kuepfmueller", KupfmullerScreen, false, 113, 0.15911f, 265.7f, 21.138f, 132.85f, 132.85f,
     99978.72f, 149978.72f, 0},
    {"Kuepfmueller with the slave", KupfmullerScreen, true, 113, 0.15919f, 265.574f, 21.138f,
     132.787f, 132.787f, 99978.72f, 149978.72f, 3},
};

TEST_F(FaultScreensTest, DemonstrationResultsThroughTheEvaluation) {
  for (const ResultCase& c : kResults) {
    SCOPED_TRACE(c.name);
    SetSlaveRelays(0);
    SetParameter(kParamSlaveType, 34);
    SetSlaveInUse(false);
    if (c.slave) ConfigureSlave();
    PressKeys({"START"});
    if (c.type == kMeasKuepfmueller && !c.slave) PressKeys({"START"}, 100000);
    Run(c.screen, {});
    EXPECT_EQ(r.Type(), c.type);
    EXPECT_NEAR(r.LxRatio(), c.lx, 5e-5f);
    EXPECT_NEAR(r.LoopRes(), c.loop, 2e-3f);
    EXPECT_NEAR(r.ResX(), c.resX, 2e-3f);
    EXPECT_NEAR(r.ResA(), c.resA, 2e-3f);
    EXPECT_NEAR(r.ResB(), c.resB, 2e-3f);
    EXPECT_NEAR(r.FaultResAE(), c.faultAE, 0.05f);
    if (c.faultBE >= NO_VALUE) {
      EXPECT_GE(r.FaultResBE(), NO_VALUE);
    } else {
      EXPECT_NEAR(r.FaultResBE(), c.faultBE, 0.05f);
    }
    EXPECT_EQ(r.WireFlag(), 0);
    EXPECT_EQ(r.SlaveCode(), c.slave ? 10 : 0);
    EXPECT_EQ(SlaveRelaySetting(), c.relays);
    EXPECT_FALSE(AcquisitionRunning());
  }
}

struct StepCase {
  const char* name;
  int (*screen)(int32_t);
  std::vector<AcqMode> modes;
  std::vector<std::pair<int, float>> raw;  // record offset, value the step left there
};

const StepCase kSteps[] = {
    {"Murray", MurrayScreen, {2, 3, 4, 62, 63, 53, 54},
     {{0x0EE, 621}, {0x0F2, 622}, {0x0E2, 631}, {0x0E6, 632}, {0x10A, 531}, {0x112, 533},
      {0x0FA, 541}, {0x102, 543}}},
    {"3-point", ThreePointScreen, {2, 3, 4, 62, 63, 53, 54, 97, 98},
     {{0x0EE, 621}, {0x0E2, 631}, {0x10A, 531}, {0x0FA, 541}, {0x12E, 971}, {0x136, 973},
      {0x11A, 981}, {0x122, 983}}},
    {"Kuepfmueller", KupfmullerScreen, {2, 3, 4, 59, 60, 53, 54, 62, 63, 53, 54},
     {{0x0EA, 591}, {0x0EE, 592}, {0x0DE, 601}, {0x0F6, 20000}, {0x10A, 531}, {0x0FA, 541},
      {0x12A, 621}, {0x11E, 631}, {0x146, 531}, {0x14E, 533}, {0x136, 541}}},
};

TEST_F(FaultScreensTest, StepsInOrderWithTheirRawOutputs) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(c.name);
    RecordingSource source;
    SetSampleSource(&source);
    PressKeys({"START"});
    if (c.screen == KupfmullerScreen) PressKeys({"START"}, 100000);  // the far ends joined
    Run(c.screen, {});
    EXPECT_EQ(source.modes, c.modes);
    for (const auto& [offset, value] : c.raw) {
      EXPECT_EQ(r.F32At(offset), value) << "offset " << offset;
    }
  }
}

// ESC during a step leaves without a result; START/STOP restarts the cycle from a fresh page.
TEST_F(FaultScreensTest, AbortsDuringTheSteps) {
  int (*const screens[])(int32_t) = {MurrayScreen, ThreePointScreen, KupfmullerScreen};
  for (auto screen : screens) {
    RecordingSource source;
    source.pressAt = kAcqE_AB_LD;
    source.press = "ESC";
    SetSampleSource(&source);
    PressKeys({"START"});
    ASSERT_TRUE(RunScreen([&] { EXPECT_EQ(screen(0), 0); }));
    EXPECT_EQ(source.modes.back(), kAcqE_AB_LD);
    EXPECT_FALSE(AcquisitionRunning());

    RecordingSource again;
    again.pressAt = kAcqB_A_HD;
    again.press = "START";
    SetSampleSource(&again);
    PressKeys({"START"});
    if (screen == KupfmullerScreen) {
      // The join, the second measurement, its join.
      PressKeys({"START", "START", "START"}, 50000);
    } else {
      PressKeys({"START"}, 100000);
    }
    PressKeys({"ESC"}, 200000);
    ASSERT_TRUE(RunScreen([&] { EXPECT_EQ(screen(0), 0); }));
    // Aborted at B_A_HD, then a whole measurement after the second START/STOP.
    const auto hd = std::find(again.modes.begin(), again.modes.end(), kAcqB_A_HD);
    ASSERT_NE(hd, again.modes.end());
    EXPECT_EQ(*(hd + 1), kAcqVAB) << "the cycle starts again with the voltage check";
  }
}

TEST_F(FaultScreensTest, PowerUnwindsEveryWait) {
  int (*const screens[])(int32_t) = {MurrayScreen, ThreePointScreen, KupfmullerScreen};
  for (auto screen : screens) {
    PressKeys({"POWER"});
    ASSERT_TRUE(RunScreen([&] { EXPECT_EQ(screen(0), 0); }));
  }
  // The Küpfmüller join page.
  PressKeys({"START"});
  PressKeys({"POWER"}, 100000);
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(KupfmullerScreen(0), 0); }));
  EXPECT_GE(r.LoopRes(), NO_VALUE) << "left before the second phase";
}

// On the Küpfmüller join page the closed switch at (256, 72) stands on the far end of the
// picture: each lead runs on from the picture's wire into the upright, which joins them.
TEST_F(FaultScreensTest, KupfmullerJoinPageSwitchMeetsTheWires) {
  std::string ink;
  PressKeys({"START"});
  host_->Schedule(host_->Now() + 90000, [&] {
    for (int32_t row : {73, 105}) {
      for (int32_t x = 250; x <= 264; ++x) ink += GetPixel(x, row) == 0 ? '#' : '.';
      ink += ' ';
    }
    for (int32_t row = 73; row <= 105; ++row) ink += GetPixel(264, row) == 0 ? '#' : '.';
  });
  PressKeys({"POWER"}, 100000);
  ASSERT_TRUE(RunScreen([] { EXPECT_EQ(KupfmullerScreen(0), 0); }));
  EXPECT_EQ(ink, "############### ############### " + std::string(33, '#'));
}

// On each result page the slave's leads run on, without a gap, from the wires of the page's
// picture, with the fault's source voltages or without them and whichever wire is faulty.
TEST_F(FaultScreensTest, SlaveLeadsMeetTheWiresOfTheResultPages) {
  struct Case {
    const char* name;
    MeasType type;
    bool sources;
    uint16_t wireFlag;
    int32_t slaveX;
    std::vector<int32_t> leadRows;
  };
  const Case kCases[] = {
      {"Murray", kMeasMurray, false, 0, 260, {43, 75}},
      {"Murray, b faulty", kMeasMurray, false, 1, 260, {43, 75}},
      {"Murray with sources", kMeasMurray, true, 0, 255, {43, 75}},
      {"Murray with sources, b faulty", kMeasMurray, true, 1, 255, {43, 75}},
      {"Kuepfmueller", kMeasKuepfmueller, false, 0, 258, {43, 75}},
      {"Kuepfmueller with sources", kMeasKuepfmueller, true, 0, 258, {43, 75}},
      {"3-point", kMeasThreePoint, false, 0, 272, {31, 50, 98}},
      {"3-point, b faulty", kMeasThreePoint, false, 1, 272, {31, 50, 98}},
      {"3-point with sources", kMeasThreePoint, true, 0, 272, {31, 50, 98}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    r.SetType(c.type);
    ResetMeasRecord();
    r.SetSlaveCode(10);
    r.SetWireFlag(c.wireFlag);
    r.SetFaultEmfA(c.sources ? 2.5f : NO_VALUE);
    r.SetFaultEmfB(c.sources ? 1.5f : NO_VALUE);
    ClearScreen();
    DrawFaultLocationPage(0);
    for (int32_t row : c.leadRows) {
      std::string wire;
      for (int32_t x = c.slaveX - 6; x < c.slaveX + 2; ++x)
        wire += GetPixel(x, row) == 0 ? '#' : '.';
      EXPECT_EQ(wire, "########") << "row " << row;
    }
  }
}

// The diagrams draw a fault's source, and print its voltage's name, only when the voltage was
// measured: the demonstration results have none.
TEST_F(FaultScreensTest, SourceSymbolsOnlyWithMeasuredSourceVoltages) {
  struct Case {
    const char* name;
    MeasType type;
    uint16_t wireFlag;
    float emfA, emfB;
    std::string labels;  // the source labels of the diagram
  };
  const Case kCases[] = {
      {"Murray", kMeasMurray, 0, NO_VALUE, NO_VALUE, ""},
      {"Murray, a measured", kMeasMurray, 0, 2.5f, NO_VALUE, "Va-E "},
      {"Murray, b faulty, only a measured", kMeasMurray, 1, 2.5f, NO_VALUE, ""},
      {"Murray, b faulty", kMeasMurray, 1, 2.5f, 1.5f, "Vb-E "},
      {"Kuepfmueller", kMeasKuepfmueller, 0, NO_VALUE, NO_VALUE, ""},
      {"Kuepfmueller, both measured", kMeasKuepfmueller, 0, 2.5f, 1.5f, "Va-E Vb-E "},
      {"3-point", kMeasThreePoint, 0, NO_VALUE, NO_VALUE, ""},
      {"3-point, a measured", kMeasThreePoint, 0, 2.5f, NO_VALUE, "Va-E "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    r.SetType(c.type);
    ResetMeasRecord();
    r.SetWireFlag(c.wireFlag);
    r.SetFaultEmfA(c.emfA);
    r.SetFaultEmfB(c.emfB);
    ClearScreen();
    DrawFaultLocationPage(0);
    std::string labels;
    for (const TextEntry& e : trace_.Entries()) {
      if (e.y < 100 && (e.text == "Va-E" || e.text == "Vb-E")) labels += e.text + " ";
    }
    EXPECT_EQ(labels, c.labels);
  }
}

struct SetupCase {
  const char* name;
  MeasType type;
  float length;
  uint16_t snapshotKind;
  std::vector<ParamId> readOnly;
};

const SetupCase kSetups[] = {
    {"Murray without a length", 112, NO_VALUE, 0, {811, 1188, 127, 148, 160, 151, 153}},
    {"3-point with a length", 120, 700.0f, 0, {811, 1188, 155}},
    {"Kuepfmueller on a loaded cable", 113, NO_VALUE, 2, {811, 1188, 153}},
    {"Repeated Kuepfmueller", 114, NO_VALUE, 0, {811, 127, 148, 160, 151, 153}},
    {"Mutual capacitance", 109, NO_VALUE, 0, {811, 1188, 127, 148, 160, 156}},
    {"Interruption", 117, NO_VALUE, 0, {811, 814, 127, 148, 160, 157}},
    {"Voltage", 11, NO_VALUE, 0, {}},
};

TEST_F(FaultScreensTest, StoredSetupShowsWhatTheResultUsed) {
  const ParamId all[] = {811, 1188, 814, 820, 824, 827, 1192, 127, 148, 151, 156, 157, 160,
                         155, 153};
  for (const SetupCase& c : kSetups) {
    SCOPED_TRACE(c.name);
    LoadParameters(false);
    r.SetType(c.type);
    ResetMeasRecord();
    r.SetLength(c.length);
    r.SetSlaveCode(10);
    CableSnapshot& snapshot = CurrentCableSnapshot();
    snapshot.SetVersion(2);
    snapshot.SetKind(c.snapshotKind);
    MarkResultSetup();
    for (ParamId id : all) {
      const bool shown =
          std::find(c.readOnly.begin(), c.readOnly.end(), id) != c.readOnly.end();
      EXPECT_EQ(GetParameterLevel(id), shown ? AccessLevel::ReadOnly : AccessLevel::Hidden)
          << "parameter " << id;
    }
  }
  EXPECT_EQ(GetParameter(814), 818u) << "the interruption's method";
  LoadParameters(false);
  EXPECT_EQ(GetParameterLevel(151), AccessLevel::Editable) << "re-validation restores";
}

}  // namespace
