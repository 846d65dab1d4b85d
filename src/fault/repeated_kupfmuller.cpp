// repeated_kupfmuller.cpp: the repeated Küpfmüller screen: its key loop before measuring, the
// sixteen half-measurements with the far ends open and shorted, the series, its passes and
// the result. Leans on acquisition, the demo readings, kupfmuller_statistics, the measurement
// cycle and gfx.
#include "fault/repeated_kupfmuller.h"

#include "base/no_value.h"
#include "fault/kupfmuller_statistics.h"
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
#include "meas/meas_help.h"
#include "meas/meas_record.h"
#include "meas/measurement_cycle.h"
#include "meas/meter_scales.h"
#include "ui/menu_engine.h"

namespace {
// A run alternates between far ends open and far ends shorted, turns each half into the ratio Ia /
// Ib, and reduces the eight pairs to one averaged Lx/L from which the section resistances follow.
// The measurement cycle calls back twice: WaitForStartOfRecord owns the page before the start, and
// MeasureForRecord does the timed run. Both read DC or AC back from the type of the current
// record, so one path serves both methods. Each run shows the loop resistance first, since the
// resistances written at the end are fractions of it.
constexpr uint32_t kPictureOpen = 263;
constexpr uint32_t kPictureShorted = 264;
constexpr ParamId kParamSlaveType = 809;
constexpr ParamId kParamInputMode = 811;
constexpr uint32_t kInputNoiseProtected = 812;
constexpr uint32_t kInputHighSensitivity = 813;
constexpr uint32_t kSlaveQdr20 = 1189;
// The texts inside the instrument and slave boxes stand on the boxes' background.
constexpr int32_t kBoxBackground = 8;
// RunMeasurement indexes this with 0 or 1, so the DC time must stay first.
constexpr int32_t kSeconds[] = {171, 100};  // DC, AC
constexpr int32_t kSlaveExtraSeconds = 16;
constexpr int kPairs = 8;

// Centres on x = 160 in whatever colours are set, so it is called right after ClearScreen, which
// would otherwise wipe it.
void TitleFor(int ac) {
  SetCursor(160, 9);
  PrintTextCentred(ac ? txt::kRepeatedAcKupfmullerMethod : txt::kRepeatedDcKupfmullerMethod);
}

// Before measuring: HELP, F3 MODE and START/STOP; false when the user leaves.
bool WaitForStart(int ac) {
  // The outer loop redraws the whole page and the inner one only waits for keys. HELP and F3 break
  // out of the inner loop, because the help has covered the page and a mode change alters the text
  // in the instrument box.
  for (;;) {
    ClearScreen();
    TitleFor(ac);
    ShowStatusLine(214, txt::kStartTheMeasurementWith727);
    DrawRepeatedKupfmullerDiagram(0);
    DrawMarkupText(txt::kJoinTheFarEndings798);
    DrawSoftKeyText(3, txt::kMode);
    // Repeated with every redraw, so the acquisition is also stopped again after the help page.
    StopAcquisition();
    for (;;) {
      const int32_t key = GetLogicalKey();
      if (key == kKeyEsc || key == kKeyPower) return false;
      if (key == kKeyStartStop) return true;
      if (key == kKeyHelp) {
        ShowMeasHelp();
        break;
      }
      if (key == kKeySoft3) {
        // Any value other than noise protected switches to noise protected, so an unexpected
        // stored value is back in the pair after one key press.
        SetParameter(kParamInputMode, GetParameter(kParamInputMode) == kInputNoiseProtected
                                          ? kInputHighSensitivity
                                          : kInputNoiseProtected);
        break;
      }
    }
  }
}

void PrintCurrent(int32_t y, int32_t label, float amperes) {
  PrintLabelEquals(140, y, label);
  PrintValue4(amperes, kUnitAmpere);
}

// The sixteen half-measurements; the ratios Ia / Ib into open[] and shorted[].
StepOutcome MeasureSeries(float open[kPairs], float shorted[kPairs]) {
  // The latest ratio of each state is kept apart from the arrays, so the running Lx/L can combine
  // halves of neighbouring pairs.
  float lastOpen = 0.0f, lastShort = 0.0f;
  bool first = true;
  for (int n = 0; n < kPairs; ++n) {
    for (int state = 0; state < 2; ++state) {
      DrawRepeatedKupfmullerDiagram(state);
      SetCursor(120, 130);
      PrintText(state ? txt::kShortK : txt::kOpenL);
      // The trailing blanks paint background over what a longer heading left behind.
      PrintFormatted(" %d         ", n + 1);
      HLine(120, 142, 100, 0);
      // The currents of the half before do not stand under the new heading.
      ClearTextLine(156);
      ClearTextLine(168);
      float out = 0.0f;
      const int32_t status = Measure(0, kAcqE_AB_LX, 1, 1, &out, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
      // An abort arrives as the negated key code. Either key gives up the series at once, and the
      // arrays, filled only in part by then, are not evaluated.
      if (status == -kKeyEsc) return StepOutcome::kLeave;
      if (status == -kKeyStartStop) return StepOutcome::kRestart;
      const DemoStep half = state ? DemoStep::kFarEndsShorted : DemoStep::kFarEndsOpen;
      const float ia = ReadingOf(half, Quantity::kCurrentA);
      const float ib = ReadingOf(half, Quantity::kCurrentB);
      PrintCurrent(156, txt::kIa, ia);
      PrintCurrent(168, txt::kIb, ib);
      // The ratio is taken within one half, so both currents belong to the same state of the far
      // ends.
      const float ratio = ia / ib;
      if (state) {
        shorted[n] = lastShort = ratio;
      } else {
        open[n] = lastOpen = ratio;
      }
      // After the very first half lastShort is still 0, so there is nothing to combine. From the
      // second half on the value is refreshed every time, fifteen times in sixteen halves; the
      // open half of pair 2, for example, is combined with the shorted half of pair 1.
      if (!first) {
        PrintLabelEquals(140, 182, txt::kLxL);
        PrintFormatted("%6.4f", static_cast<double>(LxFromCurrentRatios(lastOpen, lastShort)));
      }
      first = false;
      ClearTextLine(200);
    }
  }
  return StepOutcome::kResult;
}

// One measurement from START/STOP to its result fields.
StepOutcome RunMeasurement(int ac) {
  // Asked before anything is drawn, so a refusal leaves the page and the record fields set below
  // untouched.
  if (!EntryLetsMeasure(OpenAutomaticResultEntry())) return StepOutcome::kLeave;
  ClearScreen();
  TitleFor(ac);
  DrawRepeatedKupfmullerDiagram(1);
  // The countdown depends on the method and the slave: 171 s for DC and 100 s for AC, with 16 s
  // added for the QDR slave, which makes 116 s for AC.
  const int32_t seconds = kSeconds[ac ? 1 : 0] +
                          (GetParameter(kParamSlaveType) == kSlaveQdr20 ? kSlaveExtraSeconds : 0);
  SetCountdown(txt::kTimeLeft777, seconds, 190, 214);
  MeasRecord& r = CurrentMeasRecord();
  // Stored before the series because ResX, ResA and ResB are computed from this field afterwards.
  r.SetLoopRes(ReadingOf(DemoStep::kLoop, Quantity::kLoopRes));
  PrintLabelEquals(140, 144, txt::kRl);
  PrintValue4(r.LoopRes(), txt::kOhm);

  float open[kPairs] = {}, shorted[kPairs] = {};
  const StepOutcome outcome = MeasureSeries(open, shorted);
  // The countdown and the acquisition end before the outcome is looked at, so leaving and
  // restarting pass through here as well.
  SetCountdown(0, 0, 0, 0);
  StopAcquisition();
  if (outcome != StepOutcome::kResult) return outcome;

  // The order matters: both discard passes change the series in place, and only then is it written
  // to the record and averaged. Averaging earlier would let the discarded values into Lx/L.
  KupfmullerSeries series = PairSeries(open, shorted);
  DiscardSmallValues(series);
  DiscardOutliers(series);
  WriteSeries(r, series);
  const float average = SeriesAverage(series);
  // NO_VALUE lies above every usable average, so the comparison separates the two cases; a NaN
  // fails it too and is treated as no value. With a loop of 200 ohm and an average of 0.4, each
  // wire gets 100 ohm and ResX is 0.4 * 200 * 0.5 = 40 ohm.
  if (average < NO_VALUE) {
    r.SetLxRatio(average);
    r.SetResX(average * r.LoopRes() * 0.5f);
    r.SetResA(r.LoopRes() * 0.5f);
    r.SetResB(r.LoopRes() * 0.5f);
  } else {
    // All four fields are cleared together so that none keeps a number without its ratio; the loop
    // resistance stays, as it was read on its own.
    r.SetLxRatio(NO_VALUE);
    r.SetResX(NO_VALUE);
    r.SetResA(NO_VALUE);
    r.SetResB(NO_VALUE);
  }
  return StepOutcome::kResult;
}

int RecordIsAc() {
  return CurrentMeasRecord().Type() == kMeasRepeatedAcKuepfmueller ? 1 : 0;
}
bool WaitForStartOfRecord() {
  return WaitForStart(RecordIsAc());
}
StepOutcome MeasureForRecord() {
  return RunMeasurement(RecordIsAc());
}

// The screen's own page before the measurement; a new record at every measurement.
constexpr MeasurementCycle RepeatedCycle(MeasType type) {
  // The fields are filled by position, so the order must follow the struct. The page is drawn by
  // WaitForStartOfRecord in the last slot, which is why the page callbacks are null.
  return {type,
          RecordReset::kEveryMeasurement,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          MeasureForRecord,
          WaitForStartOfRecord};
}
constexpr MeasurementCycle kDcCycle = RepeatedCycle(kMeasRepeatedDcKuepfmueller);
constexpr MeasurementCycle kAcCycle = RepeatedCycle(kMeasRepeatedAcKuepfmueller);

}  // namespace

void DrawRepeatedKupfmullerDiagram(int shortEnd) {
  // The picture comes first because it fills its whole rectangle with the background and would
  // cover the labels.
  DrawPicture(shortEnd ? kPictureShorted : kPictureOpen, 0, 25);
  SetTextColours(0, kBoxBackground);
  SetCursor(40, 55);
  PrintTextCentred(txt::kTrelan);
  SetCursor(272, 83);
  // The slave type parameter holds a text number, so its value can be printed directly as the
  // slave's name.
  PrintTextCentred(static_cast<int32_t>(GetParameter(kParamSlaveType)));
  SetNormalColours();
  SetCursor(117, 27);
  PrintTextCentred(txt::kRx);
  SetCursor(117, 79);
  PrintTextCentred(txt::kRx);
  SetCursor(210, 27);
  PrintTextCentred(txt::kRy);
  SetCursor(210, 59);
  PrintTextCentred(txt::kRy);
  SetCursor(156, 83);
  PrintTextRight(txt::kFae);
  SetCursor(179, 83);
  PrintText(txt::kFbe);
  SetTextColours(0, kBoxBackground);
  // Drawn from the parameter each time, so a redraw after F3 shows the new mode.
  SetCursor(40, 100);
  PrintText(GetParameter(kParamInputMode) == kInputNoiseProtected ? txt::kProtected
                                                                  : txt::kSensitive);
  SetNormalColours();
}

void RepeatedKupfmullerScreen(int ac) {
  RunMeasurementCycle(ac ? kAcCycle : kDcCycle);
}

int RepeatedDcKupfmuller(int32_t) {
  RepeatedKupfmullerScreen(0);
  return kMenuStay;
}

int RepeatedAcKupfmuller(int32_t) {
  RepeatedKupfmullerScreen(1);
  return kMenuStay;
}
