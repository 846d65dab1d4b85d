// measurement_cycle.cpp: the cycle that every measurement screen runs from its description.
// Leans on the pre-measurement menu, the acquisition and the result screen.
#include "meas/measurement_cycle.h"

#include "kernel/key_input.h"
#include "meas/acquisition.h"
#include "meas/pre_measurement_menu.h"
#include "meas/result_screen.h"

namespace {

void FreshRecord(const MeasurementCycle& cycle) {
  ResetMeasRecord();
  if (cycle.afterReset != nullptr) cycle.afterReset();
}

// The page before the measurement until START/STOP (true) or leaving (false).
bool WaitForStart(const MeasurementCycle& cycle) {
  if (cycle.waitForStart != nullptr) return cycle.waitForStart();
  for (;;) {
    if (cycle.reset == RecordReset::kEveryPage) FreshRecord(cycle);
    cycle.drawPage();
    const int32_t key = PreMeasurementMenu();
    if (key == kPreMeasStart) return true;
    if (key == kPreMeasLeave) return false;
    if (cycle.onKey != nullptr) cycle.onKey(key);
  }
}

}  // namespace

StepOutcome AbortOutcome(int32_t status) {
  return status == -kKeyStartStop ? StepOutcome::kRestart : StepOutcome::kLeave;
}

int RunMeasurementCycle(const MeasurementCycle& cycle) {
  CurrentMeasRecord().SetType(cycle.type);
  if (cycle.enter != nullptr) cycle.enter();
  if (cycle.reset == RecordReset::kOnce) FreshRecord(cycle);
  for (;;) {
    if (cycle.reset == RecordReset::kEveryMeasurement) FreshRecord(cycle);
    if (!WaitForStart(cycle)) break;
    if (cycle.beforeSteps != nullptr) cycle.beforeSteps();
    const StepOutcome outcome = cycle.steps();
    SetCountdown(0, 0, 0, 0);
    if (outcome == StepOutcome::kLeave) break;
    if (outcome == StepOutcome::kRestart) continue;
    if (ShowResult(kResultNew) != kKeyStartStop) break;
  }
  SetCountdown(0, 0, 0, 0);
  StopAcquisition();
  return 0;
}
