// pair_survey.cpp: the pair condition survey: its start page with the MODE choice, the step
// table run into the survey rows, the evaluation of the last pass and the result page.
// Leans on meas_record, acquisition, layout_text, the value printers, the result screen and
// the automatic result entry.
#include "meas/pair_survey.h"

#include <cmath>

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/number_format.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/automatic_result_entry.h"
#include "meas/demo_readings.h"
#include "meas/layout_text.h"
#include "meas/result_screen.h"
#include "ui/dialogs.h"

namespace {

// Both survey codes read the survey's readings.
float SurveyReading(DemoStep step, Quantity quantity) {
  return CurrentDemoReadings().Read(kMeasSurvey, step, quantity);
}

constexpr ParamId kParamSlaveType = 809;
constexpr ParamId kParamInputMode = 811;
constexpr uint32_t kSlaveNone = 34;
// RunSurvey narrows the input mode to one byte and ORs per-step flags into it, so a new mode has
// to fit eight bits and keep clear of SurveyTable's kDischargedBefore and kRelaysReleasedBefore.
constexpr uint16_t kInputAuto = 1;
constexpr uint16_t kInputSensitive = 2;
constexpr uint16_t kInputProtected = 4;

constexpr int32_t kPictureSurvey = 277;
constexpr int32_t kPictureFault = 287;
constexpr int32_t kCountdownSeconds = 100;
constexpr int32_t kAutomaticLastEntry = 9;  // the automatic pass ends after the tenth entry

constexpr float kCapLo = 5e-10f, kCapHi = 2e-5f;
// Subtracted from the two-pole capacitance when a slave is connected. It has the same value as the
// print limit kCapLo but a separate use, so changing one does not call for changing the other.
constexpr float kSlaveCapacitance = 5e-10f;

// The modes of the MODE key in turn, with the input mode each sets.
struct SurveyMode {
  int32_t text;
  uint16_t input;
};
// StartPage steps through these with a modulus of 3, so adding a mode means changing that number
// too.
constexpr SurveyMode kModes[] = {
    {txt::kAuto, kInputAuto},
    {txt::kHighSensitivity, kInputSensitive},
    {txt::kNoiseProtected, kInputProtected},
};

// Automatic input gets the sensitive text as well, because an automatic run measures its first
// pass that way and reads as protected only once RunSurvey has switched the record over.
int32_t ModeTextOf(uint16_t inputMode) {
  return inputMode == kInputProtected ? txt::kProtected : txt::kSensitive;
}

bool IsLeave(int32_t key) { return key == kKeyEsc || key == kKeyPower; }

// The six results of one table row. Their meaning depends on the step: for the difference steps
// f[0] is the dividend and f[1] and f[2] the divisors, while for steps 2 to 4 f[0] is the DC and
// f[1] the AC voltage.
struct Row {
  float f[6];
};
Row RowValues(const SurveyTable& t, int32_t row) {
  Row v;
  for (int i = 0; i < 6; ++i) v.f[i] = t.StepResult(row, i);
  return v;
}

// Slope between two rows, without its sign, so a constant offset common to both rows cancels. Step
// 1 after step 0 gives |(100 - 0) / (0.001 - 0)| = 100000 ohm. Equal divisors give infinity or NaN
// rather than a trap, so callers have to cope with both.
float Quotient(const Row& now, const Row& before, int i) {
  return std::fabs((now.f[0] - before.f[0]) / (now.f[i] - before.f[i]));
}

// Reads keys at the survey's start page; true for START/STOP, false to leave.
bool StartPage(int* modeIndex) {
  MeasRecord& r = CurrentMeasRecord();
  for (;;) {
    ClearScreen();
    ResetMeasRecord();
    // The slave code is stored after the record is reset and before the layout is drawn, because
    // SurveySlaveBox takes its text from the record.
    const int32_t code = SlaveCodeFromParam();
    r.SetSlaveCode(static_cast<uint16_t>(code));
    if (code != 0) SetSlaveInUse(true);
    CurrentCableSnapshot().SetVersion(1);
    DrawSurveyLayout(16, 76, 70, ModeTextOf(r.InputMode()));
    // With no slave selected the survey cannot be started: the inner loop ignores every key but
    // the two that leave, and START/STOP is never looked at.
    if (GetParameter(kParamSlaveType) == kSlaveNone) {
      DrawMarkupText(txt::kErrorForThisMeasurement);
      for (;;) {
        if (IsLeave(GetLogicalKey())) return false;
      }
    }
    ShowLayoutStatusLine(214, txt::kContinueWithStartStop);
    DrawSoftKeyText(3, txt::kMode);
    SetCursor(140, 160);
    PrintTextRight(txt::kMode);
    DrawString(": ");
    PrintText(kModes[*modeIndex].text);
    bool redraw = false;
    // Keys without a function here are swallowed without repainting. MODE and HELP end this loop
    // so that the outer one rebuilds the whole page.
    while (!redraw) {
      const int32_t key = GetLogicalKey();
      if (IsLeave(key)) return false;
      if (key == kKeyStartStop) return true;
      if (key == kKeySoft3) {
        *modeIndex = (*modeIndex + 1) % 3;
        r.SetInputMode(kModes[*modeIndex].input);
        redraw = true;
      } else if (key == kKeyHelp) {
        ShowHelpPage(0, txt::kPairConditionSurveysA);
        redraw = true;
      }
    }
  }
}

// The printing helpers skip a line whose value is NO_VALUE, so clearing these fields leaves their
// lines blank until the protected pass supplies new results.
void ClearPassResults(MeasRecord& r) {
  r.SetFaultResAE(NO_VALUE);
  r.SetFaultResBE(NO_VALUE);
  r.SetFaultEmfA(NO_VALUE);
  r.SetFaultEmfB(NO_VALUE);
  r.SetUdcAB(NO_VALUE);
  r.SetUdcAE(NO_VALUE);
  r.SetUdcBE(NO_VALUE);
  r.SetUacAB(NO_VALUE);
  r.SetUacAE(NO_VALUE);
  r.SetUacBE(NO_VALUE);
  r.SetFaultResAE2(NO_VALUE);
  r.SetFaultResBE2(NO_VALUE);
  r.SetFaultEmfA2(NO_VALUE);
  r.SetFaultEmfB2(NO_VALUE);
  r.SetCapM2Pole(NO_VALUE);
  r.SetCapABPhys(NO_VALUE);
  r.SetCapAEPhys(NO_VALUE);
  r.SetCapBEPhys(NO_VALUE);
  r.SetTanDeltaM(NO_VALUE);
  r.SetTanDeltaAE(NO_VALUE);
  r.SetTanDeltaBE(NO_VALUE);
  r.SetLoopRes(NO_VALUE);
  r.SetResA(NO_VALUE);
  r.SetResB(NO_VALUE);
  r.SetRisoAB(NO_VALUE);
}

void PassCountdown() {
  SetCountdown(txt::kTimeLeft777, kCountdownSeconds, 280, 105);
  UpdateCountdown();
}

// One result line with its label, printed only when the value is present.
void FaultLine(int32_t x, int32_t y, int32_t label, float value) {
  if (value >= NO_VALUE) return;
  PrintLabelEquals(x, y, label);
  PrintValueLimited(value, kUnitOhm, 1.0f, 1e9f, 3);
}
void VoltLine(int32_t x, int32_t y, int32_t label, float value, float lo, float hi) {
  if (value >= NO_VALUE) return;
  PrintLabelEquals(x, y, label);
  PrintVoltage(value, lo, hi, 9);
}
void CapLine(int32_t y, int32_t label, float value) {
  if (value >= NO_VALUE) return;
  PrintLabelEquals(158, y, label);
  PrintValueLimited(value, kUnitFarad, kCapLo, kCapHi, 4);
}
// The uncorrected value decides whether there was a measurement at all; only then does the
// corrected one choose between number and dashes. CANNOT_COMPUTE also passes the test against
// NO_VALUE, so the second check has to exclude it or the dashes would never appear.
void LoopLine(int32_t y, int32_t label, float shown, float uncorrected) {
  if (uncorrected >= NO_VALUE) return;
  if (shown >= NO_VALUE && shown < CANNOT_COMPUTE) return;
  PrintLabelEquals(264, y, label);
  if (shown >= CANNOT_COMPUTE) {
    DrawString("---");  // the leakage correction cannot be computed
    return;
  }
  PrintValueLimited(shown, kUnitOhm, 1.0f, 10000.0f, 4);
}

void DrawSurveyPage() {
  const MeasRecord& r = CurrentMeasRecord();
  DrawSurveyLayout(9, 76, 40, ModeTextOf(r.InputMode()));
  FaultLine(264, 181, txt::kFae1, r.FaultResAE());
  FaultLine(264, 192, txt::kFbe1, r.FaultResBE());
  VoltLine(158, 181, txt::kVaE1, r.FaultEmfA(), 5.0f, 500.0f);
  VoltLine(158, 192, txt::kVbE1, r.FaultEmfB(), 5.0f, 500.0f);

  PrintTextAt(5, 140, txt::kDmmRi2mOhm);
  PrintTextAt(5, 153, txt::kDc);
  VoltLine(53, 153, txt::kVab935, r.UdcAB(), 1.0f, 500.0f);
  VoltLine(53, 164, txt::kVae936, r.UdcAE(), 1.0f, 500.0f);
  VoltLine(53, 175, txt::kVbe937, r.UdcBE(), 1.0f, 500.0f);
  PrintTextAt(5, 192, txt::kAc);
  VoltLine(53, 192, txt::kVab935, r.UacAB(), 1.0f, 350.0f);
  VoltLine(53, 203, txt::kVae936, r.UacAE(), 1.0f, 350.0f);
  VoltLine(53, 214, txt::kVbe937, r.UacBE(), 1.0f, 350.0f);

  FaultLine(264, 203, txt::kFae2, r.FaultResAE2());
  FaultLine(264, 214, txt::kFbe2, r.FaultResBE2());
  VoltLine(158, 203, txt::kVaE2, r.FaultEmfA2(), 1.0f, 500.0f);
  VoltLine(158, 214, txt::kVbE2, r.FaultEmfB2(), 1.0f, 500.0f);

  CapLine(136, txt::kCm, r.CapM2Pole());
  CapLine(147, txt::kCaE, r.CapAEPhys());
  CapLine(158, txt::kCbE, r.CapBEPhys());

  // The correction uses the second pair of fault resistances and stays local to the page. The
  // record keeps the uncorrected loop and wire values, so drawing again does not correct them
  // twice.
  const CorrectedLoop c =
      LeakageCorrectedLoop(r.LoopRes(), r.ResA(), r.ResB(), r.FaultResAE2(), r.FaultResBE2());
  LoopLine(136, txt::kRl, c.loop, r.LoopRes());
  LoopLine(147, txt::kRa, c.a, r.ResA());
  LoopLine(158, txt::kRb, c.b, r.ResB());

  // RunSurvey sets the flags to 1 just for the last drawing of an automatic pass, and back to 0
  // before the protected one.
  if (r.Flags() != 0) {
    FillRectD(5, 119, 100, 17, 0);
    FrameD(5, 119, 100, 17, 1);
    PrintTextCentredAt(55, 122, txt::kOverdriven733);
  }
  if (r.RisoAB() < NO_VALUE) {
    PrintLabelEquals(264, 169, txt::kRiso906);
    PrintValueLimited(r.RisoAB(), kUnitOhm, 1.0f, 1e9f, 2);
  }
  if (SurveyFaultMarker(r.FaultResBE(), r.FaultResAE2(), r.FaultResBE2(), r.RisoAB(),
                        c.loop)) {
    DrawPicture(kPictureFault, 153, 42);
    PrintTextRightAt(150, 46, txt::kFab);
  }
}

}  // namespace

