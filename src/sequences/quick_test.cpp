// quick_test.cpp: the quick test's steps: three voltages, three insulations, three capacitance
// steps and the balance, each step's values on the grid as they come. Leans on acquisition,
// meas_layout, the demo readings and the sequence cycle.
#include "sequences/quick_test.h"

#include "gfx/draw.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "meas/acquisition.h"
#include "meas/demo_readings.h"
#include "meas/meas_layout.h"
#include "meas/result_screen.h"
#include "sequences/sequence_cycle.h"

namespace {
constexpr int32_t kCountdownSeconds = 83;

// Raw sets of the capacitance steps (record offsets).
constexpr RawStep kRawEAbLa = {{0x0FE, 0x102, 0x116, 0x106, 0x10A, 0x11E}, 0x0EA, 0x10E, 0x110};
constexpr RawStep kRawEbALa = {{0x0FE, 0x102, 0, 0x106, 0x10A, 0}, 0x0EA, 0x10E, 0x110};
constexpr RawStep kRawEaBLa = {{0x112, 0, 0x116, 0x11A, 0, 0x11E}, 0x0EA, 0x122, 0x124};

// Measures one voltage pair and stores it by mode. A mode other than kAcqVAB and kAcqVAE is stored
// as b-e, so callers may pass only the three voltage modes.
int32_t VoltageStep(AcqMode mode) {
  MeasRecord& r = CurrentMeasRecord();
  // Both start as NO_VALUE, so a reading that Measure does not fill in is stored as not measured.
  float dc = NO_VALUE, ac = NO_VALUE;
  const int32_t status =
      Measure(0, mode, 1, 0, &dc, &ac, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr);
  // An aborted step returns before the setters, leaving its fields as the reset at the start of
  // the cycle made them.
  if (status < 0) return status;
  if (mode == kAcqVAB) {
    r.SetUdcAB(dc);
    r.SetUacAB(ac);
  } else if (mode == kAcqVAE) {
    r.SetUdcAE(dc);
    r.SetUacAE(ac);
  } else {
    r.SetUdcBE(dc);
    r.SetUacBE(ac);
  }
  return status;
}

// Runs one step of the series. A negative status is an abort, and 1 makes RunCycle redraw the
// grid; the insulation steps have no acquisition to abort and return 1.
int32_t RunStep(int step) {
  MeasRecord& r = CurrentMeasRecord();
  switch (step) {
    case 0: return VoltageStep(kAcqVAB);
    case 1: return VoltageStep(kAcqVAE);
    case 2: return VoltageStep(kAcqVBE);
    case 3:
      DischargeLine(1000);
      r.SetRisoAB(ReadingOf(DemoStep::kInsulationAB, Quantity::kRisoAB));
      DischargeLine(2000);
      r.SetRisoAE(ReadingOf(DemoStep::kInsulationAB, Quantity::kRisoAE));
      return 1;
    case 4:
      DischargeLine(2000);
      r.SetRisoAE(ReadingOf(DemoStep::kInsulationAE, Quantity::kRisoAE));
      return 1;
    case 5:
      DischargeLine(2000);
      r.SetRisoBE(ReadingOf(DemoStep::kInsulationBE, Quantity::kRisoBE));
      return 1;
    case 6: {
      const int32_t status = MeasureIntoRecord(kAcqE_AB_LA, 1, 1, kRawEAbLa);
      if (status < 0) return status;
      // This value is provisional: ComputeQuickTestCapacitances replaces it in step 8. The two
      // physical capacitances stored next are inputs of that calculation.
      r.SetCapM(ReadingOf(DemoStep::kThreePole, Quantity::kCapM));
      r.SetCapAEPhys(ReadingOf(DemoStep::kThreePole, Quantity::kCapAEPhys));
      r.SetCapBEPhys(ReadingOf(DemoStep::kThreePole, Quantity::kCapBEPhys));
      return status;
    }
    case 7: {
      const int32_t status = MeasureIntoRecord(kAcqEB_A_LA, 1, 1, kRawEbALa);
      if (status < 0) return status;
      r.SetCapAE(ReadingOf(DemoStep::kWireAToBE, Quantity::kCapAE));
      return status;
    }
    case 8: {
      const int32_t status = MeasureIntoRecord(kAcqEA_B_LA, 1, 1, kRawEaBLa);
      if (status < 0) return status;
      r.SetCapBE(ReadingOf(DemoStep::kWireBToAE, Quantity::kCapBE));
      // Can run only here, when all four inputs are in the record: the physical ones from step 6,
      // CapAE from step 7 and CapBE from the line above.
      ComputeQuickTestCapacitances(r);
      return status;
    }
    default: {
      // The six raw readings are dropped; only the status of this acquisition counts, and the raw
      // values in the record stay those of steps 6 to 8.
      float scratch[6] = {};
      const int32_t status = Measure(0, kAcqE_AB_LA, 1, 1, &scratch[0], &scratch[1],
                                     &scratch[2], &scratch[3], &scratch[4], &scratch[5],
                                     nullptr, nullptr, nullptr);
      if (status < 0) return status;
      r.SetCapRatio(ReadingOf(DemoStep::kBalance, Quantity::kCapRatio));
      r.SetCapUnbalance(ReadingOf(DemoStep::kBalance, Quantity::kCapUnbalance));
      return status;
    }
  }
}

SequenceEnd RunCycle() {
  MeasRecord& r = CurrentMeasRecord();
  ResetMeasRecord();
  // Comes after the reset, so that the code belongs to the new record.
  r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
  DrawMeasLayout(txt::kAutomaticQuickTest, 75, 50, 0, 2, 0);
  DrawTestSlaveBox();
  DrawSoftKeyText(3, txt::kMode);
  SetCountdown(0, kCountdownSeconds, 190, 180);
  int32_t previous = 1;
  for (int step = 0; step <= 9; ++step) {
    // Asks for a beep when the step before ended with a status other than 1. The insulation steps
    // return 1, so steps 4, 5 and 6 start without one.
    if (step > 0 && previous != 1) SetBeepRequest(kBeepStep);
    const int32_t status = RunStep(step);
    if (status < 0) {
      // From step 6 on an abort gives no result page: ESC leaves the test, and another abort runs
      // the steps again at once without the start menu.
      if (step >= 6) return status == kStepAbortEsc ? SequenceEnd::kLeave : SequenceEnd::kRestart;
      // An abort among the voltages ends the series with what was measured.
      DischargeLine(300);
      // Only steps 0 to 2 can get here, as steps 3 to 5 return 1. ESC still leaves, while another
      // abort shows the result page with the later fields as they were reset.
      return status == kStepAbortEsc ? SequenceEnd::kLeave : SequenceEnd::kResult;
    }
    if (status == 1) ShowResult(kResultDrawOnly);
    previous = status;
  }
  DischargeLine(300);
  return SequenceEnd::kResult;
}

// The false before RunCycle is startMenuAfterResult: a repeat from the result page goes straight
// into the steps, unlike the quality test.
constexpr TestSequence kQuickTest = {
    kMeasQuickTest,
    {txt::kAutomaticQuickTest, 75, 50, txt::kQuickTestChecksA, false},
    false,
    RunCycle};

}  // namespace

