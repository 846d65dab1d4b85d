// The demo readings as the one replaceable place of what the instrument measured: a test's
// own readings reach the record and the result page of each kind of measurement, and the
// table is back after uninstalling.
#include "meas/demo_readings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fault/murray_screen.h"
#include "kernel/param_memory.h"
#include "meas/bridge_measurements.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/temperature_measurement.h"
#include "sequences/quick_test.h"
#include "support/headless_fixture.h"

namespace {

constexpr ParamId kParamSlaveType = 809;

// The table's readings, but one quantity of one step answered with a value of its own.
struct OneReadingChanged final : DemoReadings {
  DemoStep step;
  Quantity quantity;
  float value;
  OneReadingChanged(DemoStep s, Quantity q, float v) : step(s), quantity(q), value(v) {}
  float Read(MeasType type, DemoStep s, Quantity q) override {
    if (s == step && q == quantity) return value;
    return TableDemoReadings().Read(type, s, q);
  }
};

class DemoReadingsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadCalibrationData();
    SetParameter(kParamSlaveType, 34);
    SetParameter(240, 0);  // SAVE WARNING off: ESC leaves a result at once
    SetSlaveInUse(false);
  }
  void TearDown() override {
    SetDemoReadings(nullptr);
    HeadlessTest::TearDown();
  }
  // Runs the screen with START/STOP; what the result page shows 90 s later, before ESC
  // leaves it and the screen.
  std::string ResultPageText(int (*screen)(int32_t)) {
    PressKeys({"START"}, 200);
    std::string page;
    Probe(host_->Now() + 90000, [&] { page = trace_.Format(); });
    PressKeys({"ESC"}, 91000);
    EXPECT_TRUE(RunScreen([&] { screen(0); }));
    return page;
  }
};

TEST_F(DemoReadingsTest, InstalledReadingsReachTheResultPage) {
  struct Case {
    const char* name;
    int (*screen)(int32_t);
    DemoStep step;
    Quantity quantity;
    float value;
    MeasType type;
    float (*field)(const MeasRecord&);
    float recorded;     // the field after the result screen's corrections (the leads')
    const char* shown;  // on the result page
  };
  const Case kCases[] = {
      {"loop of RESISTANCE 2 WIRE", MeasureResistance2Wire, DemoStep::kLoop, Quantity::kLoopRes,
       412.0f, kMeasResistance2Wire, [](const MeasRecord& r) { return r.LoopRes(); }, 411.7f,
       "411.7"},
      {"a-b of INSULATION", MeasureInsulation, DemoStep::kInsulationAB, Quantity::kRisoAB, 2.5e8f,
       kMeasInsulation, [](const MeasRecord& r) { return r.RisoAB(); }, 2.5e8f, "250M"},
      {"pair of MUTUAL CAPACITANCE", MeasureMutualCapacitance, DemoStep::kPair, Quantity::kCapM,
       4.2e-8f, kMeasMutualCapacitance, [](const MeasRecord& r) { return r.CapM(); }, 4.2e-8f,
       "42.00"},
      {"bridge ratio of MURRAY", MurrayScreen, DemoStep::kFault, Quantity::kLxRatio, 0.25f,
       kMeasMurray, [](const MeasRecord& r) { return r.LxRatio(); }, 0.249212f, "0.2492"},
      {"balance of the QUICK TEST", QuickTest, DemoStep::kBalance, Quantity::kCapUnbalance, 7.5f,
       kMeasQuickTest, [](const MeasRecord& r) { return r.CapUnbalance(); }, 7.5f, "7.5"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ClearScreen();
    const std::string before = ResultPageText(c.screen);
    EXPECT_EQ(before.find(c.shown), std::string::npos) << "the table's page shows it already";
    OneReadingChanged readings(c.step, c.quantity, c.value);
    SetDemoReadings(&readings);
    ClearScreen();
    const std::string page = ResultPageText(c.screen);
    SetDemoReadings(nullptr);
    EXPECT_EQ(CurrentMeasRecord().Type(), c.type);
    EXPECT_NEAR(c.field(CurrentMeasRecord()), c.recorded, c.recorded * 1e-5f);
    EXPECT_NE(page.find(c.shown), std::string::npos) << page;
  }
}

TEST_F(DemoReadingsTest, UninstallingPutsTheTableBack) {
  OneReadingChanged readings(DemoStep::kLoop, Quantity::kLoopRes, 1.0f);
  SetDemoReadings(&readings);
  EXPECT_EQ(&CurrentDemoReadings(), &readings);
  SetDemoReadings(nullptr);
  EXPECT_EQ(&CurrentDemoReadings(), &TableDemoReadings());
  EXPECT_EQ(CurrentDemoReadings().Read(kMeasResistance2Wire, DemoStep::kLoop, Quantity::kLoopRes),
            136.0f);
}

// A row for every type, the voltages and the probe, answers each type; a reading that no
// row has is no value rather than another row's.
TEST_F(DemoReadingsTest, TableRowsForEveryTypeAndMissingReadings) {
  DemoReadings& t = TableDemoReadings();
  EXPECT_EQ(t.Read(kMeasMurray, DemoStep::kVoltages, Quantity::kUdcAE), 2.0f);
  EXPECT_EQ(t.Read(kMeasInsulation, DemoStep::kVoltages, Quantity::kUdcAE), 2.0f);
  EXPECT_EQ(t.Read(kAnyMeasurement, DemoStep::kProbe, Quantity::kTemperature), 6.0f);
  EXPECT_EQ(t.Read(kMeasMurray, DemoStep::kFault, Quantity::kFaultResBE), NO_VALUE);
  EXPECT_EQ(t.Read(kMeasResistance2Wire, DemoStep::kFault, Quantity::kLxRatio), NO_VALUE);
  EXPECT_EQ(t.Read(kMeasKuepfmueller, DemoStep::kFault, Quantity::kFaultResBE), 150000.0f);
}

// Each reading is in the table once: a second row for the same key would never be read.
TEST_F(DemoReadingsTest, EveryKeyOfTheTableOnce) {
  for (int32_t i = 0; i < kDemoReadingRows; ++i) {
    for (int32_t j = i + 1; j < kDemoReadingRows; ++j) {
      const DemoReadingRow& a = kDemoReadingTable[i];
      const DemoReadingRow& b = kDemoReadingTable[j];
      const bool typesMeet =
          a.type == b.type || a.type == kAnyMeasurement || b.type == kAnyMeasurement;
      EXPECT_FALSE(typesMeet && a.step == b.step && a.quantity == b.quantity)
          << "rows " << i << " and " << j;
    }
  }
}

TEST_F(DemoReadingsTest, TheProbeReadsTheInstalledTemperature) {
  EXPECT_EQ(ReadProbeTemperature(), 6.0f);
  OneReadingChanged readings(DemoStep::kProbe, Quantity::kTemperature, 12.5f);
  SetDemoReadings(&readings);
  EXPECT_EQ(ReadProbeTemperature(), 12.5f);
}

}  // namespace