// The order matters: EvaluateSurvey works out steps 1, 8, 10, 12 and 14 from the difference to the
// row directly before, so 0-1, 7-8, 9-10, 11-12 and 13-14 must stay neighbours. Step numbers are
// also the index into the values of SurveyStepValues and the cases of the evaluation. The entry
// with mode 0 ends the table.
const SurveyStep kSurveySteps[16] = {
    {0, kSurveyDischarge | kSurveyRelease, 53, 9, 20, 80},
    {1, 0, 54, 9, 20, 80},
    {2, kSurveyDischarge, 2, 9, 1, 1},
    {3, 0, 3, 9, 1, 1},
    {4, 0, 4, 9, 1, 1},
    {5, 0, 61, 9, 2, 2},
    {6, 0, 55, 9, 2, 2},
    {7, kSurveyDischarge | kSurveyRelease, 53, 9, 20, 80},
    {8, 0, 54, 9, 20, 80},
    {9, kSurveyDischarge, 62, 12, 20, 40},
    {10, 0, 63, 12, 20, 40},
    {11, 0, 53, 12, 20, 40},
    {12, 0, 54, 12, 20, 40},
    {13, kSurveyDischarge | kSurveyRelease, 59, 9, 100, 140},
    {14, 0, 60, 9, 100, 140},
    {0, 0, 0, 0, 0, 0},
};

