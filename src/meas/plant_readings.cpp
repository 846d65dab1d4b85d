// plant_readings.cpp: the readings each measurement's steps end with, read off the plant's
// circuit of the scenario in use: the plant's side of the demo readings. Leans on
// cable_plant, demo_readings, the measurement record and the calibration block.
#include "meas/plant_readings.h"

#include <cmath>

#include "base/no_value.h"
#include "meas/acquisition.h"
#include "meas/cable_plant.h"
#include "meas/calibration_block.h"
#include "meas/demo_readings.h"
#include "meas/meas_record.h"

namespace {

using S = DemoStep;
using Q = Quantity;
using C = PlantCapacitance;

constexpr double kTestVolts = 70.0;

float Noisy(double v) {
  if (!(std::fabs(v) < NO_VALUE)) return NO_VALUE;
  return PlantNoisy(static_cast<float>(v));
}

// The far ends each type asks for (before the scenario's rule).
FarEnds Asked(MeasType type, DemoStep step) {
  switch (type) {
    case kMeasResistance2WireGnd:
    case kMeasResistanceDifference:
    case kMeasQualityTest:
      return step == S::kLoop || step == S::kFault ? FarEnds::kJoinedEarthed : FarEnds::kOpen;
    case kMeasResistance2Wire:
    case kMeasMurray:
    case kMeasThreePoint:
    case kMeasKuepfmueller:
    case kMeasAcKuepfmueller:
    case kMeasRepeatedDcKuepfmueller:
    case kMeasRepeatedAcKuepfmueller:
      return step == S::kFarEndsOpen ? FarEnds::kOpen : FarEnds::kJoined;
    case kMeasInterruption:
      // The method in SubMode: 1 with the far ends joined, 0 open.
      return CurrentMeasRecord().SubMode() != 0 ? FarEnds::kJoined : FarEnds::kOpen;
    default:
      return FarEnds::kOpen;
  }
}

PlantSetup SetupFor(const CableScenario& s, MeasType type, DemoStep step) {
  return {PlantFarEnds(s, Asked(type, step)), CurrentMeasRecord().SlaveCode() != 0};
}

// The same cable with one wire swapped for a healthy spare of the same sections: wire b
// (keepA) or wire a (the old wire b moved to a's place).
CableScenario WithSpare(const CableScenario& s, bool keepA) {
  CableScenario t = s;
  t.faultCount = 0;
  for (int i = 0; i < s.faultCount; ++i) {
    ScenarioFault f = s.faults[i];
    if (f.kind == FaultKind::kShort) continue;  // the spare touches neither wire
    if (keepA ? f.wire != 0 : f.wire != 1) continue;
    f.wire = 0;
    t.faults[t.faultCount++] = f;
  }
  // The spare is connected with wire b's lead; in the loop b-c, wire b takes a's place.
  if (!keepA) t.leadsOhm[0] = s.leadsOhm[1];
  return t;
}

// The 3-point method on the circuit: the three loops a-b, a-c, b-c with the spare wire c give
// each wire's own resistance, the bridge on the loop a-c the resistance up to the fault; the
// leads come off as the instrument knows them (its calibration).
struct ThreePoint {
  double lx, loop, rx, ra, rb;
};
ThreePoint ThreePointOf(const CableScenario& s, bool slave) {
  const PlantSetup joined = {PlantFarEnds(s, FarEnds::kJoined), slave};
  const CableScenario ac = WithSpare(s, true), bc = WithSpare(s, false);
  const double lab = PlantResistance(s, joined, kTermA, kTermB);
  const double lac = PlantResistance(ac, joined, kTermA, kTermB);
  const double lbc = PlantResistance(bc, joined, kTermA, kTermB);
  const LeadResistances leads = TestLeadResistances();
  const LeadResistances sl = slave ? SlaveLeadResistances() : LeadResistances{};
  // Each loop holds two wires, two test leads and, with the slave, two of its leads.
  const double far = sl.a + sl.b;
  const double ra = 0.5 * (lab + lac - lbc) - leads.a - 0.5 * far;
  const double rb = lab - leads.a - leads.b - far - ra;
  // The bridge on a-c balances where k times the a arm equals the rest of the loop.
  const double m = PlantBridgeRatio(ac, slave);
  const double k = (2.0 - m) / m;
  const double loopAc = lac - leads.a - leads.b - far;
  const double rx = (leads.b + far + loopAc - leads.a * k) / (1.0 + k);
  return {ra > 0 ? rx / ra : NO_VALUE, ra + rb, rx, ra, rb};
}

// The Küpfmüller bridge ratio: the joined loop's balance corrected by the current ratio with
// the far ends open, which holds the other wire's leak: M (r1 - r2) / (r1 - 1).
double KupfmullerRatio(const CableScenario& s, bool slave) {
  const PlantCurrents open =
      PlantFaultCurrents(s, {PlantFarEnds(s, FarEnds::kOpen), slave}, kTestVolts);
  const PlantCurrents joined =
      PlantFaultCurrents(s, {PlantFarEnds(s, FarEnds::kJoined), slave}, kTestVolts);
  if (open.b == 0.0 || joined.b == 0.0) return NO_VALUE;
  const double r1 = open.a / open.b, r2 = joined.a / joined.b;
  const double m = 2.0 / (r2 + 1.0);
  // Without a leak on wire b the open ends carry no current in b: plain Murray.
  if (!(std::fabs(r1) < 1e12) || r1 == 1.0) return m;
  return m * (r1 - r2) / (r1 - 1.0);
}

double Capacitance(const CableScenario& s, FarEnds ends, C which) {
  return PlantCapacitanceF(s, ends, which);
}

float Insulation(const CableScenario& s, const PlantSetup& open, Q q) {
  // Wire to ground with the other wire guarded; SubMode 0 of the insulation screen measures
  // each wire against the other wire and ground together.
  const bool together =
      CurrentMeasRecord().Type() == kMeasInsulation && CurrentMeasRecord().SubMode() == 0;
  switch (q) {
    case Q::kRisoAB:
      return Noisy(PlantInsulationOhm(s, open, kAcqB_A_R));
    case Q::kRisoAE:
      return Noisy(PlantInsulationOhm(s, open, together ? kAcqEB_A_R : kAcqE_A_R));
    case Q::kRisoBE:
      return Noisy(PlantInsulationOhm(s, open, together ? kAcqEA_B_R : kAcqE_B_R));
    default:
      return NO_VALUE;
  }
}

struct PlantReadings final : DemoReadings {
  float Read(MeasType type, DemoStep step, Quantity q) override {
    const CableScenario* active = ActiveCableScenario();
    if (active == nullptr) return TableDemoReadings().Read(type, step, q);
    const CableScenario& s = *active;
    const PlantSetup setup = SetupFor(s, type, step);
    const PlantSetup open = {PlantFarEnds(s, FarEnds::kOpen), setup.slave};
    const float v = ReadingFor(s, type, step, q, setup, open);
    // What the circuit does not hold (loss factors, raw outputs) stays as in the table.
    return v == kNotFromPlant ? TableDemoReadings().Read(type, step, q) : v;
  }

