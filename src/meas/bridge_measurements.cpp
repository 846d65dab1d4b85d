// bridge_measurements.cpp: the pages, steps and readings of each bridge screen for the
// measurement cycle, the test-lead calibration. Leans on acquisition, layouts, demo readings.
#include "meas/bridge_measurements.h"

#include <cmath>

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/demo_readings.h"
#include "meas/layout_text.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"
#include "meas/measurement_cycle.h"
#include "meas/pre_measurement_menu.h"
#include "meas/result_screen.h"

namespace {

constexpr ParamId kParamSlaveType = 809;
constexpr uint32_t kSlaveTypeNone = 34;

// DischargeLine divides this by 1000, so the wait is 0 ms: the short is switched on and the
// acquisition is stopped straight after.
constexpr int32_t kDischargeShort = 300;
// The comparison is strict, so exactly 11000 still passes as a closed loop. The resistance
// difference screen uses the higher limit below.
constexpr float kLoopOpenAbove = 11000.0f;
constexpr float kLoopOpenAboveDifference = 12000.0f;
constexpr float kSlaveCapacitance = 5e-10f;  // the loop-closing device's own capacitance
// A wire capacitance below this counts as not measured in ComputeCapacitiveBalance, which also
// keeps its divisions away from zero.
constexpr float kBalanceFloor = 1e-11f;
constexpr float kLeadLimit = 100.0f;

// Gives 1 or 2 for a completed step and a negated key code for an abort or a hardware error, which
// is why the step functions below test for a value below 0 and pass it to AbortOutcome.
int32_t Step(AcqMode mode, int32_t count, int32_t skip, const RawStep& raw) {
  return MeasureIntoRecord(mode, count, skip, raw);
}

// The far ends were found open: ESC leaves, START/STOP starts again, ENTER shows the result.
StepOutcome AfterOpenLoop() {
  int32_t key = OpenLoopInstruction(1);
  if (key == kKeyEnter) return StepOutcome::kResult;
  return key == kKeyStartStop ? StepOutcome::kRestart : StepOutcome::kLeave;
}

// --- The steps and results of each screen. Raw offsets are the record's.

constexpr RawStep kRaw2WireHX = {{0x0D2, 0x0D6}, 0, 0x0DA, 0x0DC};
// The 0 after the braces means that the last sample's seventh slot is not stored. The count and
// overload offsets are the same as in kRaw2WireHX, so after both steps they hold the numbers of
// the second one.
constexpr RawStep kRaw2WireHD = {{0x0C6, 0x0CA}, 0, 0x0DA, 0x0DC};

// The acquisition steps fill only the raw area; the result fields come from ReadingOf. The wires
// are not told apart here: each gets half the loop, so a loop of 500 gives 250 for A and 250 for
// B.
StepOutcome Steps105() {
  int32_t s;
  if ((s = Step(kAcqB_A_HX, 80, 20, kRaw2WireHX)) < 0) return AbortOutcome(s);
  if ((s = Step(kAcqB_A_HD, 80, 20, kRaw2WireHD)) < 0) return AbortOutcome(s);
  MeasRecord& r = CurrentMeasRecord();
  r.SetLoopRes(ReadingOf(DemoStep::kLoop, Quantity::kLoopRes));
  r.SetResA(r.LoopRes() * 0.5f);
  r.SetResB(r.LoopRes() * 0.5f);
  r.SetResE(ReadingOf(DemoStep::kLoop, Quantity::kResE));
  // Measure leaves the acquisition started, so the line is discharged before the open-loop page
  // waits for a key. The results are already in the record by then, because ENTER on that page
  // shows them.
  DischargeLine(kDischargeShort);
  if (r.LoopRes() > kLoopOpenAbove) return AfterOpenLoop();
  return StepOutcome::kResult;
}

StepOutcome Steps106() {
  int32_t s;
  if ((s = Step(kAcqB_A_HX, 80, 20, kRaw2WireHX)) < 0) return AbortOutcome(s);
  if ((s = Step(kAcqB_A_HD, 80, 20, kRaw2WireHD)) < 0) return AbortOutcome(s);
  // Together with MarkOverdriven below, this limits the overdriven mark to the two E_AB steps.
  // Overdrive in the B_A steps before is forgotten, and the E_A steps after come too late to be
  // marked.
  SetOverloadSeen(0);
  if ((s = Step(kAcqE_AB_LX, 40, 20, {{0x0EE, 0x0F2, 0x0F6}, 0, 0x0FA, 0x0FC})) < 0)
    return AbortOutcome(s);
  if ((s = Step(kAcqE_AB_LD, 40, 20, {{0x0DE, 0x0E2, 0x0E6}, 0, 0x0EA, 0x0EC})) < 0)
    return AbortOutcome(s);
  MarkOverdriven();
  if ((s = Step(kAcqE_A_HX, 40, 10, {{0x10A, 0x10E}, 0, 0x112, 0x114})) < 0)
    return AbortOutcome(s);
  if ((s = Step(kAcqE_A_HD, 40, 10, {{0x0FE, 0x102}, 0, 0x106, 0x108})) < 0)
    return AbortOutcome(s);
  DischargeLine(kDischargeShort);
  MeasRecord& r = CurrentMeasRecord();
  r.SetLoopRes(ReadingOf(DemoStep::kLoop, Quantity::kLoopRes));
  r.SetResA(ReadingOf(DemoStep::kLoop, Quantity::kResA));
  r.SetResB(ReadingOf(DemoStep::kLoop, Quantity::kResB));
  r.SetResE(ReadingOf(DemoStep::kLoop, Quantity::kResE));
  DischargeLine(kDischargeShort);
  // An open path to ground counts like an open loop here, unlike in Steps105, which tests the loop
  // alone.
  if (r.LoopRes() > kLoopOpenAbove || r.ResE() > kLoopOpenAbove) return AfterOpenLoop();
  return StepOutcome::kResult;
}

StepOutcome Steps107() {
  int32_t s;
  if ((s = VoltageCheck(1)) < 0) return AbortOutcome(s);
  if ((s = Step(kAcqB_A_HX, 80, 20, kRaw2WireHX)) < 0) return AbortOutcome(s);
  // This step has count and overload offsets of its own, so both B_A steps keep their numbers,
  // unlike with kRaw2WireHD.
  if ((s = Step(kAcqB_A_HD, 80, 20, {{0x0C6, 0x0CA}, 0, 0x0CE, 0x0D0})) < 0)
    return AbortOutcome(s);
  MeasRecord& r = CurrentMeasRecord();
  r.SetLoopRes(ReadingOf(DemoStep::kLoop, Quantity::kLoopRes));
  // Tested before the E_AB steps, so that an open loop does not cost their time. The page is
  // redrawn without a message, and the redraw resets the record, so the loop value just stored
  // does not survive.
  if (r.LoopRes() > kLoopOpenAboveDifference) {
    // An open loop: no result, the page again.
    DischargeLine(kDischargeShort);
    return StepOutcome::kRestart;
  }
  SetOverloadSeen(0);
  if ((s = Step(kAcqE_AB_LX, 40, 20, {{0x0F2, 0x0F6, 0x0FA}, 0, 0x0FE, 0x100})) < 0)
    return AbortOutcome(s);
  if ((s = Step(kAcqE_AB_LD, 40, 20, {{0x0E2, 0x0E6, 0x0EA}, 0, 0x0EE, 0x0F0})) < 0)
    return AbortOutcome(s);
  MarkOverdriven();
  DischargeLine(kDischargeShort);
  return StepOutcome::kResult;
}

// The same places as kRawBalance except for the third output, which is 0 and leaves the value at
// 0x0E6 unwritten. The lone 0x0EA takes the seventh slot of the last sample.
constexpr RawStep kRawMutual = {{0x0DE, 0x0E2, 0, 0x0EE, 0x0F2}, 0x0EA, 0x0FA, 0x0FC};
constexpr RawStep kRawBalance = {{0x0DE, 0x0E2, 0x0E6, 0x0EE, 0x0F2, 0x0F6}, 0x0EA, 0x0FA,
                                 0x0FC};

StepOutcome Steps109() {
  int32_t s;
  if ((s = Step(kAcqB_A_LA, 20, 20, kRawMutual)) < 0) return AbortOutcome(s);
  MarkOverdriven();
  MeasRecord& r = CurrentMeasRecord();
  r.SetCapM(ReadingOf(DemoStep::kPair, Quantity::kCapM));
  r.SetTanDeltaM(ReadingOf(DemoStep::kPair, Quantity::kTanDeltaM));
  // The loop-closing device lies in parallel with the pair, so its share is taken off: 2e-9
  // becomes 1.5e-9, while 3e-10 would go negative and is held at zero.
  if (SlaveInUse()) r.SetCapM(NotBelowZero(r.CapM() - kSlaveCapacitance));
  DischargeLine(kDischargeShort);
  return StepOutcome::kResult;
}

StepOutcome Steps111() {
  int32_t s;
  if ((s = Step(kAcqE_AB_LA, 20, 20, kRawBalance)) < 0) return AbortOutcome(s);
  MarkOverdriven();
  MeasRecord& r = CurrentMeasRecord();
  r.SetCapAE(ReadingOf(DemoStep::kWires, Quantity::kCapAE));
  r.SetCapBE(ReadingOf(DemoStep::kWires, Quantity::kCapBE));
  // Works on CapAE and CapBE in the record, so both must be set before this call.
  ComputeCapacitiveBalance();
  DischargeLine(kDischargeShort);
  return StepOutcome::kResult;
}

// Kept outside the record because the record is reset with every page, while the chosen method has
// to last from page to page until the measurement is left.
int32_t& g_interruptionMethod = gMeasFloor.interruptionMethod;

// Acquires exactly as Steps111 does, with the same mode, counts and raw offsets. Only the
// evaluation of the two capacitances differs.
StepOutcome Steps117() {
  int32_t s;
  if ((s = Step(kAcqE_AB_LA, 20, 20, kRawBalance)) < 0) return AbortOutcome(s);
  MarkOverdriven();
  MeasRecord& r = CurrentMeasRecord();
  r.SetCapAE(ReadingOf(DemoStep::kWires, Quantity::kCapAE));
  r.SetCapBE(ReadingOf(DemoStep::kWires, Quantity::kCapBE));
  ComputeInterruptionRatio(g_interruptionMethod);
  DischargeLine(kDischargeShort);
  return StepOutcome::kResult;
}

// --- The pages of each screen; the cycle is the common one.

struct BridgeScreen {
  MeasType type;
  int32_t x, y;                   // the layout before the measurement
  int duringVariant;
  int32_t duringX, duringY;       // the layout while measuring
  SlaveBoxPlace duringSlave;      // {0, 0, 0}: the one of the page before
  bool joinPageWithSlave;         // the capacitance and balance pages
  bool slaveHandling;             // all but the interruption
};

bool SlaveTypeConfigured() {
  return GetParameter(kParamSlaveType) != kSlaveTypeNone;
}

void DrawSlaveBoxAt(const SlaveBoxPlace& place) {
  if (place.picture != 0) DrawSlaveBox(place.picture, place.x, place.y);
}

// The layout's flag is the reverse of the record's: it is 1 as long as WireFlag is 0, and becomes
// 0 once ComputeInterruptionRatio has placed the interruption in the other wire.
int InterruptionFlag() {
  return CurrentMeasRecord().WireFlag() == 0 ? 1 : 0;
}

void DrawPageBefore(const BridgeScreen& screen) {
  const bool interruption = screen.type == kMeasInterruption;
  DrawMeasLayout(screen.type, screen.x, screen.y, 0, 1, interruption ? InterruptionFlag() : 0);
  if (interruption) DrawSoftKeyText(2, txt::kMethod);
  if (!screen.slaveHandling || !SlaveTypeConfigured()) return;
  MeasRecord& r = CurrentMeasRecord();
  // Stored ahead of the SlaveInUse test, so with a configured slave type the record carries the
  // code even when the page goes on without the slave.
  r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
  if (!SlaveInUse()) return;
  DrawSlaveBoxAt(BeforeSlaveBox(screen.type));
  if (screen.joinPageWithSlave) {
    // With the slave in use, the layout's own text on these two lines gives way to the instruction
    // to join the far end.
    ClearLayoutLine(175);
    ClearLayoutLine(187);
    DrawMarkupText(txt::kJoinTheFarEndings1163);
  }
}

// Sets up what the steps rely on: the slave's relays, the countdown that Measure updates and the
// row where MarkOverdriven prints. It therefore has to run before the screen's steps.
void DrawPageDuring(const BridgeScreen& screen) {
  const bool slave = screen.slaveHandling && SlaveInUse();
  if (slave) SetSlaveRelays(BridgeSlaveRelays(screen.type));
  DrawMeasLayout(screen.type, screen.duringX, screen.duringY, 0, screen.duringVariant,
                 screen.type == kMeasInterruption ? InterruptionFlag() : 0);
  if (slave) {
    DrawSlaveBoxAt(screen.duringSlave.picture != 0 ? screen.duringSlave
                                                   : BeforeSlaveBox(screen.type));
  }
  ShowLayoutStatusLine(214, txt::kMeasuringInProgress);
  const CountdownPlace c = BridgeCountdown(screen.type, slave);
  SetCountdown(txt::kTimeLeft777, c.seconds, c.x, c.y);
  // An overload left from an earlier run would otherwise be marked on this one, since
  // MarkOverdriven does not clear it.
  SetOverloadSeen(0);
}

// Handed to the cycle as its afterReset step: the reset wipes the record, so the method has to be
// written into it again each time.
void StoreInterruptionMethod() {
  CurrentMeasRecord().SetSubMode(static_cast<int16_t>(g_interruptionMethod));
}
// F2 chooses the other method, and so does a visit to the help page.
void InterruptionKey(int32_t key) {
  // The subtraction swaps 1 and 0, which works only while the method is one of these two.
  // MeasureInterruption starts it at 1.
  if (key == kKeySoft2 || key == kPreMeasHelp) g_interruptionMethod = 1 - g_interruptionMethod;
}

constexpr SlaveBoxPlace kSameSlaveBox = {0, 0, 0};

// Only the mutual capacitance row changes place when measuring starts, from (88, 45) to (0, 40),
// and so it alone uses variant 3 and a slave box position of its own. The other rows keep their
// place and switch to variant 2.
constexpr BridgeScreen kBridgeScreens[] = {
    {kMeasResistance2Wire, 40, 45, 2, 40, 45, kSameSlaveBox, false, true},
    {kMeasResistance2WireGnd, 88, 45, 2, 88, 45, kSameSlaveBox, false, true},
    {kMeasResistanceDifference, 88, 45, 2, 88, 45, kSameSlaveBox, false, true},
    {kMeasMutualCapacitance, 88, 45, 3, 0, 40, {252, 242, 72}, true, true},
    {kMeasCapacitiveBalance, 88, 45, 2, 88, 45, kSameSlaveBox, true, true},
    {kMeasInterruption, 96, 45, 2, 96, 45, kSameSlaveBox, false, false},
};

// The pages of the record's type.
const BridgeScreen& CurrentBridgeScreen() {
  // The row is found through the record, not through the cycle, so the record's type must be set
  // before either page is drawn. A type without a row gets the first one, the two-wire page.
  const MeasType type = CurrentMeasRecord().Type();
  for (const BridgeScreen& screen : kBridgeScreens) {
    if (screen.type == type) return screen;
  }
  return kBridgeScreens[0];
}
void DrawBridgePageBefore() {
  DrawPageBefore(CurrentBridgeScreen());
}
void DrawBridgePageDuring() {
  DrawPageDuring(CurrentBridgeScreen());
}

// Every bridge screen resets its record whenever its page is drawn again.
constexpr MeasurementCycle BridgeCycle(MeasType type, StepOutcome (*steps)(),
                                       void (*onKey)(int32_t) = nullptr,
                                       void (*afterReset)() = nullptr) {
  // The fields stand in the order of MeasurementCycle, so afterReset comes ahead of onKey although
  // the parameters are the other way round. Both drawing functions are the same for all bridge
  // screens and find their differences in kBridgeScreens.
  return {type,  RecordReset::kEveryPage, nullptr, afterReset, DrawBridgePageBefore,
          onKey, DrawBridgePageDuring,    steps,   nullptr};
}

// Each cycle ties a record type to its steps. A further screen needs a row in kBridgeScreens as
// well as a cycle here, and an entry in BridgeCountdown to have its time shown.
constexpr MeasurementCycle k105 = BridgeCycle(kMeasResistance2Wire, Steps105);
constexpr MeasurementCycle k106 = BridgeCycle(kMeasResistance2WireGnd, Steps106);
constexpr MeasurementCycle k107 = BridgeCycle(kMeasResistanceDifference, Steps107);
constexpr MeasurementCycle k109 = BridgeCycle(kMeasMutualCapacitance, Steps109);
constexpr MeasurementCycle k111 = BridgeCycle(kMeasCapacitiveBalance, Steps111);
// The interruption is the only bridge screen with a key of its own and a step after the reset,
// both for the choice of method.
constexpr MeasurementCycle k117 =
    BridgeCycle(kMeasInterruption, Steps117, InterruptionKey, StoreInterruptionMethod);

// --- Test-lead calibration.

constexpr RawStep kRawLeads[] = {
    {{0x0E2, 0x0EA}},        {{0x0DE, 0x0E6}},  // B_A_HX, B_A_HD
    {{0x0F2, 0x0FA, 0x102}}, {{0x0EE, 0x0F6, 0x0FE}},  // E_AB_LX, E_AB_LD
    {{0x10A, 0x112}},        {{0x106, 0x10E}},  // E_A_HX, E_A_HD
};
// Runs in parallel with kRawLeads: step i writes to the offsets of entry i, so the two tables must
// keep the same order and length. Those entries name outputs only, so sample counts and overloads
// are not stored.
constexpr struct {
  AcqMode mode;
  int32_t count, skip;
} kLeadSteps[] = {
    {kAcqB_A_HX, 80, 20},  {kAcqB_A_HD, 80, 20}, {kAcqE_AB_LX, 80, 20},
    {kAcqE_AB_LD, 80, 20}, {kAcqE_A_HX, 40, 10}, {kAcqE_A_HD, 40, 10},
};

// Waits on the calibration page: true for START/STOP, false for ESC or POWER.
bool WaitForCalibrationStart() {
  for (;;) {
    const int32_t key = GetLogicalKey();
    if (key == kKeyStartStop) return true;
    if (key == kKeyEsc || key == kKeyPower) return false;
  }
}

}  // namespace