void ComputeQuickTestCapacitances(MeasRecord& r) {
  const float aePhys = r.CapAEPhys(), bePhys = r.CapBEPhys();
  const float ae = r.CapAE(), be = r.CapBE();
  // One input at or above CANNOT_COMPUTE is enough to mark both results that way, so a marker
  // value never enters the arithmetic.
  if (aePhys < CANNOT_COMPUTE && bePhys < CANNOT_COMPUTE && ae < CANNOT_COMPUTE &&
      be < CANNOT_COMPUTE) {
    // Each two-pole value less its physical one is an estimate of a-b, and the two are averaged.
    // With aePhys 30, bePhys 60, ae 62 and be 88 the estimates are 32 and 28, so abPhys is 30.
    const float abPhys = ((ae - aePhys) + (be - bePhys)) * 0.5f;
    r.SetCapABPhys(abPhys);
    // The two capacitances to ground lie in series between the wires, in parallel with a-b: in the
    // same example 30 * 60 / 90 + 30 = 50.
    r.SetCapM(aePhys * bePhys / (aePhys + bePhys) + abPhys);
  } else {
    r.SetCapABPhys(CANNOT_COMPUTE);
    r.SetCapM(CANNOT_COMPUTE);
  }
}

int QuickTest(int32_t) {
  return RunTestSequence(kQuickTest);
}