  static constexpr float kNotFromPlant = -1.5e38f;

  static float ReadingFor(const CableScenario& s, MeasType type, DemoStep step, Q q,
                          const PlantSetup& setup, const PlantSetup& open) {
    switch (step) {
      case S::kVoltages:
        switch (q) {
          case Q::kUdcAB:
            return Noisy(s.dcV[0]);
          case Q::kUacAB:
            return Noisy(s.acV[0]);
          case Q::kUdcAE:
            return Noisy(s.dcV[1]);
          case Q::kUacAE:
            return Noisy(s.acV[1]);
          case Q::kUdcBE:
            return Noisy(s.dcV[2]);
          case Q::kUacBE:
            return Noisy(s.acV[2]);
          default:
            return kNotFromPlant;
        }
      case S::kProbe:
        return q == Q::kTemperature ? PlantProbeTemperature(s) : kNotFromPlant;
      case S::kLeads:
        // CAL OF TEST LEADS with the test leads shorted together at their far end.
        if (q == Q::kLeadA) return Noisy(s.leadsOhm[0]);
        if (q == Q::kLeadB) return Noisy(s.leadsOhm[1]);
        if (q == Q::kLeadE) return Noisy(s.leadsOhm[2]);
        return kNotFromPlant;
      case S::kLoop:
        return Loop(s, type, q, setup);
      case S::kFault:
        return Fault(s, type, q, setup, open);
      case S::kEvaluation:
        return Evaluation(s, type, q, setup, open);
      case S::kInsulationAB:
      case S::kInsulationAE:
      case S::kInsulationBE:
        if (q == Q::kUdcAB) return Noisy(s.dcV[0]);
        if (q == Q::kRisoAB || q == Q::kRisoAE || q == Q::kRisoBE) return Insulation(s, open, q);
        return kNotFromPlant;
      case S::kPair:
        if (q == Q::kCapM || q == Q::kCapM2Pole)
          return Noisy(Capacitance(s, setup.farEnds, C::kMutual));
        return kNotFromPlant;
      case S::kThreePole:
        if (q == Q::kCapM) return Noisy(Capacitance(s, FarEnds::kOpen, C::kMutual));
        if (q == Q::kCapABPhys) return Noisy(Capacitance(s, FarEnds::kOpen, C::kPartialAB));
        if (q == Q::kCapAEPhys) return Noisy(Capacitance(s, FarEnds::kOpen, C::kPartialA));
        if (q == Q::kCapBEPhys) return Noisy(Capacitance(s, FarEnds::kOpen, C::kPartialB));
        return kNotFromPlant;
      case S::kWires:
        if (q == Q::kCapAE) return Noisy(Capacitance(s, setup.farEnds, C::kWireA));
        if (q == Q::kCapBE) return Noisy(Capacitance(s, setup.farEnds, C::kWireB));
        if (q == Q::kCapAEPhys) return Noisy(Capacitance(s, FarEnds::kOpen, C::kPartialA));
        if (q == Q::kCapBEPhys) return Noisy(Capacitance(s, FarEnds::kOpen, C::kPartialB));
        return kNotFromPlant;
      case S::kWireA:
        return q == Q::kCapAE ? Noisy(Capacitance(s, FarEnds::kOpen, C::kWireAOnly))
                              : kNotFromPlant;
      case S::kWireB:
        return q == Q::kCapBE ? Noisy(Capacitance(s, FarEnds::kOpen, C::kWireBOnly))
                              : kNotFromPlant;
      case S::kWireAToBE:
        return q == Q::kCapAE ? Noisy(Capacitance(s, FarEnds::kOpen, C::kWireAToBE))
                              : kNotFromPlant;
      case S::kWireBToAE:
        return q == Q::kCapBE ? Noisy(Capacitance(s, FarEnds::kOpen, C::kWireBToAE))
                              : kNotFromPlant;
      case S::kBalance: {
        const double a = Capacitance(s, FarEnds::kOpen, C::kWireA);
        const double b = Capacitance(s, FarEnds::kOpen, C::kWireB);
        if (a <= 0.0 || b <= 0.0) return kNotFromPlant;
        if (q == Q::kCapRatio) return Noisy(a < b ? a / b : b / a);
        if (q == Q::kCapUnbalance) return Noisy(std::fabs(a - b) / (a + b) * 200.0);
        return kNotFromPlant;
      }
      case S::kFarEndsOpen:
      case S::kFarEndsShorted: {
        const PlantCurrents i = PlantFaultCurrents(s, setup, kTestVolts);
        if (q == Q::kCurrentA) return Noisy(i.a);
        if (q == Q::kCurrentB) return Noisy(i.b);
        return kNotFromPlant;
      }
      default:
        return kNotFromPlant;
    }
  }

