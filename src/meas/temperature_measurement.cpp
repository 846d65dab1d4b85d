// temperature_measurement.cpp: the cable temperature screen: connect prompt, the reading with
// its range messages, F3 copies it into parameter 153. Leans on acquisition, the text
// printers, param_memory, key_input and the help page.
#include "meas/temperature_measurement.h"

#include <cmath>

#include "gfx/draw.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/demo_readings.h"
#include "meas/meter_scales.h"
#include "meas/sample_source.h"
#include "meas/wire_resistance.h"
#include "ui/dialogs.h"

namespace {

constexpr ParamId kParamCableTemperature = 153;
constexpr ParamId kParamInputMode = 811;
constexpr uint32_t kInputHighSensitivity = 813;

constexpr float kLowest = -20.0f;
constexpr float kHighest = 60.0f;
constexpr float kNoProbeAbove = 300.0f;
constexpr int32_t kConfirmMs = 2500;
constexpr uint32_t kRedrawTicks = 50;  // the reading is shown anew every half second

bool IsLeave(int32_t key) { return key == kKeyEsc || key == kKeyPower; }

void Centred(int32_t y, int32_t textId) {
  SetCursor(160, y);
  PrintTextCentred(textId);
}

void ClearHintLines() {
  ClearTextLine(180);
  ClearTextLine(192);
  ClearTextLine(204);
}

void DrawStartPage() {
  ClearScreen();
  Centred(12, txt::kTemperatureMeasurement);
  Centred(60, txt::kConnectTheTemperatureProbe);
  Centred(75, txt::kToAAndB);
  ShowStatusLine(204, txt::kStartTheMeasurementWith727);
}

// One showing of the reading; true when it may be copied.
bool ShowReading(float t) {
  FillRectColour(0, 100, 310, 27, 15);
  if (!TemperatureInRange(t)) {
    const TemperatureMessage m = TemperatureRangeMessage(t);
    Centred(100, m.first);
    Centred(115, m.second);
    DrawSoftKeyBox(3);
    ClearHintLines();
    return false;
  }
  SetTextColours(3, 15);
  SetCursor(170, 100);
  PrintTextRight(txt::kTemperature);
  SetNormalColours();
  SetCursor(175, 100);
  PrintFormatted("%5.1f C   ", static_cast<double>(t));
  Centred(180, txt::kSetTheMeasuredTemperature);
  Centred(192, txt::kSetTheMeasuredTemperature + 1);
  Centred(204, txt::kSetTheMeasuredTemperature + 2);
  DrawSoftKeyText(3, txt::kTemp1149);
  return true;
}

void CopyToCableTemperature(float t) {
  ClearHintLines();
  SetParameter(kParamCableTemperature,
               static_cast<uint32_t>(static_cast<uint16_t>(CableTemperatureTenths(t))));
  // The wire resistance follows the temperature at once, as after an edit of the parameter;
  // left alone it would stay at the old temperature's value until the next start-up.
  ValidateParameterById(kParamCableTemperature);
  UpdateWireResistance();
  Centred(180, txt::kTemperatureHasBeenSet);
  Centred(192, txt::kTemperatureHasBeenSet + 1);
  SleepMs(kConfirmMs);
}

enum class Next { Measure, Leave };

// After a stop: F3 copies a valid reading, START/STOP measures again, ESC leaves.
Next Stopped(float t, bool valid) {
  StopAcquisition();
  ClearHintLines();
  ShowStatusLine(204, txt::kStartTheMeasurementWith727);
  for (;;) {
    const int32_t key = GetLogicalKey();
    if (IsLeave(key)) return Next::Leave;
    if (key == kKeyStartStop) return Next::Measure;
    if (key == kKeySoft3 && valid) {
      CopyToCableTemperature(t);
      StopAcquisition();
      ClearHintLines();
      ShowStatusLine(204, txt::kStartTheMeasurementWith727);
    }
  }
}

// Measures until a key says otherwise.
Next Measuring() {
  SetParameter(kParamInputMode, kInputHighSensitivity);
  StartAcquisition(kAcqB_A_HD);
  ClearTextLine(60);
  ClearTextLine(75);
  ClearTextLine(204);
  for (;;) {
    const float t = ReadProbeTemperature();
    const bool valid = ShowReading(t);
    const uint32_t shown = GetTicks();
    while (!KeyAvailable() && GetTicks() - shown < kRedrawTicks) IdlePoll();
    if (!KeyAvailable()) continue;
    const int32_t key = GetLogicalKey();
    if (IsLeave(key)) {
      StopAcquisition();
      return Next::Leave;
    }
    if (key == kKeySoft3 && valid) {
      CopyToCableTemperature(t);
      return Stopped(t, valid);
    }
    if (key == kKeyStartStop) return Stopped(t, valid);
  }
}

}  // namespace

// The probe's reading is the first value of the continuous sample on B-A; a source that
// gives none there, as the demo one, leaves the probe's reading of the demo readings.
float ReadProbeTemperature() {
  float t = CurrentDemoReadings().Read(kAnyMeasurement, DemoStep::kProbe, Quantity::kTemperature);
  GetTicks();  // one pump a reading, the probe's redraw rhythm
  CurrentSampleSource().ReadManualSample(&t, nullptr);
  return t;
}

bool TemperatureInRange(float t) { return t >= kLowest && t <= kHighest; }

TemperatureMessage TemperatureRangeMessage(float t) {
  if (t > kNoProbeAbove) return {txt::kNoTemperatureProbe, txt::kNoTemperatureProbe + 1};
  if (t < kLowest) return {txt::kTemperatureIsTooLow, txt::kTemperatureIsTooLow + 1};
  return {txt::kTemperatureIsTooHigh, txt::kTemperatureIsTooHigh + 1};
}

int32_t CableTemperatureTenths(float t) { return static_cast<int32_t>(std::lround(t * 10.0f)); }

int TemperatureMeasurement(int32_t) {
  DrawStartPage();
  for (;;) {
    const int32_t key = GetLogicalKey();
    if (IsLeave(key)) return 0;
    if (key == kKeyHelp) {
      ShowHelpPage(0, txt::kCableTemperatureMeasuresThe);
      DrawStartPage();
    } else if (key == kKeyStartStop) {
      while (Measuring() == Next::Measure) {
      }
      return 0;
    }
  }
}