void SurveyStepValues(int32_t step, int32_t row) {
  const int32_t type = CurrentMeasRecord().Type();
  if (type != kMeasSurvey && type != kMeasSurvey2) return;
  struct Values {
    float f[6];
    float further;
  };
  static constexpr Values kZero = {{0, 0, 0, 0, 0, 0}, 0};
  static constexpr Values kFault = {{100.0f, 0.001f, 0.001f, 0, 0, 0}, 0};
  static constexpr Values kValues[15] = {
      kZero,                                        // 0
      kFault,                                       // 1
      {{20.0f, 0, 0, 10.0f, 0, 0}, 0},              // 2
      {{21.0f, 0.001f, 0.001f, 11.0f, 0, 0}, 0},    // 3
      {{22.0f, 0, 0, 12.0f, 0, 0}, 0},              // 4
      {{0.5f, 1.0f, 0, 1.0f, 1.0f, 0}, 1.0f},       // 5
      kFault,                                       // 6
      kZero,                                        // 7
      {{-10.0f, 0.0005f, 0.0005f, 0, 0, 0}, 0},     // 8
      kFault,                                       // 9
      kZero,                                        // 10
      {{100.0f, 10.0f, 10.0f, 0, 0, 0}, 0},         // 11
      kZero,                                        // 12
      {{100.0f, 9.0f, 11.0f, 0, 0, 0}, 0},          // 13
      kZero,                                        // 14: no values of its own
  };
  if (step < 0 || step > 14 || row < 0 || row >= SurveyTable::kRows) return;
  SurveyTable& t = CurrentSurveyTable();
  const Values& v = kValues[step];
  for (int i = 0; i < 6; ++i) t.SetStepResult(row, i, v.f[i]);
  // There is one final value for the whole table, not one per row, so each step replaces it: step
  // 5 sets 1.0 and step 6 puts it back to 0.
  t.SetFinalValue(v.further);
}

