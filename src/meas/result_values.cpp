// result_values.cpp: the value lists of the result pages, printed in the right-hand column
// with the label printer and the range-limited value printers. Leans on meas_record,
// number_format, layout_text and draw.
#include "meas/result_values.h"

#include <cmath>

#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "meas/layout_text.h"
#include "meas/meas_record.h"
#include "gfx/text_ids.h"

namespace {

constexpr float kResistanceLo = 1.0f;
constexpr float kResistanceHi = 10000.0f;
constexpr float kInsulationLo = 10000.0f;
constexpr float kFaultResistanceHi = 1e8f;
constexpr float kCapacitanceLo = 5e-10f;
constexpr float kCapacitanceHi = 2e-5f;

// One "label = value unit" line at the result column; true for a value not measured.
bool ValueLine(int32_t y, int32_t labelId, float value, float scale, int32_t unitId, float lo,
               float hi, int digits) {
  if (value >= NO_VALUE) return true;
  PrintLabelEquals(kResultValueX, y, labelId);
  return PrintValueLimited(value * scale, unitId, lo * scale, hi * scale, digits);
}

// The loss factor of a capacitance, or "---" outside the windows where it means something.
void TanDeltaLine(int32_t y, float capacitance, float tanDelta, float capLo, float capHi) {
  if (capacitance >= NO_VALUE) return;
  PrintLabelEquals(kResultValueX, y, txt::kTanDelta);
  if (capacitance > capLo && capacitance < capHi && tanDelta > -9999.0f && tanDelta < 9999.0f) {
    PrintFormatted("%.4f", static_cast<double>(tanDelta));
  } else {
    DrawString("---");
  }
}

// One block of the voltage lists: its head at (5, y) and three lines at x 53.
void VoltageBlock(int32_t y, int32_t headId, float ab, float aE, float bE, float hi) {
  if (ab >= NO_VALUE && aE >= NO_VALUE && bE >= NO_VALUE) return;
  PrintTextAt(5, y, headId);
  const float values[3] = {ab, aE, bE};
  const int32_t labels[3] = {txt::kVab935, txt::kVae936, txt::kVbe937};
  for (int i = 0; i < 3; ++i) {
    if (values[i] >= NO_VALUE) continue;
    PrintLabelEquals(53, y + 12 * i, labels[i]);
    // Readings below 0.5 V show as 0; there is no lower display bound.
    PrintVoltage(values[i], NO_VALUE, hi, 9);
  }
}

}  // namespace

float ResultLengthKm() {
  const float length = CurrentMeasRecord().Length();
  return length < NO_VALUE ? length * 0.001f : 0.0f;
}

bool ShowLoopResistances() {
  const MeasRecord& r = CurrentMeasRecord();
  const float km = ResultLengthKm();
  const float scale = km > 0.0f ? 1.0f / km : 1.0f;
  const int32_t unit = km > 0.0f ? kUnitOhmPerKm : kUnitOhm;
  if (!ValueLine(142, txt::kRl, r.LoopRes(), scale, unit, kResistanceLo, kResistanceHi, 4)) {
    return false;
  }
  ValueLine(155, txt::kRa, r.ResA(), scale, unit, kResistanceLo, kResistanceHi, 4);
  ValueLine(167, txt::kRb, r.ResB(), scale, unit, kResistanceLo, kResistanceHi, 4);
  return true;
}

bool ShowInsulations(int kind, float upper) {
  const MeasRecord& r = CurrentMeasRecord();
  const float km = ResultLengthKm();
  const float scale = km > 0.0f ? km : 1.0f;
  const int32_t unit = km > 0.0f ? kUnitOhmKm : kUnitOhm;
  const bool twoPole = kind == 2;
  const bool first = ValueLine(142, txt::kRiso906, r.RisoAB(), scale, unit, kInsulationLo, upper, 3);
  ValueLine(155, twoPole ? txt::kRae969 : txt::kRaRae, r.RisoAE(), scale, unit, kInsulationLo,
            upper, 3);
  ValueLine(167, twoPole ? txt::kRbe970 : txt::kRbRbe, r.RisoBE(), scale, unit, kInsulationLo,
            upper, 3);
  return first;
}

