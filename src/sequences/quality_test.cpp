// quality_test.cpp: the quality test's steps: three insulations, three capacitance steps, the
// balance, the pause to join the far ends and the resistance step; and the corrections of its
// result. Leans on acquisition, meas_layout, the demo readings and the sequence cycle.
#include "sequences/quality_test.h"

#include <cmath>

#include "gfx/draw.h"
#include "gfx/text_ids.h"
#include "kernel/key_input.h"
#include "meas/acquisition.h"
#include "meas/demo_readings.h"
#include "meas/meas_layout.h"
#include "meas/result_screen.h"
#include "sequences/sequence_cycle.h"

namespace {
constexpr int32_t kCountdownSeconds = 123;
constexpr int32_t kRelaysCapacitance = 9;
constexpr int32_t kRelaysLoop = 12;
constexpr int32_t kGridX = 77, kGridY = 42;

constexpr RawStep kRawEAbLa = {{0x0FE, 0x102, 0x116, 0x106, 0x10A, 0x11E}, 0x0EA, 0x10E, 0x110};
constexpr RawStep kRawEbALa = {{0x0FE, 0x102, 0, 0x106, 0x10A, 0}, 0x0EA, 0x10E, 0x110};
constexpr RawStep kRawEaBLa = {{0x112, 0, 0x116, 0x11A, 0, 0x11E}, 0x0EA, 0x122, 0x124};

// Runs a measurement for its status alone: the six readings land in a local array and are dropped,
// so the record's raw values stay as the earlier steps left them.
int32_t ScratchStep(AcqMode mode, int32_t count, int32_t skip) {
  float s[6] = {};
  return Measure(0, mode, count, skip, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], nullptr,
                 nullptr, nullptr);
}

// Runs one step and returns its status: above 0 the values are stored, 1 also makes RunCycle
// redraw the grid, and a negative one ends the cycle. Steps without an acquisition keep the
// initial 1.
int32_t RunStep(int step) {
  MeasRecord& r = CurrentMeasRecord();
  int32_t status = 1;
  switch (step) {
    case 0:
      // Step 0 sets the slave's relays for the capacitance steps too; this function does not
      // switch them again until the loop step.
      if (SlaveInUse()) SetSlaveRelays(kRelaysCapacitance);
      r.SetRisoAB(ReadingOf(DemoStep::kInsulationAB, Quantity::kRisoAB));
      break;
    case 1:
      // The line is discharged between two insulation readings, before the next pair of terminals
      // is read.
      DischargeLine(2000);
      r.SetRisoAE(ReadingOf(DemoStep::kInsulationAE, Quantity::kRisoAE));
      break;
    case 2:
      DischargeLine(2000);
      r.SetRisoBE(ReadingOf(DemoStep::kInsulationBE, Quantity::kRisoBE));
      break;
    case 3:
      status = MeasureIntoRecord(kAcqE_AB_LA, 60, 20, kRawEAbLa);
      if (status > 0) r.SetCapM(ReadingOf(DemoStep::kPair, Quantity::kCapM));
      break;
    case 4:
      status = MeasureIntoRecord(kAcqEB_A_LA, 60, 20, kRawEbALa);
      if (status > 0) r.SetCapAE(ReadingOf(DemoStep::kWireAToBE, Quantity::kCapAE));
      break;
    case 5:
      status = MeasureIntoRecord(kAcqEA_B_LA, 60, 20, kRawEaBLa);
      if (status > 0) r.SetCapBE(ReadingOf(DemoStep::kWireBToAE, Quantity::kCapBE));
      break;
    case 6:
      status = ScratchStep(kAcqE_AB_LA, 60, 20);
      if (status > 0) {
        r.SetCapRatio(ReadingOf(DemoStep::kBalance, Quantity::kCapRatio));
        r.SetCapUnbalance(ReadingOf(DemoStep::kBalance, Quantity::kCapUnbalance));
      }
      break;
    default:
      // By now the far ends are joined, by these relays or by the user in JoinFarEnds, which
      // RunCycle calls before this step.
      if (SlaveInUse()) SetSlaveRelays(kRelaysLoop);
      DischargeLine(300);
      r.SetLoopRes(ReadingOf(DemoStep::kLoop, Quantity::kLoopRes));
      status = ScratchStep(kAcqE_AB_LX, 40, 20);
      // The second acquisition runs only if the first succeeded, and LxRatio is stored only after
      // both; the status returned is that of the last one run.
      if (status > 0) status = ScratchStep(kAcqE_AB_LD, 40, 20);
      if (status > 0) r.SetLxRatio(ReadingOf(DemoStep::kFault, Quantity::kLxRatio));
      break;
  }
  return status;
}