void RunSurvey(const SurveyStep* table) {
  MeasRecord& r = CurrentMeasRecord();
  SurveyTable& t = CurrentSurveyTable();
  // Automatic input counts as not protected here and gets 813; the switch to 812 follows when its
  // pass ends.
  SetParameter(kParamInputMode, r.InputMode() != kInputProtected ? 813u : 812u);
  int32_t row = 0;
  bool pass = true;
  // At most two passes run: only automatic input asks for another, and by then the mode is
  // protected. The row number is not reset between them, so an automatic run puts its first pass
  // in rows 0 to 9 and the protected one from row 10 on, as far as kRows allows.
  while (pass) {
    pass = false;
    ShowResult(kResultDrawOnly);
    PassCountdown();
    for (int entry = 0; table[entry].mode != 0 && row < SurveyTable::kRows; ++entry) {
      const SurveyStep& s = table[entry];
      t.SetStepNumber(row, s.step);
      t.SetStepAcqMode(row, s.mode);
      t.SetSettlingCount(row, s.settling);
      t.SetMeasCount(row, s.count);
      // Built afresh for each row, so the discharge and release marks of one step do not carry
      // over to the next.
      uint8_t input = static_cast<uint8_t>(r.InputMode());
      if (s.flags & kSurveyDischarge) {
        DischargeLine(300);
        input |= SurveyTable::kDischargedBefore;
      }
      if (s.flags & kSurveyRelease) input |= SurveyTable::kRelaysReleasedBefore;
      t.SetStepInputMode(row, input);
      if (SlaveInUse()) SetSlaveRelays(s.relays);
      SurveyStepValues(s.step, row);
      // Tested after the row has been filled, so the tenth step is kept as a result. The break
      // skips the increment at the loop's end, which is why the row is advanced here as well.
      if (r.InputMode() == kInputAuto && entry == kAutomaticLastEntry) {
        // The automatic pass ends here; the whole table follows with protected input.
        r.SetFlags(1);
        ShowResult(kResultDrawOnly);
        WaitInterruptible(2000);
        SetParameter(kParamInputMode, 812);
        r.SetInputMode(kInputProtected);
        r.SetFlags(0);
        ClearPassResults(r);
        ++row;
        ClearScreen();
        pass = true;
        break;
      }
      ++row;
      ShowResult(kResultDrawOnly);
      // The result page begins by clearing the screen, so the caption is printed again at the
      // position given to SetCountdown.
      PrintTextRightAt(280, 105, txt::kTimeLeft777);
      UpdateCountdown();
    }
  }
  StopAcquisition();
  SetCountdown(0, 0, 0, 0);
}

