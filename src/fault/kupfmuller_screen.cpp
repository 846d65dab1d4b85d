// kupfmuller_screen.cpp: the Küpfmüller measurement: a first phase with the far ends open, a
// second with them joined, the readings. Leans on acquisition, the demo readings, the
// layouts and the measurement cycle.
#include "fault/kupfmuller_screen.h"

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
#include "meas/pre_measurement_menu.h"

namespace {

// The bridge with the open far-end switch, with and without the sources in the fault paths.
constexpr uint32_t kPictureSources = 271;
constexpr uint32_t kPictureNoSources = 2271;
// The joined loop without sources and the length arrows over it, for a result without them.
constexpr uint32_t kPictureLoopLengths = 203;
constexpr uint32_t kPictureLengths = 204;
constexpr uint32_t kPictureSwitchClosed = 214;
constexpr uint32_t kPictureSlave = 252;

// The phase markers the simulated source reads: both 0 at the start of a cycle, the first
// one 20000 once the open-ended steps of the first phase are done.
constexpr int kPhaseMarker1 = 0x0F6;
// Each marker is a four-byte float in a gap between step blocks: 0x0F6 lies between the open LX
// outputs and the fault LD outputs at 0x0FA, 0x11A just before the joined HD outputs at 0x11E.
constexpr int kPhaseMarker2 = 0x11A;

// The blocks follow one another without overlap, so the second phase leaves the raw outputs of the
// first intact. Moving one offset means checking its neighbours, the two markers and the shared
// fault blocks of fault_steps.h.
constexpr RawStep kRawOpenLX = {{0x0EA, 0x0EE}, 0, 0x0F2, 0x0F4};
constexpr RawStep kRawOpenLD = {{0x0DE, 0x0E2}, 0, 0x0E6, 0x0E8};
constexpr RawStep kRawJoinedHX = {{0x12A, 0x12E}, 0, 0x132, 0x134};
constexpr RawStep kRawJoinedHD = {{0x11E, 0x122}, 0, 0x126, 0x128};
constexpr RawStep kRawJoinedFaultLX = {{0x146, 0x14A, 0x14E}, 0, 0x152, 0x154};
constexpr RawStep kRawJoinedFaultLD = {{0x136, 0x13A, 0x13E}, 0, 0x142, 0x144};

void ClearInstructionLines() {
  ClearLayoutLine(175);
  ClearLayoutLine(187);
  ClearLayoutLine(214);
}

StepOutcome FirstPhase() {
  int32_t s;
  if (SlaveInUse()) SetSlaveRelays(9);
  ClearInstructionLines();
  ClearLayoutLine(160);
  // The join page of the slave stands lower, on the lines at 180 and 192.
  ClearLayoutLine(180);
  ClearLayoutLine(192);
  SetOverloadSeen(0);
  SetCountdown(txt::kTimeLeft777, 22 + FaultSlaveSeconds(), kFaultCountdownX, kFaultCountdownY);
  DischargeLine(kFaultDischarge);
  if ((s = VoltageCheck(1)) < 0) return AbortOutcome(s);
  if ((s = MeasureIntoRecord(kAcqB_A_LX, 20, 0, kRawOpenLX)) < 0) return AbortOutcome(s);
  if ((s = MeasureIntoRecord(kAcqB_A_LD, 20, 0, kRawOpenLD)) < 0) return AbortOutcome(s);
  DischargeLine(kFaultDischarge);
  MarkOverdriven();
  CurrentMeasRecord().SetF32At(kPhaseMarker1, 20000.0f);
  SetOverloadSeen(0);
  if ((s = MeasureIntoRecord(kAcqE_AB_LX, 80, 20, kFaultRawFaultLX)) < 0) return AbortOutcome(s);
  if ((s = MeasureIntoRecord(kAcqE_AB_LD, 80, 20, kFaultRawFaultLD)) < 0) return AbortOutcome(s);
  DischargeLine(kFaultDischarge);
  MarkOverdriven();
  return StepOutcome::kResult;
}

// The page that asks for the far ends to be joined; without the slave it waits for START/STOP.
StepOutcome JoinFarEnds() {
  const MeasRecord& r = CurrentMeasRecord();
  SetCountdown(0, 0, 0, 0);
  KupfmullerLayout(14, 40, 60, 1, 3);
  DrawPicture(kPictureSwitchClosed, 256, 72);
  if (r.SlaveCode() != 0) DrawSlaveBox(kPictureSlave, 256, 68);
  FillRectD(40, 64, 56, 81, 0);
  DrawInstrumentBox(45, 60);
  if (!SlaveInUse()) ShowLayoutStatusLine(214, txt::kContinueWithStartStop);
  DischargeLine(kFaultDischarge);
  if (SlaveInUse()) {
    SetSlaveRelays(3);  // the slave joins the far ends by itself
    return StepOutcome::kResult;
  }
  for (;;) {
    const int32_t key = GetLogicalKey();
    if (key == kKeyStartStop) return StepOutcome::kResult;
    if (key == kKeyEsc || key == kKeyPower) return StepOutcome::kLeave;
  }
}

StepOutcome SecondPhase() {
  int32_t s;
  MeasRecord& r = CurrentMeasRecord();
  ClearInstructionLines();
  SetCountdown(txt::kTimeLeft777, 28 + FaultSlaveSeconds(), kFaultCountdownX, kFaultCountdownY);
  SetOverloadSeen(0);
  if ((s = MeasureIntoRecord(kAcqB_A_HX, 80, 20, kRawJoinedHX)) < 0) return AbortOutcome(s);
  if ((s = MeasureIntoRecord(kAcqB_A_HD, 80, 20, kRawJoinedHD)) < 0) return AbortOutcome(s);
  MarkOverdriven();
  r.SetLoopRes(ReadingOf(DemoStep::kLoop, Quantity::kLoopRes));
  SetOverloadSeen(0);
  DischargeLine(kFaultDischarge);
  if ((s = MeasureIntoRecord(kAcqE_AB_LX, 80, 20, kRawJoinedFaultLX)) < 0) return AbortOutcome(s);
  if ((s = MeasureIntoRecord(kAcqE_AB_LD, 80, 20, kRawJoinedFaultLD)) < 0) return AbortOutcome(s);
  DischargeLine(kFaultDischarge);
  MarkOverdriven();
  // The fault resistances less the faulty wire's part of the loop.
  r.SetLoopRes(ReadingOf(DemoStep::kFault, Quantity::kLoopRes));
  r.SetLxRatio(ReadingOf(DemoStep::kFault, Quantity::kLxRatio));
  r.SetResX(r.LoopRes() * 0.5f * r.LxRatio());
  r.SetResA(r.LoopRes() * 0.5f);
  r.SetResB(r.LoopRes() * 0.5f);
  r.SetFaultResAE(NotBelowZero(ReadingOf(DemoStep::kFault, Quantity::kFaultResAE) - r.ResX()));
  r.SetFaultResBE(NotBelowZero(ReadingOf(DemoStep::kFault, Quantity::kFaultResBE) - r.ResX()));
  return StepOutcome::kResult;
}

StepOutcome Steps() {
  StepOutcome outcome = FirstPhase();
  if (outcome != StepOutcome::kResult) return outcome;
  outcome = JoinFarEnds();
  if (outcome != StepOutcome::kResult) return outcome;
  return SecondPhase();
}

// A fresh record starts in the first phase.
void ClearPhaseMarkers() {
  MeasRecord& r = CurrentMeasRecord();
  r.SetF32At(kPhaseMarker2, 0.0f);
  r.SetF32At(kPhaseMarker1, 0.0f);
}

void DrawPageBefore() {
  MeasRecord& r = CurrentMeasRecord();
  ClearScreen();
  KupfmullerLayout(14, 40, 60, 1, 0);
  DrawInstrumentBox(45, 60);
  if (FaultSlaveConfigured()) {
    r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
    if (SlaveInUse()) DrawSlaveBox(kPictureSlave, 256, 68);
  }
  ShowLayoutStatusLine(214, txt::kStartTheMeasurementWith727);
}

constexpr MeasurementCycle kKupfmullerCycle = {kMeasKuepfmueller,
                                               RecordReset::kEveryPage,
                                               nullptr,
                                               ClearPhaseMarkers,
                                               DrawPageBefore,
                                               nullptr,
                                               nullptr,
                                               Steps,
                                               nullptr};

}  // namespace