  static float Loop(const CableScenario& s, MeasType type, Q q, const PlantSetup& setup) {
    switch (q) {
      case Q::kLoopRes:
        return Noisy(PlantResistance(s, setup, kTermA, kTermB));
      case Q::kResA:
      case Q::kResB: {
        // The wires' share of the loop from the currents out of the earthed far end.
        const PlantCurrents i = PlantFaultCurrents(s, setup, kTestVolts);
        const double loop = PlantResistance(s, setup, kTermA, kTermB);
        if (i.a + i.b == 0.0) return kNotFromPlant;
        const double share = q == Q::kResA ? i.b / (i.a + i.b) : i.a / (i.a + i.b);
        return Noisy(loop * share);
      }
      case Q::kResE:
        (void)type;
        return Noisy(PlantResistance(s, setup, kTermE, kTermA));
      default:
        return kNotFromPlant;
    }
  }

  static float Fault(const CableScenario& s, MeasType type, Q q, const PlantSetup& setup,
                     const PlantSetup& open) {
    const bool kupfmuller = type == kMeasKuepfmueller || type == kMeasAcKuepfmueller;
    switch (q) {
      case Q::kLoopRes:
        return Noisy(PlantResistance(s, setup, kTermA, kTermB));
      case Q::kLxRatio:
        if (type == kMeasQualityTest || type == kMeasResistanceDifference) {
          // The wire split's current ratio Ia / Ib.
          const PlantCurrents i = PlantFaultCurrents(s, setup, kTestVolts);
          return i.b != 0.0 ? Noisy(i.a / i.b) : kNotFromPlant;
        }
        return Noisy(kupfmuller ? KupfmullerRatio(s, setup.slave)
                                : PlantBridgeRatio(s, setup.slave));
      case Q::kResA: {
        const ThreePoint t = ThreePointOf(s, setup.slave);
        return Noisy(t.ra);
      }
      case Q::kFaultResAE:
        // Küpfmüller: each wire's path to ground with the far ends open, the wire included.
        if (kupfmuller) return Noisy(PlantResistance(s, open, kTermE, kTermA));
        return Noisy(PlantResistance(s, setup, kTermE, kTermA | kTermB));
      case Q::kFaultResBE:
        if (kupfmuller) return Noisy(PlantResistance(s, open, kTermE, kTermB));
        return NO_VALUE;
      default:
        return kNotFromPlant;
    }
  }

