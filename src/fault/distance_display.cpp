// distance_display.cpp: draws the Lx/L, faulty-wire, length, cable, temperature and distance
// lines of a result page; keeps CABLE LENGTH in step with the result's length. Leans on
// fault_location, cable_model_hooks, the measurement record, parameters and value printers.
#include "fault/distance_display.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fault/cable_model_hooks.h"
#include "fault/fault_location.h"
#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "kernel/param_memory.h"
#include "meas/meas_record.h"

namespace {

constexpr int32_t kTextLxRatio = 980;
constexpr int32_t kTextError = 709;
constexpr int32_t kTextFaultyWire = 703;
constexpr int32_t kTextWireA = 912;
constexpr int32_t kTextWireB = 914;
constexpr int32_t kTextLength = 713;
constexpr int32_t kTextCable = 1269;
constexpr int32_t kTextMsCable = 1176;
constexpr int32_t kTextLdCable = 1174;
constexpr int32_t kTextTemperature = 712;
constexpr int32_t kTextDegreesC = 702;
constexpr int32_t kTextDts = 705;
constexpr int32_t kTextDtf = 706;
constexpr int32_t kTextDfs = 707;
constexpr int32_t kTextMetre = 345;
constexpr int32_t kLargeFont = 3;
constexpr int32_t kNormalFont = 2;
constexpr unsigned char kDiameterSign = 0x84;
constexpr int32_t kValueX = 150;
// mOhm/km to Ohm/m.
constexpr float kWireResistanceScale = 1e-6f;
// 0.1 nF/km to F/m.
constexpr float kCapacitanceScale = 1e-13f;

bool Present(float v) {
  return v < NO_VALUE;
}

void PrintMetres(const char* format, float value) {
  PrintFormatted(format, value);
  DrawChar(' ');
  PrintText(kTextMetre);
}

// "label:" ending the label where PrintLabelEquals would end it.
void PrintLabelColon(int32_t x, int32_t y, int32_t labelId) {
  const int colonWidth = CharWidth(':');
  SetCursor(x - colonWidth - 3, y);
  PrintTextRight(labelId);
  SetCursor(x - colonWidth - 1, y);
  DrawChar(':');
}

// A length entered with the result replaces CABLE LENGTH, in whole metres.
void KeepCableLength(float length) {
  float whole = std::trunc(length);
  if (whole > 32767.0f) whole = 32767.0f;
  if (whole < -32767.0f) whole = -32767.0f;
  SetParameter(kParamCableLength, static_cast<uint32_t>(static_cast<int32_t>(whole)));
}

// The cable of a result without a length: the cable model, or the name (cut to seven
// characters and a point when longer than eight) and from the ninth position the diameter.
void ShowCableLine() {
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  PrintLabelColon(120, 143, kTextCable);
  if (snapshot.Kind() == CableSnapshot::kKindMultiSection) {
    SetCursor(120, 155);
    PrintText(kTextMsCable);
    return;
  }
  if (snapshot.Kind() == CableSnapshot::kKindLoaded) {
    SetCursor(120, 155);
    PrintText(kTextLdCable);
    return;
  }
  char line[16] = {};
  const char* name = ParameterText(kParamCableType);
  size_t length = name ? std::strlen(name) : 0;
  if (length > 8) {
    std::memcpy(line, name, 7);
    line[7] = '.';
  } else if (length > 0) {
    std::memcpy(line, name, length);
  }
  const int32_t diameter = GetParameterFixed16(kParamWireDiameter);
  if (diameter != kNoValue16) {
    line[8] = static_cast<char>(kDiameterSign);
    std::snprintf(line + 9, 7, "%-5.2f", diameter * 0.01f);
  }
  for (int i = 0; i < 8; ++i) {
    if (line[i] == 0) line[i] = ' ';
  }
  SetCursor(100, 155);
  DrawString(line);
}

void ShowResistanceDistances(bool valid) {
  const MeasRecord& r = CurrentMeasRecord();
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  PrintLabelEquals(kValueX, 167, kTextTemperature);
  PrintFormatted("%5.1f", GetParameterFixed16(kParamCableTemperature) * 0.1f);
  PrintText(kTextDegreesC);
  if (!valid) return;
  if (snapshot.Version() >= 2 && snapshot.Kind() == CableSnapshot::kKindMultiSection) {
    ShowMultiSectionDistances();
    return;
  }
  if (snapshot.Version() >= 2 && snapshot.Kind() == CableSnapshot::kKindLoaded) {
    ShowLoadedDistances();
    return;
  }
  const int32_t y = Present(r.FaultEmfA()) || Present(r.FaultEmfB()) ? 179 : 191;
  const float perMetre =
      static_cast<int32_t>(GetParameter(kParamWireResistance)) * kWireResistanceScale;
  float d = CANNOT_COMPUTE;
  if (perMetre > 0.0f) d = FaultyWireResistance() / perMetre;
  const bool known = d < NO_VALUE;
  PrintLabelEquals(kValueX, y, kTextDts);
  if (known) FormatDistance(d);
  if (!Present(r.ResX())) return;
  const float lx = r.LxRatio();
  PrintLabelEquals(kValueX, y + 24, kTextDfs);
  if (known) {
    FormatDistance(d - d * lx);
  } else {
    PrintDash();
  }
  PrintLabelEquals(kValueX, y + 12, kTextDtf);
  if (known) {
    FormatDistance(d * lx);
  } else {
    PrintDash();
  }
}

void ShowInterruptionDistances() {
  const MeasRecord& r = CurrentMeasRecord();
  const int32_t cm = GetParameterFixed16(kParamMutualCapacitance);
  const int32_t cg = GetParameterFixed16(kParamWireToGroundCapacitance);
  if (cm == kNoValue16 || cg == kNoValue16) return;
  const float perMetre = EffectiveWireCapacitance(cm, cg);
  // WireFlag 1: wire b is the broken one.
  const bool bBroken = r.WireFlag() != 0;
  const float good = bBroken ? r.CapAE() : r.CapBE();
  const float broken = bBroken ? r.CapBE() : r.CapAE();
  const int32_t method =
      r.SubMode() == kInterruptionEndsJoined ? kInterruptionEndsJoined : kInterruptionEndsOpen;
  // Capacitances that give no positive capacitance per metre, or no wire capacitance,
  // give no distance.
  if (!(perMetre > 0.0f) || !std::isfinite(perMetre) || !Present(good)) return;
  if (method == kInterruptionEndsJoined && !Present(broken)) return;
  const InterruptionDistances d =
      LocateInterruption(method, good, broken, r.CapRatio(), perMetre);
  PrintLabelEquals(kValueX, 191, kTextDts);
  PrintMetres("%5.0f", d.length);
  PrintLabelEquals(kValueX, 203, kTextDtf);
  PrintMetres("%5.0f", d.toBreak);
}

}  // namespace

