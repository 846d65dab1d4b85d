// murray_screen.cpp: the Murray measurement: loop check, fault steps, the readings. Leans on
// acquisition, the demo readings, the layouts and the measurement cycle.
#include "fault/murray_screen.h"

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

// The loop with the fault source in the fault path, for a result with its source voltage.
constexpr uint32_t kPictureLoopSource = 270;
constexpr uint32_t kPictureLoopSourceB = 1270;
// The loop without a source, with room for the length arrows, for a result without one.
constexpr uint32_t kPictureLoopLengths = 201;
constexpr uint32_t kPictureLoopLengthsB = 1201;
// The loop without a source with wire a lower, where the letters of the measuring states sit.
constexpr uint32_t kPictureLoopMeasuring = 2270;
constexpr uint32_t kPictureLengths = 202;
constexpr uint32_t kPictureSlave = 252;


void DrawSlaveBoxInUse() {
  if (SlaveInUse()) DrawSlaveBox(kPictureSlave, 256, 63);
}

// The loop resistance between the joined far ends.
StepOutcome LoopCheck() {
  const int32_t lines[] = {160, 175};
  return FaultLoopCheck(31, lines, 2, 20);
}

StepOutcome Steps() {
  StepOutcome loop = LoopCheck();
  if (loop != StepOutcome::kResult) return loop;
  int32_t s;
  SetOverloadSeen(0);
  if ((s = MeasureIntoRecord(kAcqE_AB_LX, 80, 20, kFaultRawFaultLX)) < 0) return AbortOutcome(s);
  if ((s = MeasureIntoRecord(kAcqE_AB_LD, 80, 20, kFaultRawFaultLD)) < 0) return AbortOutcome(s);
  DischargeLine(kFaultDischarge);
  MarkOverdriven();
  MeasRecord& r = CurrentMeasRecord();
  const float m = ReadingOf(DemoStep::kFault, Quantity::kLxRatio);
  r.SetLxRatio(m);
  r.SetFaultResAE(ReadingOf(DemoStep::kFault, Quantity::kFaultResAE));
  r.SetFaultResBE(ReadingOf(DemoStep::kFault, Quantity::kFaultResBE));
  r.SetResX(r.LoopRes() * 0.5f * m);
  r.SetResA(r.LoopRes() * 0.5f);
  r.SetResB(r.LoopRes() * 0.5f);
  return StepOutcome::kResult;
}

}  // namespace

void MurrayLayout(int32_t titleY, int32_t x, int32_t y, int32_t state) {
  const MeasRecord& r = CurrentMeasRecord();
  if (state < 10) ClearScreen();
  PrintTextCentredAt(160, titleY, MeasTypeTitle(r.Type()));
  if (state == 3) {
    // The result draws the fault's source, and names its voltage, only when it was measured.
    const bool b = r.WireFlag() != 0;
    if (Present(b ? r.FaultEmfB() : r.FaultEmfA())) {
      DrawPicture(b ? kPictureLoopSourceB : kPictureLoopSource, x & ~7, y);
      LabelsHalfLoopEmf(x, y);
    } else {
      DrawPicture(b ? kPictureLoopLengthsB : kPictureLoopLengths, x & ~7, y);
      DrawPicture(kPictureLengths, (x + 64) & ~7, 49);
      LabelsHalfLoop(x, y, true, true);
    }
    return;
  }
  DrawPicture(kPictureLoopMeasuring, x & ~7, y);
  if (state == 1 || state == 5) {
    if (!SlaveInUse()) {
      PrintTextCentredAt(160, 175, txt::kJoinTheFarEndings725);
      PrintTextCentredAt(160, 187, txt::kJoinTheFarEndings725 + 1);
    } else if (state == 1) {
      DrawMarkupText(txt::kJoinTheFarEndings798);
    }
  }
  if (state == 1 || state == 4 || state == 5) {
    if (r.Type() < kMeasOldAcKuepfmueller) {  // the older codes name the product
      ProductName(x + 5, y);
    } else {
      DrawInstrumentBox(x + 5, y);
    }
    LabelsHalfLoop(x, y, true, false);
  }
}

namespace {

void DrawPageBefore() {
  MeasRecord& r = CurrentMeasRecord();
  ClearScreen();
  MurrayLayout(9, 40, 55, 1);
  if (FaultSlaveConfigured()) {
    r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
    DrawSlaveBoxInUse();
  }
  ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
}

// The slave closes the loop; the page shows the measuring state.
void DrawPageDuring() {
  if (SlaveInUse()) SetSlaveRelays(3);
  MurrayLayout(9, 40, 55, 4);
  DrawSlaveBoxInUse();
}

constexpr MeasurementCycle kMurrayCycle = {
    kMeasMurray, RecordReset::kEveryPage, nullptr, nullptr, DrawPageBefore,
    nullptr,     DrawPageDuring,          Steps,   nullptr};

}  // namespace

int MurrayScreen(int32_t) {
  return RunMeasurementCycle(kMurrayCycle);
}
