// result_corrections.cpp: the wire split of the resistance measurements after the test leads
// and the loop-closing slave's leads are taken off. Leans on meas_record and calibration_block.
#include "meas/result_corrections.h"

#include <cmath>


namespace {

// The bridge ratio of the two ground-referenced steps: (d1 - x1) / (d2 - x2).
float BridgeRatio(const MeasRecord& r, int d1, int x1, int d2, int x2) {
  return std::fabs((r.F32At(d1) - r.F32At(x1)) / (r.F32At(d2) - r.F32At(x2)));
}

}  // namespace

void ApplyLeadCorrections(MeasRecord& r, const LeadResistances& leads,
                          const LeadResistances& slaveLeads) {
  const int32_t type = r.Type();
  if (type < kMeasResistance2Wire || type > kMeasResistanceDifference) return;
  if (r.LoopRes() >= NO_VALUE) return;
  const float la = leads.a, lb = leads.b, le = leads.e;
  const bool slave = r.SlaveCode() != 0;
  const float sa = slave ? slaveLeads.a : 0.0f;
  const float sb = slave ? slaveLeads.b : 0.0f;
  const float se = slave ? slaveLeads.e : 0.0f;

  const float loop = NotBelowZero(r.LoopRes() - (la + lb + sa + sb));
  r.SetLoopRes(loop);
  if (type == kMeasResistance2Wire) {
    r.SetResA(loop * 0.5f);
    r.SetResB(loop * 0.5f);
    return;
  }
  // The second and third values of the E_AB_LD and E_AB_LX steps, at the offsets each type
  // stores them.
  const float k = type == kMeasResistance2WireGnd ? BridgeRatio(r, 0x0E2, 0x0F2, 0x0E6, 0x0F6)
                                                  : BridgeRatio(r, 0x0E6, 0x0F6, 0x0EA, 0x0FA);
  float resA = std::fabs(lb + sa + sb + loop - (la + sa) * k) / (1.0f + k);
  if (resA >= loop) resA = loop * 0.5f;
  const float resB = NotBelowZero(loop - resA);
  r.SetResA(resA);
  r.SetResB(resB);
  if (r.ResE() < NO_VALUE) r.SetResE(NotBelowZero(r.ResE() - (resA + la + le + sa + se)));
  if (type == kMeasResistanceDifference) {
    const float diff = std::fabs(resA - resB);
    r.SetResDiff(diff);
    r.SetF32At(0x0DE, diff);  // the delta-R line of the result page
  }
}

void ApplyMagnitudeRules(MeasRecord& r) {
  if (r.LxRatio() < 0.0f) r.SetLxRatio(0.0f);
  r.SetLoopRes(std::fabs(r.LoopRes()));
  r.SetResX(std::fabs(r.ResX()));
  r.SetResA(std::fabs(r.ResA()));
  r.SetResB(std::fabs(r.ResB()));
  r.SetResE(std::fabs(r.ResE()));
}
