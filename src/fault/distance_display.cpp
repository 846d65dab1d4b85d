// distance_display.cpp: draws the Lx/L, faulty-wire, length, cable, temperature and distance
// lines of a result page; keeps CABLE LENGTH in step with the result's length. Leans on
// fault_location, cable_model_hooks, the measurement record, parameters and value printers.
#include "fault/distance_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fault/cable_model_hooks.h"
#include "fault/fault_state.h"
#include "fault/fault_location.h"
#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "kernel/param_memory.h"
#include "meas/meas_record.h"
#include "gfx/text_ids.h"

namespace {
constexpr int32_t kLargeFont = 3;
constexpr int32_t kNormalFont = 2;
constexpr unsigned char kDiameterSign = 0x84;
constexpr int32_t kValueX = 150;
// The block of lines under the diagram: the length or cable lines at 143 and 155, then the
// temperature and distance lines down to the soft keys.
constexpr int32_t kBlockTop = 143;
constexpr int32_t kBlockLinesTop = 167;
constexpr int32_t kBlockBottom = 227;
constexpr int32_t kCableLabelX = 120;
constexpr int32_t kCableLineX = 100;
constexpr int32_t kCableModelX = 120;
constexpr int32_t kLengthLabelX = 165;
constexpr int32_t kLengthValueX = 125;
// Past the widest distance ("%5.0f m" and its three blanks) and short of the values of the
// page's right-hand column.
constexpr int32_t kValuesRight = 210;
// mOhm/km to Ohm/m.
constexpr float kWireResistanceScale = 1e-6f;
// 0.1 nF/km to F/m.
constexpr float kCapacitanceScale = 1e-13f;

DistanceBlock& g_block = gFaultFloor.distanceBlock;

void PrintMetres(const char* format, float value) {
  PrintFormatted(format, value);
  DrawChar(' ');
  PrintText(txt::kM);
}

// "label:" ending the label where PrintLabelEquals would end it.
void PrintLabelColon(int32_t x, int32_t y, int32_t labelId) {
  // With a colon 6 wide and x = 120, the label ends at 111 and the colon starts at 113.
  const int colonWidth = CharWidth(':');
  SetCursor(x - colonWidth - 3, y);
  PrintTextRight(labelId);
  SetCursor(x - colonWidth - 1, y);
  DrawChar(':');
}

// A length entered with the result replaces CABLE LENGTH, in whole metres.
void KeepCableLength(float length) {
  // Cuts towards zero, so 812.9 is kept as 812. The limits come before the cast because converting
  // a float outside the integer's range is undefined; they also keep the value within 16 bits. NaN
  // must be ruled out by the caller, as ShowDistances does with Present.
  float whole = std::trunc(length);
  if (whole > 32767.0f) whole = 32767.0f;
  if (whole < -32767.0f) whole = -32767.0f;
  SetParameter(kParamCableLength, static_cast<uint32_t>(static_cast<int32_t>(whole)));
}

// The name of the current cable (cut to seven characters and a point when longer than
// eight) and from the ninth position its diameter.
void FormatCableLine(char (&line)[16]) {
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
}

// The cable of a result without a length: the cable model, or the cable's name and diameter.
void ShowCableLine() {
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  PrintLabelColon(kCableLabelX, kBlockTop, txt::kCable1269);
  if (snapshot.Kind() == CableSnapshot::kKindMultiSection) {
    SetCursor(kCableModelX, 155);
    PrintText(txt::kMsCable);
    return;
  }
  if (snapshot.Kind() == CableSnapshot::kKindLoaded) {
    SetCursor(kCableModelX, 155);
    PrintText(txt::kLdCable);
    return;
  }
  char line[16] = {};
  FormatCableLine(line);
  SetCursor(kCableLineX, 155);
  DrawString(line);
}

// The left end of the lines the block holds, in this language's widths.
int32_t BlockLeft(BlockLines lines) {
  const int32_t equalsLabelEnd = kValueX - CharWidth('=') - 3;
  int32_t left = kLengthValueX;
  left = std::min(left, kLengthLabelX - CharWidth('=') - 3 - TextIdWidth(txt::kLength));
  for (int32_t label : {txt::kDtf, txt::kDfs}) {
    left = std::min(left, equalsLabelEnd - TextIdWidth(label));
  }
  if (lines == BlockLines::kCable) {
    left = std::min(left, kCableLineX);
    left = std::min(left, kCableLabelX - CharWidth(':') - 3 - TextIdWidth(txt::kCable1269));
    for (int32_t label : {txt::kTemp712, txt::kDts}) {
      left = std::min(left, equalsLabelEnd - TextIdWidth(label));
    }
  }
  return std::max(left, 0);
}

// The right end of the two top lines: the longest of the cable line, the cable model and
// the length line, so that a line beside them on the page (the faulty wire) stays.
int32_t TopLinesRight() {
  char line[16] = {};
  FormatCableLine(line);
  int32_t right = kCableLineX + TextWidth(line);
  right = std::max(right, kCableModelX + TextIdWidth(txt::kMsCable));
  right = std::max(right, kCableModelX + TextIdWidth(txt::kLdCable));
  char length[16];
  std::snprintf(length, sizeof length, "%5.0f", 32767.0);
  right = std::max(right, kLengthValueX + TextWidth(length) + 2 + TextIdWidth(txt::kM));
  return std::max(right, kLengthLabelX + 1);
}

void ShowResistanceDistances(bool valid) {
  const MeasRecord& r = CurrentMeasRecord();
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  PrintLabelEquals(kValueX, kBlockLinesTop, txt::kTemp712);
  PrintFormatted("%5.1f", GetParameterFixed16(kParamCableTemperature) * 0.1f);
  PrintText(txt::kDegC702);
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
  PrintLabelEquals(kValueX, y, txt::kDts);
  if (known) FormatDistance(d);
  if (!Present(r.ResX())) return;
  const float lx = r.LxRatio();
  PrintLabelEquals(kValueX, y + 24, txt::kDfs);
  if (known) {
    FormatDistance(d - d * lx);
  } else {
    PrintDash();
  }
  PrintLabelEquals(kValueX, y + 12, txt::kDtf);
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
  PrintLabelEquals(kValueX, 191, txt::kDts);
  PrintMetres("%5.0f", d.length);
  PrintLabelEquals(kValueX, 203, txt::kDtf);
  PrintMetres("%5.0f", d.toBreak);
}

}  // namespace