int32_t SurveyLastPassStart(const SurveyTable& t) {
  // The second pass is recognised by its step 0. Row 0 also holds step 0, so the search begins at
  // row 1. After an automatic run it stops at row 10 and returns 10; after a single pass it meets
  // an unused row, whose mode is 0, or the table's end, and returns 0.
  int32_t row = 1;
  while (row < SurveyTable::kRows && t.StepNumber(row) != 0 && t.StepAcqMode(row) != 0) ++row;
  if (row >= SurveyTable::kRows || t.StepAcqMode(row) == 0) return 0;
  return row;
}

// Keeps the sign of a voltage of at least 5 V behind a fault of at most 5 megohm. A NaN voltage or
// an infinite or NaN resistance fails the comparisons, so a division by zero in Quotient ends as
// NO_VALUE.
float SurveySourceVoltage(float emf, float faultRes) {
  return std::fabs(emf) >= 5.0f && faultRes <= 5e6f ? emf : NO_VALUE;
}

void EvaluateSurvey(MeasRecord& r, const SurveyTable& t) {
  const int32_t start = SurveyLastPassStart(t);
  // Stops at the first unused row, so a pass still under way can be evaluated too; results of
  // steps not yet reached are left as they were.
  for (int32_t row = start; row < SurveyTable::kRows && t.StepAcqMode(row) != 0; ++row) {
    const Row v = RowValues(t, row);
    const Row p = row > 0 ? RowValues(t, row - 1) : Row{};
    switch (t.StepNumber(row)) {
      case 1:
      case 8: {
        const float resA = Quotient(v, p, 1);
        const float resB = Quotient(v, p, 2);
        // Extends the line through the previous row to zero f[1], using the slope just found. With
        // 20 V at 0.001 and 5000 ohm this gives 20 - 5 = 15 V. In the step table the previous row
        // is all zero, so the result is 0 V and SurveySourceVoltage turns it into NO_VALUE.
        const float emfA = SurveySourceVoltage(p.f[0] - resA * p.f[1], resA);
        const float emfB = SurveySourceVoltage(p.f[0] - resB * p.f[2], resB);
        if (t.StepNumber(row) == 1) {
          r.SetFaultResAE(resA);
          r.SetFaultResBE(resB);
          r.SetFaultEmfA(emfA);
          r.SetFaultEmfB(emfB);
        } else {
          r.SetFaultResAE2(resA);
          r.SetFaultResBE2(resB);
          r.SetFaultEmfA2(emfA);
          r.SetFaultEmfB2(emfB);
        }
        break;
      }
      case 2:
        r.SetUdcAB(v.f[0]);
        r.SetUacAB(v.f[1]);
        break;
      case 3:
        r.SetUdcAE(v.f[0]);
        r.SetUacAE(v.f[1]);
        break;
      case 4:
        r.SetUdcBE(v.f[0]);
        r.SetUacBE(v.f[1]);
        break;
      case 5:
        // Steps 5 and 6 take their capacitances from the demo readings, not from the row's values.
        r.SetCapM2Pole(SurveyReading(DemoStep::kPair, Quantity::kCapM2Pole));
        break;
      case 6:
        r.SetCapAEPhys(SurveyReading(DemoStep::kWires, Quantity::kCapAEPhys));
        r.SetCapBEPhys(SurveyReading(DemoStep::kWires, Quantity::kCapBEPhys));
        break;
      case 10: {
        r.SetLoopRes(Quotient(v, p, 1));
        // Needs steps 5 and 6 to have run. The wires' capacitances to ground act in series across
        // the pair, so their series value is removed: 50 nF measured with 40 nF on each wire
        // leaves 50 - 20 = 30 nF. This is done before the slave's share is taken off below.
        const float ae = r.CapAEPhys(), be = r.CapBEPhys();
        r.SetCapABPhys(r.CapM2Pole() - ae * be / (ae + be));
        // The slave's 0.5 nF is removed only for a loop under 10000 ohm and a reading above 0.5
        // nF, so the result stays positive.
        if (r.SlaveCode() != 0 && r.LoopRes() < 10000.0f && r.CapM2Pole() > kSlaveCapacitance) {
          r.SetCapM2Pole(r.CapM2Pole() - kSlaveCapacitance);
        }
        break;
      }
      case 12: {
        // Splits the loop into its wires by how the two divisors changed. If f[1] changed 1.5
        // times as much as f[2], ratio is 2 / 2.5 = 0.8. A 1000 ohm loop then gives h = 400 and d
        // = 2 * 400 * 0.25 = 200, so wire a gets 400 and wire b 600 ohm. Above 1 the roles swap,
        // and either way the two add up to the loop.
        const float ratio = std::fabs(2.0f / ((v.f[1] - p.f[1]) / (v.f[2] - p.f[2]) + 1.0f));
        r.SetLxRatio(ratio);
        const float h = std::fabs(r.LoopRes() * 0.5f * ratio);
        float d;
        if (ratio <= 1.0f) {
          d = std::fabs(2.0f * h * (1.0f / ratio - 1.0f));
          r.SetResA((r.LoopRes() - d) * 0.5f);
          r.SetResB(r.ResA() + d);
        } else {
          d = std::fabs(2.0f * h * (1.0f - 1.0f / ratio));
          r.SetResB((r.LoopRes() - d) * 0.5f);
          r.SetResA(r.ResB() + d);
        }
        r.SetF32At(0x0DE, d);
        break;
      }
      case 14:
        r.SetRisoAB(Quotient(v, p, 1));
        break;
      default:
        break;
    }
  }
}