// Without the slave the user joins the far ends before the resistance step; false for ESC.
bool JoinFarEnds() {
  // Discharged before the user is asked to handle the far ends.
  DischargeLine(300);
  DrawMeasLayout(txt::kAutomaticQualityTest, kGridX, kGridY, 1, 3, 0);
  ShowResult(kResultDrawOnly);
  for (;;) {
    const int32_t key = GetLogicalKey();
    if (key == kKeyStartStop) break;
    if (key == kKeyEsc || key == kKeyPower) {
      DischargeLine(300);
      return false;
    }
  }
  // Goes back to the layout variant RunCycle started with; the values measured so far are then
  // drawn on it again.
  DrawMeasLayout(txt::kAutomaticQualityTest, kGridX, kGridY, 1, 2, 0);
  ShowResult(kResultDrawOnly);
  return true;
}

SequenceEnd RunCycle() {
  MeasRecord& r = CurrentMeasRecord();
  ResetMeasRecord();
  // Set after the reset and kept in the record, because ApplyQualityTestCorrections reads it there
  // to decide whether the slave's leads count.
  r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
  DrawMeasLayout(txt::kAutomaticQualityTest, kGridX, kGridY, 0, 2, 0);
  if (r.SlaveCode() != 0) DrawSlaveBox(254, 264, 30);
  SetCountdown(0, kCountdownSeconds, 190, 180);
  for (int step = 0; step <= 7; ++step) {
    if (step == 7 && !SlaveInUse() && !JoinFarEnds()) return SequenceEnd::kLeave;
    const int32_t status = RunStep(step);
    if (status == kStepAbortEsc) return SequenceEnd::kLeave;
    // Has to be tested before the general negative case, which would turn a restart into leaving
    // the test.
    if (status == kStepAbortStart) return SequenceEnd::kRestart;
    if (status < 0) return SequenceEnd::kLeave;
    if (status == 1) ShowResult(kResultDrawOnly);
  }
  DischargeLine(300);
  return SequenceEnd::kResult;
}

// A repeat asks at the start menu again.
constexpr TestSequence kQualityTest = {
    kMeasQualityTest,
    {txt::kAutomaticQualityTest, kGridX, kGridY, txt::kQualityTestChecksA, true},
    true,
    RunCycle};

}  // namespace

// Overwrites LoopRes with the corrected value, so it may run only once per result: a second call
// would take the leads off again. A loop at or above NO_VALUE was not measured and is left alone.
void ApplyQualityTestCorrections(MeasRecord& r, const LeadResistances& leads,
                                 const LeadResistances& slaveLeads) {
  if (r.Type() != kMeasQualityTest || r.LoopRes() >= NO_VALUE) return;
  const bool slave = r.SlaveCode() != 0;
  const float la = leads.a, lb = leads.b;
  // Without a slave its leads count as 0, so the formulas below need no second form.
  const float sa = slave ? slaveLeads.a : 0.0f;
  const float sb = slave ? slaveLeads.b : 0.0f;
  const float loop = NotBelowZero(r.LoopRes() - (la + lb + sa + sb));
  r.SetLoopRes(loop);
  const float k = r.LxRatio();
  // A negative ratio gives no split, so each wire gets half the loop.
  if (k < 0.0f) {
    r.SetResA(loop * 0.5f);
    r.SetResB(loop * 0.5f);
    return;
  }
  // Without a slave this solves k * (la + resA) = lb + resB with resA + resB = loop. With la = lb
  // = 0.5, a raw loop of 101 and k = 1.5: loop is 100, resA = (0.5 + 100 - 0.75) / 2.5 = 39.9,
  // resB = 60.1 and the difference 20.2.
  float resA = std::fabs(lb + sa + sb + loop - (la + sa) * k) / (1.0f + k);
  // One wire cannot take the whole loop, so such a result falls back to equal halves; a loop of 0
  // ends here with both wires 0.
  if (resA >= loop) resA = loop * 0.5f;
  const float resB = NotBelowZero(loop - resA);
  r.SetResA(resA);
  r.SetResB(resB);
  r.SetResDiff(std::fabs(resA - resB));
}

int QualityTest(int32_t) {
  return RunTestSequence(kQualityTest);
}