// A slave in use adds one second to most types: the two-wire resistance goes from 13 to 14. The
// calibration, the interruption and the insulation have fixed times. An unlisted type gets 0
// seconds, which SetCountdown takes as switched off.
CountdownPlace BridgeCountdown(int32_t type, bool slaveInUse) {
  const int32_t s = slaveInUse ? 1 : 0;
  switch (type) {
    case kMeasTestLeadCalibration:
      return {46, 180, 180};
    case kMeasResistance2Wire:
      return {13 + s, 190, 187};
    case kMeasResistance2WireGnd:
      return {29 + s, 180, 175};
    case kMeasResistanceDifference:
      return {24 + s, 190, 180};
    case kMeasMutualCapacitance:
    case kMeasCapacitiveBalance:
      return {4 + s, 190, 180};
    case kMeasInterruption:
      return {4, 190, 180};
    case kMeasCapacitance2WireGnd:
      return {4 + s, 184, 130};
    case kMeasInsulation:
      return {55, 184, 130};
    default:
      return {0, 0, 0};
  }
}

// The 0 for other types is not reached from DrawPageDuring by the interruption, because that
// screen has slaveHandling off.
int32_t BridgeSlaveRelays(int32_t type) {
  switch (type) {
    case kMeasResistance2Wire:
      return 3;
    case kMeasResistance2WireGnd:
    case kMeasResistanceDifference:
      return 12;
    case kMeasInsulation:
    case kMeasMutualCapacitance:
    case kMeasCapacitance2WireGnd:
    case kMeasCapacitiveBalance:
      return 9;
    default:
      return 0;
  }
}