// Has to follow EvaluateSurvey, since it replaces part of what that computed. The loop, both wire
// resistances, the insulation resistance and the AC voltages are not touched and remain as
// evaluated.
void ApplySurveyDemoValues(MeasRecord& r) {
  constexpr DemoStep kPage = DemoStep::kEvaluation;
  r.SetUdcAB(SurveyReading(kPage, Quantity::kUdcAB));
  r.SetUdcAE(SurveyReading(kPage, Quantity::kUdcAE));
  r.SetUdcBE(SurveyReading(kPage, Quantity::kUdcBE));
  r.SetFaultResAE(SurveyReading(kPage, Quantity::kFaultResAE));
  r.SetFaultResBE(SurveyReading(kPage, Quantity::kFaultResBE));
  r.SetFaultEmfA2(SurveyReading(kPage, Quantity::kFaultEmfA2));
  r.SetFaultEmfA(SurveyReading(kPage, Quantity::kFaultEmfA));
  r.SetCapM2Pole(SurveyReading(kPage, Quantity::kCapM2Pole));
  r.SetCapAEPhys(SurveyReading(kPage, Quantity::kCapAEPhys));
  r.SetCapBEPhys(SurveyReading(kPage, Quantity::kCapBEPhys));
  r.SetFaultResAE2(SurveyReading(kPage, Quantity::kFaultResAE2));
  r.SetFaultResBE2(SurveyReading(kPage, Quantity::kFaultResBE2));
}

