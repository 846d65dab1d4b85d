// insulation_measurement.cpp: insulation resistance of the three pairs at 100 or 250 V in either
// polarity, two phases a pair. Leans on acquisition, layouts and the measurement cycle.
#include <cstdio>

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "meas/acquisition.h"
#include "meas/bridge_measurements.h"
#include "meas/demo_readings.h"
#include "meas/layout_text.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"
#include "meas/measurement_cycle.h"
#include "meas/pre_measurement_menu.h"
#include "meas/result_screen.h"

namespace {

constexpr uint32_t kPictureHighVoltage = 10;
constexpr uint32_t kPictureWiringEn = 281;
constexpr uint32_t kPictureWiring2Pole = 282;

constexpr int32_t kTestVolts[3] = {100, 250, 500};  // 500 V is not offered by F1
constexpr int32_t kMeasuringTime = 100;             // the only setting the screen uses
constexpr int32_t kStepCount = 50;                   // count and skip at that setting
constexpr int32_t kDischargeLong = 3000;
constexpr int32_t kDischargeBetween = 1000;
// The first outputs of the phases in the raw area: a-b second and first phase, a-ground and
// b-ground first phase.
constexpr int kOutAB2 = 0x0F0;
constexpr int kOutAB1 = 0x0FC;
constexpr int kOutAE1 = 0x114;
constexpr int kOutBE1 = 0x12C;

constexpr int32_t kColourRed = 2;
constexpr int32_t kColourBlue = 4;

InsulationScreenState& g_insulation = gMeasFloor.insulation;

void PrintSign(const char* sign, int32_t colour, int32_t y) {
  SetTextColours(colour, 15);
  SetCursor(108, y);
  DrawString(sign);
  SetNormalColours();
}

void DrawInsulationPage() {
  const MeasRecord& r = CurrentMeasRecord();
  DrawMeasLayout(kMeasInsulation, 96, 55, 0, 1, 0);
  ClearLayoutLine(9);
  PrintTextCentredAt(160, 9, txt::kInsulationResistance856);
  // The slave's leads on the rows of wires b and a (picture 227 at y 55: rows 67 and 99).
  if (SlaveInUse()) DrawSlaveBox(252, 248, 62);
  ShowLayoutStatusLine(195, txt::kStartTheMeasurementWith727);
  if (SlaveInUse()) {
    // The two lines end above the status line at 195.
    DrawMarkupText(txt::kJoinTheFarEndings1162);
  } else {
    PrintTextCentredAt(160, 160, txt::kOpenTheFarEndings);
    PrintTextCentredAt(160, 172, txt::kOpenTheFarEndings + 1);
  }
  DrawSoftKeyText(1, txt::kVoltage820);
  DrawSoftKeyText(2, txt::kPolarity);
  const bool high = g_insulation.voltageIndex == 1;
  if (high) SetTextColours(kColourRed, 15);
  SetCursor(27, 214);
  PrintFormatted("%d", static_cast<int>(kTestVolts[g_insulation.voltageIndex]));
  PrintText(txt::kV);
  SetNormalColours();
  const bool normal = g_insulation.polarity == 1;
  PrintSign("-", normal ? kColourBlue : kColourRed, normal ? 52 : 85);
  PrintSign("+", normal ? kColourRed : kColourBlue, normal ? 85 : 52);
  // Above the connection picture, whose wire b and a-b insulation it would cover at y 66.
  DrawPicture(r.SubMode() == 1 ? kPictureWiring2Pole : kPictureWiringEn, 130, 24);
  if (high) DrawPicture(kPictureHighVoltage, 5, 15);
}

// One pair in its two phases; the line is discharged after either. A negative answer is the
// abort key of a step, after the long discharge.
int32_t MeasurePair(int32_t baseMode, const RawStep& first, const RawStep& second) {
  const int32_t volts = kTestVolts[g_insulation.voltageIndex];
  int32_t s = MeasureIntoRecord(InsulationMode(baseMode, volts, g_insulation.polarity, true),
                                kStepCount, kStepCount, first);
  if (s > 0) {
    s = MeasureIntoRecord(InsulationMode(baseMode, volts, g_insulation.polarity, false),
                          kStepCount, kStepCount, second);
  }
  DischargeLine(kDischargeLong);
  if (s > 0) MarkOverdriven();
  return s;
}

StepOutcome RunInsulationSteps() {
  MeasRecord& r = CurrentMeasRecord();
  const bool twoPole = r.SubMode() == 1;
  // The measuring page is the result page, drawn into a cleared display: the page before
  // reaches below the result's ring, and only the later updates draw over it.
  ClearScreen();
  ShowResult(kResultDrawOnly);
  const CountdownPlace c = BridgeCountdown(kMeasInsulation, false);
  SetCountdown(txt::kTimeLeft777, c.seconds, c.x, c.y);

  int32_t s = VoltageCheck(1);
  if (s < 0) {
    DischargeLine(kDischargeLong);
    return AbortOutcome(s);
  }
  DischargeLine(kDischargeBetween);

  // a-b
  if ((s = MeasurePair(kAcqB_A_R, {{0x0FC, 0x100}, 0, 0x104, 0x106},
                       {{0x0F0, 0x0F4}, 0, 0x0F8, 0x0FA})) < 0)
    return AbortOutcome(s);
  r.SetRisoAB(ReadingOf(DemoStep::kInsulationAB, Quantity::kRisoAB));
  ShowResult(kResultDrawOnly);
  r.SetF32At(kOutAB2, ReadingOf(DemoStep::kInsulationAB, Quantity::kInsulationOutAB2));

  // a-ground
  ClearLayoutLine(130);
  SetCountdown(txt::kTimeLeft777 + 1, 25, 80, 130);
  if ((s = MeasurePair(twoPole ? kAcqE_A_R : kAcqEB_A_R, {{0x114, 0x118}, 0, 0x11C, 0x11E},
                       {{0x108, 0x10C}, 0, 0x110, 0x112})) < 0)
    return AbortOutcome(s);
  r.SetRisoAE(ReadingOf(DemoStep::kInsulationAE, Quantity::kRisoAE));
  r.SetF32At(kOutAE1, ReadingOf(DemoStep::kInsulationAE, Quantity::kInsulationOutAE1));
  ShowResult(kResultDrawOnly);

  // b-ground
  ClearLayoutLine(130);
  SetCountdown(txt::kTimeLeft777, 25, 278, 130);
  if ((s = MeasurePair(twoPole ? kAcqE_B_R : kAcqEA_B_R, {{0x12C, 0, 0x130}, 0, 0x134, 0x136},
                       {{0x120, 0, 0x124}, 0, 0x128, 0x12A})) < 0)
    return AbortOutcome(s);
  ClearLayoutLine(130);
  SetCountdown(0, 0, 0, 0);

  r.SetRisoBE(ReadingOf(DemoStep::kInsulationBE, Quantity::kRisoBE));
  r.SetUdcAB(ReadingOf(DemoStep::kInsulationBE, Quantity::kUdcAB));
  r.SetF32At(kOutAB1, ReadingOf(DemoStep::kInsulationBE, Quantity::kInsulationOutAB1));
  r.SetF32At(kOutAE1, ReadingOf(DemoStep::kInsulationBE, Quantity::kInsulationOutAE1));
  r.SetF32At(kOutBE1, ReadingOf(DemoStep::kInsulationBE, Quantity::kInsulationOutBE1));
  return StepOutcome::kResult;
}

void EnterInsulation() {
  MeasRecord& r = CurrentMeasRecord();
  r.SetSubMode(0);
  r.SetI16At(MeasRecord::kInsulationTimeSetting, kMeasuringTime);
  g_insulation = InsulationScreenState{};
}

// A new record at every measurement, also after an aborted one, so that no partial result is
// drawn again.
void AfterReset() {
  CurrentMeasRecord().SetSubMode(1);
  SetCountdown(0, 0, 0, 0);
}

void InsulationKey(int32_t key) {
  if (key == kKeySoft1) g_insulation.voltageIndex = 1 - g_insulation.voltageIndex;
  if (key == kKeySoft2) g_insulation.polarity = 1 - g_insulation.polarity;
}

// The chosen voltage and polarity go into the record.
void BeforeSteps() {
  MeasRecord& r = CurrentMeasRecord();
  r.SetI16At(MeasRecord::kInsulationTestVoltage,
             static_cast<int16_t>(kTestVolts[g_insulation.voltageIndex]));
  r.SetU16At(MeasRecord::kInsulationPolarity, static_cast<uint16_t>(g_insulation.polarity));
  if (SlaveInUse()) SetSlaveRelays(BridgeSlaveRelays(kMeasInsulation));
  ClearSoftKeys();
}

constexpr MeasurementCycle kInsulationCycle = {kMeasInsulation,
                                               RecordReset::kEveryMeasurement,
                                               EnterInsulation,
                                               AfterReset,
                                               DrawInsulationPage,
                                               InsulationKey,
                                               BeforeSteps,
                                               RunInsulationSteps,
                                               nullptr};

}  // namespace

int MeasureInsulation(int32_t) {
  return RunMeasurementCycle(kInsulationCycle);
}