// The base modes 117 to 121 lie below 0x100, so the added parts do not collide. Base 117 with 250
// V and polarity 0 gives 117 + 256 + 1024 = 1397, which is kAcqB_A_250V. Any voltage other than
// 250 or 500 adds nothing.
int32_t InsulationMode(int32_t baseMode, int32_t volts, int32_t polarity, bool firstPhase) {
  int32_t mode = baseMode;
  if (polarity == 0) mode += kAcqReversedPolarity;
  if (firstPhase) mode += kAcqFirstPhase;
  if (volts == 250) mode += kAcq250V;
  if (volts == 500) mode += kAcq500V;
  return mode;
}

// CapDiff, CapRatio (the smaller over the larger) and CapUnbalance in per cent, below 0.1 %
// taken as none; only when both capacitances were measured.
void ComputeCapacitiveBalance() {
  MeasRecord& r = CurrentMeasRecord();
  const float a = r.CapAE(), b = r.CapBE();
  // Returns without touching the three result fields, which then keep what the record's reset gave
  // them.
  if (a < kBalanceFloor || b < kBalanceFloor) return;
  r.SetCapDiff(std::fabs(a - b));
  float ratio = a / b;
  if (ratio > 1.0f) ratio = b / a;
  r.SetCapRatio(ratio);
  // The difference relative to the mean of both, in per cent: for 40 and 50 it is 10 / 90 * 200,
  // about 22.2, with a CapRatio of 0.8.
  float unbalance = std::fabs((a - b) / (a + b)) * 200.0f;
  if (unbalance < 0.1f) unbalance = 0.0f;
  r.SetCapUnbalance(unbalance);
}