void ShowLxRatio(int32_t x, int32_t y, float value) {
  SelectFont(kLargeFont);
  PrintLabelEquals(x, y, txt::kLxL);
  if (!Present(value) || value < 0.0f) {
    PrintText(txt::kError);
  } else {
    PrintFormatted("%5.4f", value);
  }
  SelectFont(kNormalFont);
}

void ShowFaultyWire(int32_t x, int32_t y) {
  SetCursor(x, y);
  PrintTextRight(txt::kFaultyWire);
  SetCursor(x, y);
  DrawChar(':');
  PrintText(CurrentMeasRecord().WireFlag() == 0 ? txt::kA912 : txt::kB914);
}

void FormatDistance(float d) {
  if (d >= 1000.0f) {
    PrintMetres("%5.0f", d);
    PrintSpaces(3);
  } else if (d >= 100.0f) {
    PrintValue4(d, txt::kM);
  } else {
    PrintMetres("%5.1f", d);
    PrintSpaces(3);
  }
}

void ShowDistances(int32_t mode, bool valid) {
  const MeasRecord& r = CurrentMeasRecord();
  g_block = {BlockLines::kNone, ScreenClears()};
  if (Present(r.Length())) {
    g_block.shown = BlockLines::kLength;
    const float length = r.Length();
    KeepCableLength(length);
    PrintLabelEquals(kLengthLabelX, kBlockTop, txt::kLength);
    SetCursor(kLengthValueX, 155);
    PrintFormatted("%5.0f", length);
    SetCursor(CursorX() + 2, CursorY());
    PrintText(txt::kM);
    if (mode == kDistanceResistance && Present(r.ResX())) {
      PrintLabelEquals(kValueX, 215, txt::kDfs);
      PrintMetres("%.0f", std::fabs(length - length * r.LxRatio()));
      PrintLabelEquals(kValueX, 203, txt::kDtf);
      PrintMetres("%.0f", length * r.LxRatio());
    } else if (mode == kDistanceInterruption && valid) {
      PrintLabelEquals(kValueX, 203, txt::kDfs);
      PrintMetres("%.0f", std::fabs(length - length * r.CapRatio()));
      PrintLabelEquals(kValueX, 191, txt::kDtf);
      PrintMetres("%.0f", length * r.CapRatio());
    }
    return;
  }
  if (mode == kDistanceLengthOnly || mode == kDistanceCapacitanceLength) return;
  g_block.shown = BlockLines::kCable;
  ShowCableLine();
  switch (mode) {
    case kDistanceResistance:
      ShowResistanceDistances(valid);
      break;
    case kDistanceMutualCapacitance: {
      const int32_t cm = GetParameterFixed16(kParamMutualCapacitance);
      if (!valid || cm == kNoValue16 || !Present(r.CapM()) || cm <= 0) break;
      PrintLabelEquals(kValueX, 191, txt::kDts);
      PrintValue4(r.CapM() / (cm * kCapacitanceScale), txt::kM);
      break;
    }
    case kDistanceInterruption:
      if (valid) ShowInterruptionDistances();
      break;
    default:
      break;
  }
}

void ClearDistances() {
  if (g_block.shown == BlockLines::kNone || g_block.page != ScreenClears()) return;
  const int32_t left = BlockLeft(g_block.shown);
  FillRectD(left, kBlockTop, TopLinesRight() - left, kBlockLinesTop - kBlockTop, 0);
  FillRectD(left, kBlockLinesTop, kValuesRight - left, kBlockBottom - kBlockLinesTop, 0);
}

void ClearDistanceValue(int32_t y) {
  FillRectD(kValueX, y, kValuesRight - kValueX, CurrentDrawState().fontHeight, 0);
}