void ShowLxRatio(int32_t x, int32_t y, float value) {
  SelectFont(kLargeFont);
  PrintLabelEquals(x, y, kTextLxRatio);
  if (!Present(value) || value < 0.0f) {
    PrintText(kTextError);
  } else {
    PrintFormatted("%5.4f", value);
  }
  SelectFont(kNormalFont);
}

void ShowFaultyWire(int32_t x, int32_t y) {
  SetCursor(x, y);
  PrintTextRight(kTextFaultyWire);
  SetCursor(x, y);
  DrawChar(':');
  PrintText(CurrentMeasRecord().WireFlag() == 0 ? kTextWireA : kTextWireB);
}

void FormatDistance(float d) {
  if (d >= 1000.0f) {
    PrintMetres("%5.0f", d);
    PrintSpaces(3);
  } else if (d >= 100.0f) {
    PrintValue4(d, kTextMetre);
  } else {
    PrintMetres("%5.1f", d);
    PrintSpaces(3);
  }
}

void ShowDistances(int32_t mode, bool valid) {
  const MeasRecord& r = CurrentMeasRecord();
  if (Present(r.Length())) {
    const float length = r.Length();
    KeepCableLength(length);
    PrintLabelEquals(165, 143, kTextLength);
    SetCursor(125, 155);
    PrintFormatted("%5.0f", length);
    SetCursor(CursorX() + 2, CursorY());
    PrintText(kTextMetre);
    if (mode == kDistanceResistance && Present(r.ResX())) {
      PrintLabelEquals(kValueX, 215, kTextDfs);
      PrintMetres("%.0f", std::fabs(length - length * r.LxRatio()));
      PrintLabelEquals(kValueX, 203, kTextDtf);
      PrintMetres("%.0f", length * r.LxRatio());
    } else if (mode == kDistanceInterruption && valid) {
      PrintLabelEquals(kValueX, 203, kTextDfs);
      PrintMetres("%.0f", std::fabs(length - length * r.CapRatio()));
      PrintLabelEquals(kValueX, 191, kTextDtf);
      PrintMetres("%.0f", length * r.CapRatio());
    }
    return;
  }
  if (mode == kDistanceLengthOnly || mode == kDistanceCapacitanceLength) return;
  ShowCableLine();
  switch (mode) {
    case kDistanceResistance:
      ShowResistanceDistances(valid);
      break;
    case kDistanceMutualCapacitance: {
      const int32_t cm = GetParameterFixed16(kParamMutualCapacitance);
      if (!valid || cm == kNoValue16 || !Present(r.CapM()) || cm <= 0) break;
      PrintLabelEquals(kValueX, 191, kTextDts);
      PrintValue4(r.CapM() / (cm * kCapacitanceScale), kTextMetre);
      break;
    }
    case kDistanceInterruption:
      if (valid) ShowInterruptionDistances();
      break;
    default:
      break;
  }
}