// Lx/L of the interrupted wire from the two wire capacitances: CaE / CbE, or with method 1
// against the mean of both; above 1 the interruption is in the other wire.
void ComputeInterruptionRatio(int32_t method) {
  MeasRecord& r = CurrentMeasRecord();
  const float a = r.CapAE(), b = r.CapBE();
  // Method 1 is a over the mean of a and b, rearranged: for 3 and 6 it gives 2 / (2 + 1) = 0.67,
  // while method 0 gives 0.5.
  float ratio = method == 1 ? 2.0f / (b / a + 1.0f) : a / b;
  // Either method exceeds 1 just when a is larger than b, and then the roles are swapped: 6 and 3
  // give 1.33 first, then 0.67 with the flag set. The flag is never cleared here, so the record
  // must come freshly reset.
  if (ratio > 1.0f) {
    r.SetWireFlag(1);
    ratio = method == 1 ? 2.0f / (a / b + 1.0f) : b / a;
  }
  r.SetCapRatio(ratio);
}

int MeasureResistance2Wire(int32_t) {
  return RunMeasurementCycle(k105);
}
int MeasureResistance2WireGnd(int32_t) {
  return RunMeasurementCycle(k106);
}
int MeasureResistanceDifference(int32_t) {
  return RunMeasurementCycle(k107);
}
int MeasureMutualCapacitance(int32_t) {
  return RunMeasurementCycle(k109);
}
int MeasureCapacitiveBalance(int32_t) {
  return RunMeasurementCycle(k111);
}
int MeasureInterruption(int32_t) {
  // Each visit begins with the mean method, whatever was chosen the last time.
  g_interruptionMethod = 1;
  return RunMeasurementCycle(k117);
}

