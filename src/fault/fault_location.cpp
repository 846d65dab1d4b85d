// fault_location.cpp: the lead-corrected loop resistance, the bridge balance turned into Lx/L,
// the 3-point demonstration result, the faulty wire's resistance, the effective wire
// capacitance and the interruption's distances. Leans on meas_record and calibration_block.
#include "fault/fault_location.h"

#include <cmath>

#include "meas/calibration_block.h"
#include "meas/demo_readings.h"
#include "meas/meas_record.h"
#include "meas/result_corrections.h"

namespace {

// The bridge's own offset on the a side, ohm.
constexpr float kBridgeOffsetA = 0.009f;

// Removes the test leads and, when the slave closed the loop, its leads from the loop.
void CorrectLoop(MeasRecord& r, const LeadResistances& leads, const LeadResistances& slave) {
  if (!Present(r.LoopRes())) return;
  float loop = r.LoopRes() - (leads.a + leads.b + slave.a + slave.b);
  if (loop < 0.0f) loop = 0.0f;
  r.SetLoopRes(loop);
  r.SetResA(loop * 0.5f);
  r.SetResB(loop * 0.5f);
}

// Lx/L from the bridge ratio M: k is the ratio of the bridge arms; the lead terms move the
// balance point by what lies in front of each arm.
void LocateFromBridgeRatio(MeasRecord& r, const LeadResistances& leads,
                           const LeadResistances& slave) {
  if (!Present(r.LoopRes()) || !Present(r.LxRatio())) return;
  const float m = r.LxRatio();
  const float loop = r.LoopRes();
  const float k = (2.0f - m) / m;
  float lx = (leads.b - (leads.a - kBridgeOffsetA) * k + loop + slave.a + slave.b) * 2.0f /
             ((1.0f + k) * loop);
  // A zero ratio or an empty loop gives no balance point at all.
  if (!std::isfinite(lx)) {
    r.SetLxRatio(CANNOT_COMPUTE);
    r.SetResX(CANNOT_COMPUTE);
    return;
  }
  if (lx < 0.0f) lx = 0.0f;
  if (lx > 1.0f) lx = 1.0f;
  r.SetLxRatio(lx);
  r.SetResX(r.ResA() * lx);
}

}  // namespace

void EvaluateFaultLocation() {
  MeasRecord& r = CurrentMeasRecord();
  const LeadResistances leads = TestLeadResistances();
  const LeadResistances slave = r.SlaveCode() != 0 ? SlaveLeadResistances() : LeadResistances{};
  switch (r.Type()) {
    case kMeasMurray:
    case kMeasKuepfmueller:
    case kMeasRepeatedDcKuepfmueller:
    case kMeasAcKuepfmueller:
    case kMeasRepeatedAcKuepfmueller:
      CorrectLoop(r, leads, slave);
      LocateFromBridgeRatio(r, leads, slave);
      break;
    case kMeasThreePoint:
      CorrectLoop(r, leads, slave);
      // The evaluation's result in place of the steps'.
      r.SetLxRatio(ReadingOf(DemoStep::kEvaluation, Quantity::kLxRatio));
      r.SetLoopRes(ReadingOf(DemoStep::kEvaluation, Quantity::kLoopRes));
      r.SetResX(ReadingOf(DemoStep::kEvaluation, Quantity::kResX));
      r.SetResA(ReadingOf(DemoStep::kEvaluation, Quantity::kResA));
      r.SetResB(ReadingOf(DemoStep::kEvaluation, Quantity::kResB));
      r.SetFaultResAE(ReadingOf(DemoStep::kEvaluation, Quantity::kFaultResAE));
      break;
    default:
      break;
  }
}

float FaultyWireResistance() {
  const MeasRecord& r = CurrentMeasRecord();
  if (r.Type() == kMeasOldThreePoint || r.Type() == kMeasThreePoint) {
    return r.WireFlag() != 0 ? r.ResB() : r.ResA();
  }
  return r.LoopRes() * 0.5f;
}

float EffectiveWireCapacitance(int32_t cm, int32_t cg) {
  const float m = static_cast<float>(cm);
  const float g = static_cast<float>(cg);
  return (g * m * 2.0f / (m * 4.0f - g)) * 1e-13f;
}

InterruptionDistances LocateInterruption(int32_t method, float good, float broken,
                                         float lxRatio, float perMetre) {
  if (method == kInterruptionEndsJoined) {
    // good = Cw (2L - x), broken = Cw x.
    return {(good + broken) / (2.0f * perMetre), broken / perMetre};
  }
  // good = Cw L, broken = Cw x.
  const float length = good / perMetre;
  return {length, length * lxRatio};
}

void ApplyBridgeResultCorrections() {
  MeasRecord& r = CurrentMeasRecord();
  ApplyLeadCorrections(r, TestLeadResistances(), SlaveLeadResistances());
  // The fault-location types: lead corrections, Lx/L and the resistances to the fault.
  EvaluateFaultLocation();
  ApplyMagnitudeRules(r);
}
