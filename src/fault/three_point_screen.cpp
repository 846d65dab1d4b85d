// three_point_screen.cpp: the 3-point measurement: loop check, fault and auxiliary-wire steps,
// the readings. Leans on acquisition, the demo readings, the layouts and the measurement
// cycle.
#include "fault/three_point_screen.h"

#include "fault/fault_steps.h"
#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/text_ids.h"
#include "kernel/key_input.h"
#include "meas/demo_readings.h"
#include "meas/layout_labels.h"
#include "meas/layout_text.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"

namespace {

// Measures in two pairs of steps, first the fault and then the auxiliary wire, after a loop check
// that must succeed, and then fills the current record from the readings. The measurement cycle
// draws the connection page, calls CloseLoop to switch the slave's relays, and runs Steps. A key
// or failure in any step leaves Steps through its outcome before the result fields are set.
constexpr uint32_t kPicture = 215;
constexpr uint32_t kPictureSlave = 254;
constexpr AcqMode kAcqAuxiliary = 97;  // the auxiliary wire's step; it has no name

constexpr RawStep kRawAuxiliary = {{0x12E, 0x132, 0x136}};
constexpr RawStep kRawAuxiliaryLD = {{0x11A, 0x11E, 0x122}};

StepOutcome LoopCheck() {
  const int32_t lines[] = {175, 187, 214, 160, 175};
  return FaultLoopCheck(47, lines, 5, 80);
}

StepOutcome Steps() {
  // Anything but a result, such as the user leaving, is handed straight back to the cycle and no
  // fault step starts.
  StepOutcome loop = LoopCheck();
  if (loop != StepOutcome::kResult) return loop;
  int32_t s;
  // The overload flag is cleared before each pair of steps and evaluated by MarkOverdriven after
  // it.
  SetOverloadSeen(0);
  // A negative status ends the run; AbortOutcome turns it into what the cycle should do next.
  if ((s = MeasureIntoRecord(kAcqE_AB_LX, 80, 20, kFaultRawFaultLX)) < 0) return AbortOutcome(s);
  if ((s = MeasureIntoRecord(kAcqE_AB_LD, 80, 20, kFaultRawFaultLD)) < 0) return AbortOutcome(s);
  // Must come before the next clearing of the flag, or an overload during the fault pair would be
  // lost.
  MarkOverdriven();
  SetOverloadSeen(0);
  DischargeLine(kFaultDischarge);
  if ((s = MeasureIntoRecord(kAcqAuxiliary, 80, 20, kRawAuxiliary)) < 0) return AbortOutcome(s);
  if ((s = MeasureIntoRecord(kAcqC_AB_LD, 80, 20, kRawAuxiliaryLD)) < 0) return AbortOutcome(s);
  DischargeLine(kFaultDischarge);
  MarkOverdriven();
  // The evaluation puts its own 3-point result in place of this one.
  MeasRecord& r = CurrentMeasRecord();
  r.SetLxRatio(ReadingOf(DemoStep::kFault, Quantity::kLxRatio));
  r.SetLoopRes(ReadingOf(DemoStep::kFault, Quantity::kLoopRes));
  r.SetResA(ReadingOf(DemoStep::kFault, Quantity::kResA));
  // Wire b is the remainder of the loop, so the two wires always add up to it. With a loop of 200,
  // ResA 90 and a ratio of 0.5, ResB is 110 and ResX is 45.
  r.SetResB(r.LoopRes() - r.ResA());
  r.SetResX(r.ResA() * r.LxRatio());
  r.SetFaultResAE(ReadingOf(DemoStep::kFault, Quantity::kFaultResAE));
  r.SetFaultResBE(ReadingOf(DemoStep::kFault, Quantity::kFaultResBE));
  return StepOutcome::kResult;
}

}  // namespace

void ThreePointLayout(int32_t titleY, int32_t x, int32_t y, bool pictureOnly) {
  if (!pictureOnly) {
    ClearScreen();
    PrintTextCentredAt(160, titleY, MeasTypeTitle(CurrentMeasRecord().Type()));
  }
  // The picture's x is rounded down to a multiple of 8, so 45 becomes 40, while the labels use x
  // unrounded. An x that is not a multiple of 8 shifts the two against each other.
  DrawPicture(kPicture, x & ~7, y);
  if (pictureOnly) return;
  Labels3Point(x, y, 1);
  if (!SlaveInUse()) {
    PrintTextCentredAt(160, 175, txt::kJoinTheFarEndings725);
    // The second line of the instruction is the text with the next number, so the two must stay
    // adjacent in the text table.
    PrintTextCentredAt(160, 187, txt::kJoinTheFarEndings725 + 1);
  } else {
    DrawMarkupText(txt::kJoinTheFarEndings800);
  }
}

namespace {

void DrawPageBefore() {
  MeasRecord& r = CurrentMeasRecord();
  ThreePointLayout(14, 40, 60, false);
  // Follows the layout, which clears the screen.
  DrawInstrumentBox(45, 55);
  if (FaultSlaveConfigured()) {
    // The code is recorded whenever a slave is configured, even if it is not in use; the box below
    // needs both use and code 10.
    r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
    if (SlaveInUse() && r.SlaveCode() == 10) DrawSlaveBox(kPictureSlave, 256, 64);
  }
  ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
}

// Without a slave nothing is switched, as the page has asked the user to join the far ends by
// hand.
void CloseLoop() {
  if (SlaveInUse()) SetSlaveRelays(12);
}

// One reset for the whole screen: a repeated measurement starts from the last record.
constexpr MeasurementCycle kThreePointCycle = {
    kMeasThreePoint, RecordReset::kOnce, nullptr, nullptr, DrawPageBefore,
    nullptr,         CloseLoop,          Steps,   nullptr};

}  // namespace

int ThreePointScreen(int32_t) {
  return RunMeasurementCycle(kThreePointCycle);
}