bool ShowFaultResistances() {
  const MeasRecord& r = CurrentMeasRecord();
  const bool first =
      ValueLine(142, txt::kRl, r.LoopRes(), 1.0f, kUnitOhm, kResistanceLo, kResistanceHi, 4);
  ValueLine(154, txt::kRx, r.ResX(), 1.0f, kUnitOhm, kResistanceLo, kResistanceHi, 4);
  // Ry is the rest of the faulty wire beyond the fault: wire b for a 3-point result with the
  // wire flag set, else wire a.
  const bool wireB =
      (r.Type() == kMeasThreePoint || r.Type() == kMeasOldThreePoint) && r.WireFlag() != 0;
  const float wire = wireB ? r.ResB() : r.ResA();
  if (wire < NO_VALUE && r.ResX() < NO_VALUE) {
    if (wire <= r.ResX()) {
      // A fault at or beyond the far end: no rest; shown as 0, not clamped to the range.
      ValueLine(166, txt::kRy, 0.0f, 1.0f, kUnitOhm, NO_VALUE, kResistanceHi, 4);
    } else {
      ValueLine(166, txt::kRy, wire - r.ResX(), 1.0f, kUnitOhm, kResistanceLo, kResistanceHi, 4);
    }
  }
  ValueLine(178, txt::kRa, r.ResA(), 1.0f, kUnitOhm, kResistanceLo, kResistanceHi, 4);
  ValueLine(190, txt::kRb, r.ResB(), 1.0f, kUnitOhm, kResistanceLo, kResistanceHi, 4);
  ValueLine(202, txt::kFae, r.FaultResAE(), 1.0f, kUnitOhm, kResistanceLo, kFaultResistanceHi, 3);
  ValueLine(214, txt::kFbe, r.FaultResBE(), 1.0f, kUnitOhm, kResistanceLo, kFaultResistanceHi, 3);
  return first;
}

bool ShowCapacitances(int kind) {
  const MeasRecord& r = CurrentMeasRecord();
  if (kind == 1 && r.Type() != kMeasMutualCapacitance) {
    PrintTextCentredAt(160, 22, txt::kWithShortCircuit);
  } else if (kind == 2) {
    PrintTextCentredAt(160, 22, txt::k2PoleCapacitances);
  } else if (kind == 3) {
    PrintTextCentredAt(160, 22, txt::kPhysicalCapacitances);
  }
  const float km = ResultLengthKm();
  const float scale = km > 0.0f ? 1.0f / km : 1.0f;
  const int32_t unit = km > 0.0f ? kUnitFaradPerKm : kUnitFarad;
  const int32_t cmLabel = kind == 3 ? txt::kCaB : txt::kCm;
  const int32_t aeLabel = kind == 2 ? txt::kCae952 : kind == 3 ? txt::kCaE : txt::kCae945;
  const int32_t beLabel = kind == 2 ? txt::kCbe953 : kind == 3 ? txt::kCbE : txt::kCbe946;
  const bool first =
      ValueLine(142, cmLabel, r.CapM(), scale, unit, kCapacitanceLo, kCapacitanceHi, 4);
  TanDeltaLine(154, r.CapM(), r.TanDeltaM(), 1e-10f, 1e-4f);
  ValueLine(166, aeLabel, r.CapAE(), scale, unit, kCapacitanceLo, kCapacitanceHi, 4);
  TanDeltaLine(178, r.CapAE(), r.TanDeltaAE(), kCapacitanceLo, kCapacitanceHi);
  ValueLine(190, beLabel, r.CapBE(), scale, unit, kCapacitanceLo, kCapacitanceHi, 4);
  TanDeltaLine(202, r.CapBE(), r.TanDeltaBE(), kCapacitanceLo, kCapacitanceHi);
  return first;
}

void ShowVoltageLists() {
  const MeasRecord& r = CurrentMeasRecord();
  VoltageBlock(143, txt::kDc, r.UdcAB(), r.UdcAE(), r.UdcBE(), 500.0f);
  VoltageBlock(185, txt::kAc, r.UacAB(), r.UacAE(), r.UacBE(), 350.0f);
}

void ShowResDiffPercent(int32_t x, int32_t y, float dR) {
  const float loop = CurrentMeasRecord().LoopRes();
  SetCursor(x, y);
  DrawChar('2');
  const int32_t fraction = CursorX() + 1;
  PrintTextCentredAt(fraction + 8, y - 6, txt::kDeltaR);
  HLineD(fraction, y + 5, 17, 1);
  PrintTextCentredAt(fraction + 8, y + 6, txt::kRl);
  SetCursor(fraction + 20, y);
  DrawChar('=');
  SetCursor(CursorX() + 2, y);
  if (dR < NO_VALUE && loop < NO_VALUE && loop > 0.0f) {
    PrintFormatted("%3.1f%%", static_cast<double>(2.0f * dR / loop * 100.0f));
  } else {
    DrawString("---");
  }
}