  static float Evaluation(const CableScenario& s, MeasType type, Q q, const PlantSetup& setup,
                          const PlantSetup& open) {
    if (type == kMeasThreePoint) {
      const ThreePoint t = ThreePointOf(s, setup.slave);
      switch (q) {
        case Q::kLxRatio:
          return Noisy(t.lx);
        case Q::kLoopRes:
          return Noisy(t.loop);
        case Q::kResX:
          return Noisy(t.rx);
        case Q::kResA:
          return Noisy(t.ra);
        case Q::kResB:
          return Noisy(t.rb);
        case Q::kFaultResAE:
          return Noisy(PlantResistance(s, setup, kTermE, kTermA | kTermB));
        default:
          return kNotFromPlant;
      }
    }
    if (type == kMeasSurvey) {
      switch (q) {
        case Q::kUdcAB:
          return Noisy(s.dcV[0]);
        case Q::kUdcAE:
          return Noisy(s.dcV[1]);
        case Q::kUdcBE:
          return Noisy(s.dcV[2]);
        case Q::kFaultResAE:
        case Q::kFaultResAE2:
          return Noisy(PlantInsulationOhm(s, open, kAcqE_A_R));
        case Q::kFaultResBE:
        case Q::kFaultResBE2:
          return Noisy(PlantInsulationOhm(s, open, kAcqE_B_R));
        // A foreign source in the fault path only where the scenario has one.
        case Q::kFaultEmfA:
        case Q::kFaultEmfA2:
          return std::fabs(s.dcV[1]) >= 5.0f ? Noisy(s.dcV[1]) : NO_VALUE;
        case Q::kCapM2Pole:
          return Noisy(Capacitance(s, FarEnds::kOpen, C::kMutual));
        case Q::kCapAEPhys:
          return Noisy(Capacitance(s, FarEnds::kOpen, C::kPartialA));
        case Q::kCapBEPhys:
          return Noisy(Capacitance(s, FarEnds::kOpen, C::kPartialB));
        default:
          return kNotFromPlant;
      }
    }
    return kNotFromPlant;
  }
};

PlantReadings g_plantReadings;

}  // namespace

DemoReadings& CablePlantReadings() {
  return g_plantReadings;
}
