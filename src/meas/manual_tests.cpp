// manual_tests.cpp: the continuous meter screens: they draw a meter face, restart the demo
// acquisition on every redraw and show each new reading until a key is waiting. Leans on
// meter_scales, acquisition, meas_record, calibration_block, dialogs and the number entry.
#include "meas/manual_tests.h"

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/meter_scales.h"
#include "meas/result_registry.h"
#include "meas/result_screen.h"
#include "ui/dialogs.h"
#include "ui/entry_editors.h"
#include "gfx/text_ids.h"

namespace {

constexpr ParamId kParamInputMode = 811;
constexpr uint32_t kInputNoiseProtected = 812;
constexpr uint32_t kInputHighSensitivity = 813;

constexpr int32_t kModeVab = 2;
constexpr int32_t kModeVabFloating = 52;
constexpr int32_t kModeCapacitance = 61;
constexpr int32_t kModeCurrent = 96;
constexpr int32_t kModeLoop = 116;
constexpr int32_t kModeInsulation = 117;

constexpr int32_t kRelaysReleased = 9;
constexpr int32_t kRelaysLoopClosed = 3;

constexpr int32_t kToneLimit = 10;
constexpr int32_t kToneEnd = 1;
constexpr int32_t kToneOff = 0;
constexpr int32_t kShockToneFloor = 100;

constexpr int kLoopAverage = 12;
constexpr int32_t kLimitMin = 10;
constexpr int32_t kLimitMax = 9999;
constexpr int32_t kLimitX = 103;
constexpr int32_t kLimitFieldWidth = 56;  // up to the slave state text

constexpr int32_t kValueColour = 3;

bool IsLeaveKey(int32_t key) {
  return key == kKeyEsc || key == kKeyPower;
}
int LeaveResult(int32_t key) {
  return key == kKeyPower ? 1 : 0;
}

void PrintCentredAt(int32_t textId, int32_t y) {
  SetCursor(160, y);
  PrintTextCentred(textId);
}

// A new demo reading of the sequenced source (no values of its own for the manual type).
bool NewSequencedSample() {
  int32_t status = ReadSample(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return status == kSampleNew || status == kSampleOverdriven;
}
bool NewManualSample() {
  return ReadManualSample(nullptr, nullptr);
}

// Shows readings until a key is waiting and returns that key. Every turn polls the keys and
// the status bar's clock once: a source with a new sample at every request (the headless
// runner's clock moves on at each pump) must not stop the clock. Between manual samples the
// poll awaits the end of the sample wait.
template <typename Sample, typename Show>
int32_t MeasureUntilKey(Sample sample, Show show) {
  for (;;) {
    if (sample()) show();
    if (sample == NewManualSample) AwaitManualSample();
    if (IdlePoll()) break;
  }
  return GetLogicalKey();
}

// After a stop: START/STOP measures again (true); ESC or the power key leave (false, key
// set). Other keys are ignored.
bool WaitForRestart(int32_t* key) {
  for (;;) {
    *key = GetLogicalKey();
    if (*key == kKeyStartStop) return true;
    if (IsLeaveKey(*key)) return false;
  }
}

// The screens between wires a and b that differ only in their page, values and help.
struct MeterScreen {
  int32_t title;
  int32_t mode;
  int32_t help;
  int32_t statusY;
  bool manualSource;      // ReadManualSample, else ReadSample
  bool stopWaits;         // START/STOP stops and waits for START/STOP or ESC
  bool scaleKey;          // F2 toggles the scale range
  void (*drawPage)();     // instructions, labels, soft keys and scale axes
  void (*takeReading)();  // writes the demo reading into the display values
  void (*drawReading)();  // draws the display values (digits and pointers)
};

int RunMeterScreen(const MeterScreen& screen) {
  CurrentMeasRecord().SetType(kMeasPreMeasurement);
  bool running = true;
  bool readingShown = false;
  for (;;) {
    ClearScreen();
    PrintCentredAt(screen.title, 21);
    screen.drawPage();
    ShowStatusLine(screen.statusY, running ? txt::kMeasuringInProgress : txt::kStartTheMeasurementWith727);
    int32_t key;
    if (running) {
      StartAcquisition(screen.mode);
      key = MeasureUntilKey(screen.manualSource ? NewManualSample : NewSequencedSample,
                            [&screen, &readingShown] {
                              screen.takeReading();
                              screen.drawReading();
                              readingShown = true;
                            });
    } else {
      // A stopped meter keeps its last reading on the redrawn page.
      if (readingShown) screen.drawReading();
      key = GetLogicalKey();
    }
    if (IsLeaveKey(key)) {
      StopAcquisition();
      return LeaveResult(key);
    }
    if (key == kKeyHelp) {
      ShowHelpPage(0, screen.help);
    } else if (key == kKeySoft2 && screen.scaleKey) {
      Meter().highRange = !Meter().highRange;
    } else if (key == kKeyStartStop) {
      if (screen.stopWaits) {
        StopAcquisition();
        ShowStatusLine(screen.statusY, txt::kStartTheMeasurementWith727);
        SetBeepRequest(kToneOff);
        if (!WaitForRestart(&key)) return LeaveResult(key);
      } else {
        running = !running;
        if (!running) StopAcquisition();
      }
    }
  }
}

// --- AC-DC voltage between a and b.

void DrawManualVoltagePage() {
  PrintCentredAt(txt::kOpenTheFarEndings, 190);
  PrintCentredAt(txt::kOpenTheFarEndings + 1, 202);
  DrawSoftKeyText(2, txt::kScale);
  DrawScales(kScaleManualVolts, false);
}
void TakeManualVoltage() {
  Meter().manualValue1 = -50.0f;
  Meter().manualValue2 = 15.0f;
}
void DrawManualVoltage() {
  DrawScales(kScaleManualVolts, true);
}

// --- AC-DC current and capacitance.

void PrintMeterValue(int32_t x, int32_t y, int32_t label, float value, int32_t unit, float lo,
                     float hi) {
  SetTextColours(kValueColour, 15);
  PrintLabelEquals(x, y, label);
  PrintValueLimited(value, unit, lo, hi, 3);
  PrintSpaces(3);
  SetNormalColours();
}

void DrawCurrentPage() {
  SetTextColours(kValueColour, 15);
  PrintLabelEquals(140, 90, txt::kDc);
  PrintLabelEquals(140, 120, txt::kAc);
  SetNormalColours();
}
void TakeCurrent() {
  Meter().manualValue1 = 0.000123f;
  Meter().manualValue2 = 0.000456f;
}
void DrawCurrent() {
  if (MeterReadingUnchanged(kModeCurrent, Meter().manualValue1, Meter().manualValue2)) return;
  PrintMeterValue(140, 90, txt::kDc, Meter().manualValue1, kUnitAmpere, 1e-6f, 0.1f);
  PrintMeterValue(140, 120, txt::kAc, Meter().manualValue2, kUnitAmpere, 1e-5f, 0.1f);
}

void DrawCapacitancePage() {
  PrintLabelEquals(140, 90, txt::kCm);
}
void TakeCapacitance() {
  Meter().manualValue1 = 1.23e-7f;
}
void DrawCapacitance() {
  if (MeterReadingUnchanged(kModeCapacitance, Meter().manualValue1, 0.0f)) return;
  PrintMeterValue(140, 90, txt::kCm, Meter().manualValue1, kUnitFarad, 1e-10f, 1e-4f);
}

// --- Insulation resistance between a and b.

void DrawInsulationPage() {
  PrintCentredAt(txt::kOpenTheFarEndings, 170);
  PrintCentredAt(txt::kOpenTheFarEndings + 1, 182);
  DrawScales(kScaleInsulation, false);
}
void TakeInsulation() {
  Meter().manualValue1 = 1.23e8f;
}
void DrawInsulation() {
  DrawScales(kScaleInsulation, true);
}

constexpr MeterScreen kManualVoltage = {
    txt::kAcDcVoltageBetween,      kModeVabFloating,  txt::kAcDcVoltageMeasures, 214, true, true, true,
    DrawManualVoltagePage, TakeManualVoltage, DrawManualVoltage};
constexpr MeterScreen kManualCurrent = {
    txt::kAcDcCurrentBetween, kModeCurrent, txt::kAcDcCurrentMeasures, 214, false, false, false,
    DrawCurrentPage,  TakeCurrent,  DrawCurrent};
constexpr MeterScreen kManualCapacitance = {
    txt::kCapacitanceBetweenAAnd,    kModeCapacitance, txt::kCapacitanceMeasuresTheCapacitance, 214, false, false, false,
    DrawCapacitancePage, TakeCapacitance,  DrawCapacitance};
constexpr MeterScreen kManualInsulation = {
    txt::kInsulationResistanceBetweenA,    kModeInsulation, txt::kInsulationResistanceMeasuresThe995, 214, false, true, false,
    DrawInsulationPage, TakeInsulation,  DrawInsulation};

// --- Voltages of the three wire pairs.

// The record's two voltage fields of channel 2, 3 or 4.
void StorePairReading(int channel, float dc, float ac) {
  MeasRecord& r = CurrentMeasRecord();
  switch (channel) {
    case kScaleVoltsAB:
      r.SetUdcAB(dc);
      r.SetUacAB(ac);
      break;
    case kScaleVoltsAE:
      r.SetUdcAE(dc);
      r.SetUacAE(ac);
      break;
    case kScaleVoltsBE:
      r.SetUdcBE(dc);
      r.SetUacBE(ac);
      break;
    default:
      break;
  }
}

// Waits for the next manual sample of channel into its record fields. False when a key
// came first (the key stays waiting).
bool WaitPairReading(int channel) {
  for (;;) {
    float dc = NO_VALUE, ac = NO_VALUE;
    RecordPairVoltages(channel, &dc, &ac);
    if (ReadManualSample(&dc, &ac)) {
      StorePairReading(channel, dc, ac);
      return true;
    }
    AwaitManualSample();
    if (IdlePoll()) return false;
  }
}

// Shows the readings of channel with their warning until a key is waiting, and returns it.
// The warning box is drawn with the first reading and again only when the level changes;
// every reading renews the tone. A key pressed while a shock warning sounds ends the tone.
int32_t MeasurePairUntilKey(int channel) {
  int shownLevel = -1;
  while (WaitPairReading(channel)) {
    float dc = NO_VALUE, ac = NO_VALUE;
    RecordPairVoltages(channel, &dc, &ac);
    const int level = VoltageDangerLevel(dc, ac);
    if (level != shownLevel) DrawVoltageWarning(90, 174, level);
    shownLevel = level;
    SetBeepRequest(VoltageWarningTone(level));
    DrawScales(channel, true);
    AwaitManualSample();
    if (IdlePoll()) break;  // the keys and the status bar's clock, as between samples
  }
  int32_t key = GetLogicalKey();
  if (BeepRequest() > kShockToneFloor) SetBeepRequest(kToneOff);
  return key;
}

// The channel that F2, F3 or F4 selects from channel (0 the summary).
int ChannelForKey(int channel, int32_t key) {
  if (key == kKeySoft2) return channel == kScaleVoltsAB ? kScaleVoltsAE : kScaleVoltsAB;
  if (key == kKeySoft3) {
    return (channel == kScaleVoltsBE || channel == 0) ? kScaleVoltsAE : kScaleVoltsBE;
  }
  if (key == kKeySoft4) return channel == 0 ? kScaleVoltsBE : 0;
  return channel;
}

// The highest danger level of the three pairs in the record.
int WorstPairLevel() {
  const MeasRecord& r = CurrentMeasRecord();
  int worst = VoltageDangerLevel(r.UdcAB(), r.UacAB());
  int level = VoltageDangerLevel(r.UdcAE(), r.UacAE());
  if (level > worst) worst = level;
  level = VoltageDangerLevel(r.UdcBE(), r.UacBE());
  return level > worst ? level : worst;
}

// The summary of all three pairs. Returns the channel to go on with, or -1 - key when the
// screen is left with ESC or the power key.
int RunVoltageSummary() {
  for (;;) {
    ClearScreen();
    DrawVoltageConnection(0, true);
    PrintCentredAt(txt::kVoltageMeasurements, 9);
    ShowStatusLine(200, txt::kMeasuringInProgress);
    ResetMeasRecord();
    if (MeasureAllVoltages(80, 70, 180, 70) == kKeySoft3) return kScaleVoltsAE;
    // The most severe level of the three pairs is the one shown and sounded.
    ShowVoltageWarning(90, 174, WorstPairLevel());
    DrawSoftKeyText(1, txt::kSave);
    ShowStatusLine(200, txt::kStartTheMeasurementWith727);
    for (;;) {
      int32_t key = GetLogicalKey();
      if (BeepRequest() > kShockToneFloor) SetBeepRequest(kToneOff);
      if (IsLeaveKey(key)) return -1 - key;
      if (key == kKeySoft1) {
        // The dialog covers the page; the result page of the voltages comes back with SAVE.
        ResultActionsOf().saveResult(0);
        ShowResult(kResultNew);
        continue;
      }
      if (key == kKeyHelp) {
        ShowHelpPage(0, txt::kAcDcMeasurementMeasures);
        break;
      }
      if (key == kKeyStartStop) break;
      if (key == kKeySoft2 || key == kKeySoft3 || key == kKeySoft4) return ChannelForKey(0, key);
    }
  }
}

// --- Loop resistance between a and b.

struct LoopScreen {
  int slaveState = 0;
  bool running = true;
  LoopTone tone;
  float sum = 0.0f;
  int count = 0;
  bool readingShown = false;  // an average is on the display
};

void DrawLoopStateLine(const LoopScreen& s) {
  ClearTextLine(214);
  SetCursor(40, 214);
  PrintText(LoopResistanceTone() ? txt::kOn : txt::kOff136);
  SetCursor(kLimitX, 214);
  PrintFormatted("%4.0f", static_cast<double>(LoopResistanceLimit()));
  PrintUnit(kUnitOhm);
  SetCursor(277, 214);
  PrintText(s.slaveState == 0 ? txt::kNone : s.slaveState == 1 ? txt::kOn : txt::kOff136);
}

void DrawLoopPage(const LoopScreen& s) {
  ClearScreen();
  PrintCentredAt(txt::kLoopResistanceBetweenA, 21);
  if (s.slaveState == 0) {
    PrintCentredAt(txt::kJoinTheFarEndings725, 170);
    PrintCentredAt(txt::kJoinTheFarEndings725 + 1, 182);
  } else {
    DrawMarkupText(txt::kJoinTheFarEndings1162);
  }
  ShowStatusLine(194, s.running ? txt::kMeasuringInProgress : txt::kStartTheMeasurementWith727);
  DrawSoftKeyText(1, txt::kTone);
  DrawSoftKeyText(2, txt::kLimit);
  DrawSoftKeyText(4, txt::kQdr451188);
  DrawLoopStateLine(s);
  DrawScales(kScaleLoop, false);
}

void ShowLoopReading(LoopScreen& s) {
  float value = DemoLoopResistance(s.slaveState);
  int32_t request = UpdateLoopTone(s.tone, LoopResistanceTone(), value, LoopResistanceLimit());
  if (request != 0) SetBeepRequest(request);
  s.sum += value;
  if (++s.count < kLoopAverage) return;
  Meter().manualValue1 = s.sum / static_cast<float>(kLoopAverage);
  s.sum = 0.0f;
  s.count = 0;
  DrawScales(kScaleLoop, true);
  s.readingShown = true;
}

}  // namespace

int NextSlaveState(int state) {
  return state == 1 ? 2 : 1;
}

int32_t RelaySettingForSlaveState(int state) {
  return state == 2 ? kRelaysReleased : kRelaysLoopClosed;
}

float DemoLoopResistance(int slaveState) {
  return slaveState == 2 ? 20000.0f : 160.0f;
}

int32_t UpdateLoopTone(LoopTone& tone, bool toneOn, float value, float limit) {
  if (toneOn && value <= limit) {
    tone.below = true;
    return kToneLimit;
  }
  if (tone.below) {
    tone.below = false;
    return kToneEnd;
  }
  return 0;
}

int32_t MeasureAllVoltages(int32_t xDc, int32_t yDc, int32_t xAc, int32_t yAc) {
  DrawVoltageTable(xDc, yDc, 2, false, false);
  DrawVoltageTable(xAc, yAc, 2, false, true);
  static constexpr int kPairs[3] = {kScaleVoltsAB, kScaleVoltsAE, kScaleVoltsBE};
  for (int pair : kPairs) {
    StartAcquisition(pair);
    // Keys wait until the pair's reading is in.
    while (!WaitPairReading(pair)) {
      SleepMs(10);
    }
    DrawVoltageTable(xDc, yDc, 0, true, false);
    DrawVoltageTable(xAc, yAc, 0, true, true);
    if (KeyAvailable() && GetLogicalKey() == kKeySoft3) return kKeySoft3;
  }
  return 0;
}

int VoltageMeasurement(int32_t) {
  SetSlaveRelays(kRelaysReleased);
  CurrentMeasRecord().SetType(kMeasVoltage);
  int channel = kScaleVoltsAB;
  StartAcquisition(kModeVab);
  for (;;) {
    if (channel == 0) {
      int next = RunVoltageSummary();
      if (next < 0) {
        StopAcquisition();
        return LeaveResult(-1 - next);
      }
      channel = next;
    }
    ResetMeasRecord();
    ClearScreen();
    PrintCentredAt(txt::kVoltageMeasurements, 9);
    DrawVoltageConnection(channel, true);
    ShowStatusLine(200, txt::kMeasuringInProgress);
    DrawScales(kScaleVoltsZero, false);
    StartAcquisition(channel);
    int32_t key = MeasurePairUntilKey(channel);
    // START/STOP stops in place, keeping the last reading, and waits for START/STOP or ESC.
    while (key == kKeyStartStop) {
      StopAcquisition();
      ShowStatusLine(200, txt::kStartTheMeasurementWith727);
      SetBeepRequest(kToneOff);
      if (!WaitForRestart(&key)) break;
      ShowStatusLine(200, txt::kMeasuringInProgress);
      StartAcquisition(channel);
      key = MeasurePairUntilKey(channel);
    }
    if (IsLeaveKey(key)) {
      StopAcquisition();
      return LeaveResult(key);
    }
    if (key == kKeySoft1) {
      Meter().highRange = !Meter().highRange;
    } else if (key == kKeySoft2 || key == kKeySoft3 || key == kKeySoft4) {
      channel = ChannelForKey(channel, key);
    } else if (key == kKeyHelp) {
      ShowHelpPage(0, txt::kAcDcMeasurementMeasures);
    }
  }
}

int ManualVoltage(int32_t) {
  return RunMeterScreen(kManualVoltage);
}

int ManualCurrent(int32_t) {
  return RunMeterScreen(kManualCurrent);
}

int ManualCapacitance(int32_t) {
  SetParameter(kParamInputMode, kInputNoiseProtected);
  return RunMeterScreen(kManualCapacitance);
}

int ManualInsulation(int32_t) {
  SetParameter(kParamInputMode, kInputHighSensitivity);
  SetSlaveRelays(kRelaysReleased);
  return RunMeterScreen(kManualInsulation);
}

int ManualLoopResistance(int32_t) {
  CurrentMeasRecord().SetType(kMeasPreMeasurement);
  SetParameter(kParamInputMode, kInputNoiseProtected);
  LoopScreen s;
  for (;;) {
    DrawLoopPage(s);
    int32_t key;
    if (s.running) {
      StartAcquisition(kModeLoop);
      key = MeasureUntilKey(NewSequencedSample, [&s] { ShowLoopReading(s); });
    } else {
      // A stopped meter keeps its last average on the redrawn page.
      if (s.readingShown) DrawScales(kScaleLoop, true);
      key = GetLogicalKey();
    }
    if (IsLeaveKey(key)) {
      StopAcquisition();
      if (s.slaveState == 1) SetSlaveRelays(kRelaysReleased);
      return LeaveResult(key);
    }
    switch (key) {
      case kKeyHelp:
        ShowHelpPage(0, txt::kLoopResistanceMeasuresThe);
        break;
      case kKeySoft4:
        s.slaveState = NextSlaveState(s.slaveState);
        SetSlaveRelays(RelaySettingForSlaveState(s.slaveState));
        break;
      case kKeySoft1:
        SetLoopResistanceTone(!LoopResistanceTone());
        break;
      case kKeySoft2: {
        // The entry field starts on a blank line part, not over the old limit and its unit.
        FillRectD(kLimitX, 214, kLimitFieldWidth, CurrentDrawState().fontHeight, 0);
        int32_t limit = EditInt16(static_cast<int32_t>(LoopResistanceLimit()), 0, kLimitMin,
                                  kLimitMax, kLimitX, 214);
        if (limit >= 0) SetLoopResistanceLimit(static_cast<float>(limit));
        break;
      }
      case kKeyStartStop:
        s.running = !s.running;
        if (!s.running) StopAcquisition();
        break;
      default:
        break;
    }
  }
}