CorrectedLoop LeakageCorrectedLoop(float rl, float ra, float rb, float fa, float fb) {
  if (rl >= NO_VALUE || ra >= NO_VALUE || fa >= NO_VALUE) return {NO_VALUE, NO_VALUE, NO_VALUE};
  // Where each wire is at most 1 % of its fault resistance, the measured values are returned as
  // they are: 100 ohm against 10000 ohm still counts as negligible.
  if (100.0f * ra <= fa && 100.0f * rb <= fb) return {rl, ra, rb};
  // The leak x solves k x^2 + b x + c = 0. Equal wires or equal fault resistances (k infinite
  // or 0), a quadratic without a real root (k < 0 with a large |k|) or a division by zero
  // further on: the correction cannot be computed, and the page says so rather than print
  // what the arithmetic made of it.
  constexpr CorrectedLoop kNotComputable = {CANNOT_COMPUTE, CANNOT_COMPUTE, CANNOT_COMPUTE};
  const float k = (fa - fb) / (ra - rb);
  const float b = -(fa + fb);
  const float c = -fa * fb;
  const float discriminant = b * b - 4.0f * k * c;
  if (!std::isfinite(k) || k == 0.0f || !(discriminant >= 0.0f)) return kNotComputable;
  const float root = std::sqrt(discriminant);
  // With positive fault resistances and k above 0, c is negative, so the plus sign gives the
  // positive root. For fa 3000, fb 1000 and a wire difference of 100 ohm, k is 20 and the root
  // 16000, so x = (4000 + 16000) / 40 = 500.
  float x = (-b + root) / (2.0f * k);
  if (x < 0.0f) x = (-b - root) / (2.0f * k);
  const float s = (rl - x * fa / (x + fa) - x * fb / (x + fb)) * 0.5f;
  // Takes the parallel fault resistance out of the part of the wire beyond s, then adds s again.
  // If that part reads 200 ohm beside a fault of 1000 ohm, it becomes 200 * 1000 / 800 = 250 ohm.
  const float a2 = (ra - s) * fa / (fa - ra + s) + s;
  const float b2 = (rb - s) * fb / (fb - rb + s) + s;
  if (!std::isfinite(a2) || !std::isfinite(b2) || !std::isfinite(a2 + b2)) return kNotComputable;
  return {a2 + b2, a2, b2};
}

