// capacitance_measurement.cpp: the pair's and each wire's capacitance to ground, with short
// circuit or two-pole, shown step by step. Leans on acquisition, layouts, the measurement cycle.
#include "gfx/draw.h"
#include "gfx/language.h"
#include "gfx/markup_text.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/bridge_measurements.h"
#include "meas/demo_readings.h"
#include "meas/layout_text.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "meas/measurement_cycle.h"
#include "meas/pre_measurement_menu.h"
#include "meas/result_screen.h"

namespace {

constexpr ParamId kParamSlaveType = 809;
constexpr uint32_t kSlaveTypeNone = 34;

constexpr int32_t kDischargeShort = 300;
// 0.5 nF, in farads like the record's capacitances it is taken from.
constexpr float kSlaveCapacitance = 5e-10f;
// Used for the single-wire countdowns only; the first countdown takes its seconds from
// BridgeCountdown.
constexpr int32_t kStepSeconds = 4;

// Sub modes 2 and 3 have their own picture; 1 and any other value fall through to 283.
uint32_t WiringPicture(int32_t subMode) {
  if (subMode == 2) return 284;
  if (subMode == 3) return 285;
  return 283;
}

// With no slave type configured the page ends after the wiring picture and the record's slave code
// stays untouched. With one configured the code is stored even while the slave is not in use; only
// the box and the far-end text depend on that.
void DrawCapacitancePage() {
  MeasRecord& r = CurrentMeasRecord();
  DrawMeasLayout(kMeasCapacitance2WireGnd, 88, 45, 0, 1, 0);
  DrawPicture(WiringPicture(r.SubMode()), 115, 125);
  if (GetParameter(kParamSlaveType) == kSlaveTypeNone) return;
  r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
  if (!SlaveInUse()) return;
  const SlaveBoxPlace box = BeforeSlaveBox(kMeasCapacitance2WireGnd);
  DrawSlaveBox(box.picture, box.x, box.y);
  ClearLayoutLine(175);
  ClearLayoutLine(187);
  DrawMarkupText(txt::kJoinTheFarEndings1163);
}

// The countdown of one wire's step on the result page: Russian texts are longer, so both
// counts stand in the middle there.
void StartWireCountdown(int32_t otherX) {
  // The two wires' countdowns stand at different x outside Russian, so without clearing the line
  // the first would stay beside the second.
  ClearLayoutLine(130);
  const int32_t x = CurrentLanguage() == kLanguageRussian ? 184 : otherX;
  SetCountdown(txt::kTimeLeft777, kStepSeconds, x, 130);
}

// Measures the pair first, then either the three-pole quantities (sub mode 3) or wire a and wire b
// in turn. Each acquisition starts with a discharge of the line, and the first negative status
// ends the run through AbortOutcome, before that stage's readings are stored.
StepOutcome RunCapacitanceSteps() {
  MeasRecord& r = CurrentMeasRecord();
  const int32_t subMode = r.SubMode();
  // Read once, so that relays, slave box, countdown place and the capacitance correction agree
  // throughout the run.
  const bool slave = SlaveInUse();
  if (slave) SetSlaveRelays(BridgeSlaveRelays(kMeasCapacitance2WireGnd));
  // Sub mode 1 gives layout variant 3, 2 gives 4, anything else 5.
  const int variant = subMode == 1 ? 3 : subMode == 2 ? 4 : 5;
  DrawMeasLayout(kMeasCapacitance2WireGnd, 16, 35, 0, variant, 0);
  if (slave) DrawSlaveBox(252, 269, 22);
  PrintTextAt(15, 40, r.InputMode() == 4 ? txt::kProtected : txt::kSensitive);
  ClearLayoutLine(130);
  const CountdownPlace c = BridgeCountdown(kMeasCapacitance2WireGnd, slave);
  SetCountdown(txt::kTimeLeft777, c.seconds, c.x, c.y);
  SetOverloadSeen(0);
  DischargeLine(kDischargeShort);

  int32_t s = MeasureIntoRecord(kAcqB_A_LA, 2, 2,
                                {{0x0DE, 0x0E2, 0, 0x0EE, 0x0F2}, 0x0EA, 0x0FA, 0x0FC});
  if (s < 0) return AbortOutcome(s);
  if (slave) {
    // Takes the slave's own share off, held at zero: 2 nF becomes 1.5 nF, while 0.3 nF becomes 0
    // and not -0.2 nF.
    r.SetCapM(NotBelowZero(r.CapM() - kSlaveCapacitance));
    r.SetCapM2Pole(r.CapM());
  }
  // The three-pole method adds one acquisition, E against both wires, and has no single-wire steps
  // later.
  if (subMode == 3) {
    DischargeLine(kDischargeShort);
    s = MeasureIntoRecord(kAcqE_AB_LA, 2, 2,
                          {{0x0FE, 0x102, 0x116, 0x106, 0x10A, 0x11E}, 0x0EA, 0x10E, 0x110});
    if (s < 0) return AbortOutcome(s);
  }
  MarkOverdriven();
  r.SetCapM(ReadingOf(DemoStep::kPair, Quantity::kCapM));
  r.SetCapM2Pole(ReadingOf(DemoStep::kPair, Quantity::kCapM2Pole));
  r.SetTanDeltaM(ReadingOf(DemoStep::kPair, Quantity::kTanDeltaM));

  // These writes must follow the pair's: CapM and TanDeltaM are replaced by three-pole values,
  // while CapM2Pole keeps the pair reading. The partial capacitances are also copied to CapAE,
  // CapBE and CapM, the fields that the other methods fill.
  if (subMode == 3) {
    r.SetCapABPhys(ReadingOf(DemoStep::kThreePole, Quantity::kCapABPhys));
    r.SetCapAEPhys(ReadingOf(DemoStep::kThreePole, Quantity::kCapAEPhys));
    r.SetCapBEPhys(ReadingOf(DemoStep::kThreePole, Quantity::kCapBEPhys));
    r.SetTanDeltaM(ReadingOf(DemoStep::kThreePole, Quantity::kTanDeltaM));
    r.SetTanDeltaAE(ReadingOf(DemoStep::kThreePole, Quantity::kTanDeltaAE));
    r.SetTanDeltaBE(ReadingOf(DemoStep::kThreePole, Quantity::kTanDeltaBE));
    r.SetCapAE(r.CapAEPhys());
    r.SetCapBE(r.CapBEPhys());
    r.SetCapM(r.CapABPhys());
  } else {
    // Picks acquisition and reading together for each wire: sub mode 1 pairs kAcqEB_A_LA with
    // kWireAToBE, sub mode 2 pairs kAcqE_A_LA with kWireA. Change both or neither.
    const bool shorted = subMode == 1;
    // Wire a against ground (and b joined with it in the standard method).
    ShowResult(kResultDrawOnly);
    // Comes after ShowResult, so that the countdown lands on the page that already shows the
    // pair's values.
    StartWireCountdown(80);
    DischargeLine(kDischargeShort);
    s = MeasureIntoRecord(shorted ? kAcqEB_A_LA : kAcqE_A_LA, 2, 2,
                          {{0x0FE, 0x102, 0, 0x106, 0x10A}, 0x0EA, 0x10E, 0x110});
    if (s < 0) return AbortOutcome(s);
    MarkOverdriven();
    const DemoStep wireA = shorted ? DemoStep::kWireAToBE : DemoStep::kWireA;
    r.SetCapAE(ReadingOf(wireA, Quantity::kCapAE));
    r.SetTanDeltaAE(ReadingOf(wireA, Quantity::kTanDeltaAE));
    // Wire b likewise.
    ShowResult(kResultDrawOnly);
    // By now the page shows wire a's result as well; only wire b is outstanding.
    StartWireCountdown(278);
    DischargeLine(kDischargeShort);
    s = MeasureIntoRecord(shorted ? kAcqEA_B_LA : kAcqE_B_LA, 2, 2,
                          {{0x112, 0, 0x116, 0x11A, 0, 0x11E}, 0x0EA, 0x122, 0x124});
    if (s < 0) return AbortOutcome(s);
    MarkOverdriven();
    const DemoStep wireB = shorted ? DemoStep::kWireBToAE : DemoStep::kWireB;
    r.SetCapBE(ReadingOf(wireB, Quantity::kCapBE));
    r.SetTanDeltaBE(ReadingOf(wireB, Quantity::kTanDeltaBE));
  }
  // Leaves the line discharged after the last acquisition, whichever method ran.
  DischargeLine(kDischargeShort);
  return StepOutcome::kResult;
}

// F1 picks the other method; HELP, MODE and the slave key redraw. Neither resets: the
// record is new at every measurement, with SubMode 2.
void CapacitanceKey(int32_t key) {
  MeasRecord& r = CurrentMeasRecord();
  // Toggles between 1 and 2; from sub mode 3 it goes to 1, so this key never selects three-pole.
  if (key == kKeySoft1) r.SetSubMode(r.SubMode() == 1 ? 2 : 1);
}

// The initialisers are positional and must keep the member order of MeasurementCycle; nullptr
// marks the hooks this measurement does not supply.
constexpr MeasurementCycle kCapacitanceCycle = {kMeasCapacitance2WireGnd,
                                                RecordReset::kEveryMeasurement,
                                                nullptr,
                                                nullptr,
                                                DrawCapacitancePage,
                                                CapacitanceKey,
                                                nullptr,
                                                RunCapacitanceSteps,
                                                nullptr};

}  // namespace

// The argument is ignored: the method comes from the record's sub mode.
int MeasureCapacitance2WireGnd(int32_t) {
  return RunMeasurementCycle(kCapacitanceCycle);
}
