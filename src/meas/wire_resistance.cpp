// wire_resistance.cpp: the copper and aluminium temperature coefficients, the forward and
// inverse resistance conversions, the view and frozen flags. Leans on the parameter memory.
#include "meas/wire_resistance.h"

#include "kernel/param_memory.h"
#include "meas/meas_state.h"

namespace {

constexpr float kAlphaCopper = 0.00393f;
constexpr float kAlphaAluminium = 0.00401f;
constexpr float kReferenceCelsius = 20.0f;
constexpr float kLeastMilliOhm = 1.0f;
constexpr float kMostMilliOhm = 999999.0f;

WireResistanceState& g_wire = gMeasFloor.wire;

// Only these ids have their access level switched by UpdateWireResistance.
constexpr ParamId kCableDataShownInView[] = {
    kParamCableType,      kParamWireMaterial,      kParamWireDiameter,
    kParamWireResistance, kParamMutualCapacitance, kParamWireToGroundCapacitance};

float AlphaOf(bool isAluminium) {
  return isAluminium ? kAlphaAluminium : kAlphaCopper;
}

// Every material value other than kMaterialAluminium is calculated with the copper coefficient.
bool CableIsAluminium() {
  return GetParameter(kParamWireMaterial) == kMaterialAluminium;
}

float CableCelsius() {
  return GetParameterFixed16(kParamCableTemperature) * 0.1f;
}

// mOhm/km rounded, truncated and kept within 0.001 .. 999.999 Ohm/km.
uint32_t ToMilliOhm(float ohmPerKm) {
  float x = ohmPerKm * 1000.0f + 0.5f;
  // The negated test also catches NaN, so the cast below only ever sees 1 to 999999.
  if (!(x >= kLeastMilliOhm)) x = kLeastMilliOhm;
  if (x > kMostMilliOhm) x = kMostMilliOhm;
  return static_cast<uint32_t>(x);
}

}  // namespace

void UpdateWireResistance() {
  if (g_wire.running) return;
  // Set before the first parameter write and cleared after the last; a return in between would
  // leave it set and block every later call.
  g_wire.running = true;
  if (!g_wire.frozen) {
    float r20 = GetParameter(kParamCableResistance20) * 0.001f;
    // With 100000 mOhm/km at 20 C, copper at 30.0 C gives 1 + 0.00393 * 10 = 1.0393, stored as
    // 103930.
    float factor = 1.0f + AlphaOf(CableIsAluminium()) * (CableCelsius() - kReferenceCelsius);
    SetParameter(kParamWireResistance, ToMilliOhm(factor * r20));
  }
  // Runs even when frozen; levels other than Editable and ReadOnly stay untouched.
  for (ParamId id : kCableDataShownInView) {
    AccessLevel level = GetParameterLevel(id);
    if (g_wire.viewMode && level == AccessLevel::Editable) {
      SetParameterLevel(id, static_cast<uint32_t>(AccessLevel::ReadOnly));
    } else if (!g_wire.viewMode && level == AccessLevel::ReadOnly) {
      SetParameterLevel(id, static_cast<uint32_t>(AccessLevel::Editable));
    }
  }
  g_wire.running = false;
}

void DeriveCableResistance20() {
  float rT = static_cast<int32_t>(GetParameter(kParamWireResistance)) * 0.001f;
  // Same factor as in UpdateWireResistance, here divided out: 103930 at 30.0 C returns to 100000.
  float factor = 1.0f + AlphaOf(CableIsAluminium()) * (CableCelsius() - kReferenceCelsius);
  SetParameter(kParamCableResistance20, ToMilliOhm(rT / factor));
}

float ResistanceAtTemperature(float r20, int16_t temperature, bool isAluminium) {
  return (1.0f + AlphaOf(isAluminium) * (temperature * 0.1f - kReferenceCelsius)) * r20;
}

float ResistanceAt20(int32_t rT, int16_t temperature, uint32_t materialTextId) {
  // Integer division drops the tenths towards zero: 235 counts as 23 and -55 as -5, while
  // ResistanceAtTemperature keeps them.
  int wholeDegrees = temperature / 10;
  float alpha = AlphaOf(materialTextId == kMaterialAluminium);
  return (rT * 0.001f) / (1.0f + alpha * (wholeDegrees - kReferenceCelsius));
}

bool CableDataViewMode() {
  return g_wire.viewMode;
}
// Sets the flag only; the access levels follow at the next UpdateWireResistance.
void SetCableDataViewMode(bool on) {
  g_wire.viewMode = on;
}
bool WireResistanceFrozen() {
  return g_wire.frozen;
}
// Clearing the flag recalculates nothing until UpdateWireResistance runs again.
void SetWireResistanceFrozen(bool on) {
  g_wire.frozen = on;
}