void KupfmullerLayout(int32_t titleY, int32_t x, int32_t y, int32_t state, int32_t phase) {
  const MeasRecord& r = CurrentMeasRecord();
  ClearScreen();
  PrintTextCentredAt(160, titleY, MeasTypeTitle(r.Type()));
  // The sources are drawn, and their voltages named, only once both were measured.
  const bool bothSources = Present(r.FaultEmfA()) && Present(r.FaultEmfB());
  if (state == 3 && !bothSources) {
    DrawPicture(kPictureLoopLengths, x & ~7, y);
    DrawPicture(kPictureLengths, (x + 68) & ~7, 49);
    LabelsMurray(x + 72, y, true, true);
    return;
  }
  DrawPicture(bothSources ? kPictureSources : kPictureNoSources, x & ~7, y);
  LabelsKupfmuller(x + 72, y, bothSources);
  if (state == 1) {
    if (SlaveInUse()) {
      if (phase == 0) DrawMarkupText(txt::kJoinTheFarEndings1163);
    } else {
      const int32_t text = phase != 0 ? txt::kJoinTheFarEndings725 : txt::kOpenTheFarEndings;
      PrintTextCentredAt(160, 175, text);
      PrintTextCentredAt(160, 187, text + 1);
    }
  }
}

int KupfmullerScreen(int32_t) {
  return RunMeasurementCycle(kKupfmullerCycle);
}
