// fault_steps.cpp: the abort, loop-check and open-loop rules of the fault-location screens.
// Leans on the pre-measurement menu, layout_text and the measurement record.
#include "fault/fault_steps.h"

#include "gfx/text_ids.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/demo_readings.h"
#include "meas/layout_text.h"
#include "meas/meas_record.h"
#include "meas/pre_measurement_menu.h"

namespace {
constexpr ParamId kParamSlaveType = 809;
constexpr uint32_t kSlaveTypeNone = 34;
}  // namespace

bool FaultSlaveConfigured() {
  return GetParameter(kParamSlaveType) != kSlaveTypeNone;
}

int32_t FaultSlaveSeconds() {
  return SlaveInUse() ? 1 : 0;
}

// Judges the loop resistance already in the record, so the caller has to store it first. Exactly
// 11000 still counts as closed. A key other than ESC or START/STOP calls the instruction again.
StepOutcome HoldOpenLoop() {
  if (CurrentMeasRecord().LoopRes() <= kFaultLoopOpenAbove) return StepOutcome::kResult;
  for (;;) {
    const int32_t key = OpenLoopInstruction(1);
    if (key == kKeyEsc) return StepOutcome::kRestart;
    if (key == kKeyStartStop) {
      ClearLayoutLine(214);
      return StepOutcome::kRepeat;
    }
  }
}

// Makes another pass only while HoldOpenLoop answers kRepeat; a closed loop, a restart or a failed
// step ends it.
StepOutcome FaultLoopCheck(int32_t countdownSeconds, const int32_t* clearLines, int lineCount,
                           int32_t loopSkip) {
  int32_t s;
  for (;;) {
    for (int i = 0; i < lineCount; ++i) ClearLayoutLine(clearLines[i]);
    SetCountdown(txt::kTimeLeft777, countdownSeconds + FaultSlaveSeconds(), kFaultCountdownX,
                 kFaultCountdownY);
    SetOverloadSeen(0);
    DischargeLine(kFaultDischarge);
    if ((s = VoltageCheck(1)) < 0) return AbortOutcome(s);
    // Reset once more, so that an overload noted during the voltage check is not carried into the
    // loop steps.
    SetOverloadSeen(0);
    if ((s = MeasureIntoRecord(kAcqB_A_HX, 80, 20, kFaultRawLoopHX)) < 0) return AbortOutcome(s);
    if ((s = MeasureIntoRecord(kAcqB_A_HD, 80, loopSkip, kFaultRawLoopHD)) < 0)
      return AbortOutcome(s);
    // Has to be stored before HoldOpenLoop, which reads it from the record; otherwise an older
    // value would decide the outcome.
    CurrentMeasRecord().SetLoopRes(ReadingOf(DemoStep::kLoop, Quantity::kLoopRes));
    DischargeLine(kFaultDischarge);
    const StepOutcome loop = HoldOpenLoop();
    if (loop != StepOutcome::kRepeat) return loop;
  }
}