bool SurveyFaultMarker(float faultResBE, float faultResAE2, float faultResBE2, float risoAB,
                       float loop) {
  if (risoAB >= NO_VALUE) return false;
  if (!((faultResAE2 + faultResBE) * 0.9f > risoAB)) return false;
  const float sum = faultResAE2 + faultResBE2;
  // For positive values this asks whether risoAB is below the parallel value of sum and 100 times
  // the loop. With a sum of 200 kilohm and a loop of 1000 ohm the limit is about 66.7 kilohm: 50
  // kilohm gives 4 > 3 and marks a fault, 100 kilohm gives 2 > 3 and does not.
  return sum / risoAB > sum / (100.0f * loop) + 1.0f;
}

void ShowSurveyResult(int32_t) {
  MeasRecord& r = CurrentMeasRecord();
  EvaluateSurvey(r, CurrentSurveyTable());
  ClearScreen();
  ApplySurveyDemoValues(r);
  DrawSurveyPage();
}

// Everything is placed relative to the picture's corner, so x and y move the drawing as a whole.
// At x = 76 the product box spans 16 to 76 and the slave box 252 to 306. The screen is cleared
// first, so callers add their own text afterwards.
void DrawSurveyLayout(int32_t titleY, int32_t x, int32_t y, int32_t modeTextId) {
  ClearScreen();
  PrintTextCentredAt(160, titleY, MeasTypeTitle(CurrentMeasRecord().Type()));
  DrawPicture(kPictureSurvey, x, y);
  PrintTextAt(x + 8, y - 11, txt::kB914);
  PrintTextAt(x + 8, y + 23, txt::kA912);
  // E stands above its wire as A does, and the subscripts of the source voltages clear wire a.
  PrintTextAt(x + 8, y + 57, txt::kE);
  PrintTextRightAt(x + 70, y + 22, txt::kVaE);
  PrintTextRightAt(x + 76, y + 42, txt::kFae);
  PrintTextAt(x + 115, y + 22, txt::kVbE);
  PrintTextAt(x + 108, y + 42, txt::kFbe);
  ProductBox(x, y, modeTextId);
  SurveySlaveBox(x, y);
}

void ProductBox(int32_t x, int32_t y, int32_t textId) {
  FillRectD(x - 60, y - 7, 60, 80, 8);
  FrameD(x - 60, y - 7, 60, 80, 1);
  PrintBoxTextCentredAt(x - 31, y + 6, txt::kTrelan);
  // A text id of 0 leaves the lower line of the box empty.
  if (textId != 0) PrintBoxTextCentredAt(x - 31, y + 57, textId);
}

void SurveySlaveBox(int32_t x, int32_t y) {
  FillRectD(x + 176, y - 7, 54, 55, 8);
  FrameD(x + 176, y - 7, 54, 55, 1);
  PrintBoxTextCentredAt(x + 202, y + 6,
                        SlaveCodeTextId(CurrentMeasRecord().SlaveCode()));
}

int PairSurvey(int32_t) {
  MeasRecord& r = CurrentMeasRecord();
  // Set before anything is drawn or run: the layout's title depends on the type, and
  // SurveyStepValues stores nothing for a type that is not a survey.
  r.SetType(kMeasSurvey);
  int modeIndex = 0;
  for (;;) {
    r.SetInputMode(kInputAuto);
    if (!StartPage(&modeIndex)) return 0;
    if (!EntryLetsMeasure(OpenAutomaticResultEntry())) return 0;
    RunSurvey(kSurveySteps);
    // Only a return of 27 from the result page leads back to the start page for another survey;
    // any other value ends the function.
    if (ShowResult(kResultNew) != 27) return 0;
  }
}