// Runs its own loop instead of the common cycle: each pass resets the record, waits for
// START/STOP, takes the six steps and checks the leads. Only ESC or POWER on the page, an ESC or
// hardware error in a step, or a good result ends it.
int CalibrateTestLeads(int32_t) {
  MeasRecord& r = CurrentMeasRecord();
  r.SetType(kMeasTestLeadCalibration);
  for (;;) {
    ResetMeasRecord();
    DrawMeasLayout(kMeasTestLeadCalibration, 40, 50, 0, 0, 0);
    if (!WaitForCalibrationStart()) break;
    ClearLayoutLine(175);
    ClearLayoutLine(187);
    ClearLayoutLine(214);
    PrintTextCentredAt(160, 214, txt::kMeasuringInProgressPlease);
    const CountdownPlace c = BridgeCountdown(kMeasTestLeadCalibration, false);
    SetCountdown(txt::kTimeLeft777, c.seconds, c.x, c.y);
    int32_t status = 1;
    // The first aborted step ends the series, and its status decides below whether to begin again
    // or leave.
    for (int i = 0; i < 6 && status > 0; ++i) {
      status = Step(kLeadSteps[i].mode, kLeadSteps[i].count, kLeadSteps[i].skip, kRawLeads[i]);
    }
    StopAcquisition();
    SetCountdown(0, 0, 0, 0);
    // START/STOP during the measurement goes back to the calibration page. A hardware error
    // arrives as the ESC code and leaves through the next line.
    if (status == -kKeyStartStop) continue;
    if (status < 0) break;
    // A lead of 100 ohms or more is no lead.
    const LeadResistances leads = {ReadingOf(DemoStep::kLeads, Quantity::kLeadA),
                                   ReadingOf(DemoStep::kLeads, Quantity::kLeadB),
                                   ReadingOf(DemoStep::kLeads, Quantity::kLeadE)};
    // Written as a negated "all below", so that a reading that is not a number also fails and
    // brings the page back. The lead resistances are replaced only after this test, so a failed or
    // aborted run keeps the earlier ones.
    if (!(leads.a < kLeadLimit && leads.b < kLeadLimit && leads.e < kLeadLimit)) continue;
    SetTestLeadResistances(leads);
    ShowResult(kResultStored);
    break;
  }
  StopAcquisition();
  return 0;
}
