// demo_readings.cpp: the table's readings and the one installed source of readings.
// Leans on the demo table and the measurement record.
#include "meas/demo_readings.h"

#include "meas/meas_state.h"

namespace {

struct TableReadings final : DemoReadings {
  float Read(MeasType type, DemoStep step, Quantity quantity) override {
    for (int32_t i = 0; i < kDemoReadingRows; ++i) {
      const DemoReadingRow& row = kDemoReadingTable[i];
      if ((row.type == type || row.type == kAnyMeasurement) && row.step == step &&
          row.quantity == quantity) {
        return row.value;
      }
    }
    return NO_VALUE;
  }
};

TableReadings g_tableReadings;

DemoReadings& Installed() {
  DemoReadings* readings = gMeasFloor.acquisition.readings;
  return readings != nullptr ? *readings : g_tableReadings;
}

}  // namespace

DemoReadings& TableDemoReadings() {
  return g_tableReadings;
}

void SetDemoReadings(DemoReadings* readings) {
  gMeasFloor.acquisition.readings = readings;
}

DemoReadings& CurrentDemoReadings() {
  return Installed();
}

float ReadingOf(DemoStep step, Quantity quantity) {
  return Installed().Read(CurrentMeasRecord().Type(), step, quantity);
}
