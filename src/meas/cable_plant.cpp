// cable_plant.cpp: the pair as a resistor network solved by nodal analysis, the capacitances
// of the connected wire pieces, the seeded noise, and the plant's sample source. Leans on
// wire_resistance for the temperature model, acquisition for the modes and meas_record.
#include "meas/cable_plant.h"

#include <cmath>

#include "host/device_services.h"
#include "meas/acquisition.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"
#include "meas/plant_readings.h"
#include "meas/wire_resistance.h"

namespace {

// --- The network.

// Terminals behind the leads, the cable's ground (the sheath and the soil along the route),
// the far-end earth electrode and the slave's star point; then two nodes per wire and place.
enum FixedNode { kNodeA, kNodeB, kNodeE, kNodeGround, kNodeFarEarth, kNodeStar, kFixedNodes };
constexpr int kMaxPlaces = CableScenario::kMaxFaults + 2;
constexpr int kMaxNodes = kFixedNodes + 4 * kMaxPlaces;
static_assert(kMaxNodes == CablePlantState::kMaxNodes);
constexpr int kMaxElements = 16 + 10 * kMaxPlaces;
constexpr double kNoConnection = 1e18;

struct Element {
  int16_t from, to;
  double siemens;
};

struct Network {
  int nodes = kFixedNodes;
  int parent[kMaxNodes];
  int elements = 0;
  Element element[kMaxElements];

  Network() {
    for (int i = 0; i < kMaxNodes; ++i) parent[i] = i;
  }
  int Find(int n) {
    while (parent[n] != n) n = parent[n] = parent[parent[n]];
    return n;
  }
  void Merge(int a, int b) { parent[Find(a)] = Find(b); }
  // A resistor; none at all for an infinite one, a merge for a zero one.
  void Resistor(int a, int b, double ohm) {
    if (!(ohm > 1e-9)) {
      Merge(a, b);
      return;
    }
    if (ohm >= kNoConnection || elements >= kMaxElements) return;
    element[elements++] = {static_cast<int16_t>(a), static_cast<int16_t>(b), 1.0 / ohm};
  }
  void Conductance(int a, int b, double siemens) {
    if (siemens > 0 && elements < kMaxElements) {
      element[elements++] = {static_cast<int16_t>(a), static_cast<int16_t>(b), siemens};
    }
  }
};

// The places along the cable: near end, every fault, far end, in order.
struct Places {
  int count = 0;
  double at[kMaxPlaces];
};

Places PlacesOf(const CableScenario& s) {
  Places p;
  p.at[p.count++] = 0.0;
  for (int i = 0; i < s.faultCount; ++i) {
    const double x = s.faults[i].atM;
    bool known = false;
    for (int j = 0; j < p.count; ++j) known = known || p.at[j] == x;
    if (!known) p.at[p.count++] = x;
  }
  bool far = false;
  for (int j = 0; j < p.count; ++j) far = far || p.at[j] == s.lengthM;
  if (!far) p.at[p.count++] = s.lengthM;
  for (int i = 1; i < p.count; ++i) {
    for (int j = i; j > 0 && p.at[j - 1] > p.at[j]; --j) {
      const double t = p.at[j];
      p.at[j] = p.at[j - 1];
      p.at[j - 1] = t;
    }
  }
  return p;
}

int PlaceIndex(const Places& p, double x) {
  for (int i = 0; i < p.count; ++i) {
    if (p.at[i] == x) return i;
  }
  return 0;
}

// Each wire has a node on the near side and one on the far side of every place; they are one
// node unless a break or a joint lies there.
int NearSide(int place, int wire) {
  return kFixedNodes + 4 * place + 2 * wire;
}
int FarSide(int place, int wire) {
  return NearSide(place, wire) + 1;
}

double SiemensPerMetre(const CableScenario& s) {
  // insulation_mohm_km: a km of wire has that many megohms, so a metre has 1000 times more.
  return 1.0 / (s.insulationMohmKm * 1e6 * 1000.0);
}

void BuildNetwork(const CableScenario& s, const PlantSetup& setup, Network& n) {
  const Places p = PlacesOf(s);
  n.nodes = kFixedNodes + 4 * p.count;
  for (int place = 0; place < p.count; ++place) {
    for (int wire = 0; wire < 2; ++wire) {
      bool broken = false;
      double joint = 0.0;
      for (int f = 0; f < s.faultCount; ++f) {
        const ScenarioFault& fault = s.faults[f];
        if (fault.atM != p.at[place] || fault.wire != wire) continue;
        if (fault.kind == FaultKind::kBreak) broken = true;
        if (fault.kind == FaultKind::kJoint) joint += fault.resistanceOhm;
      }
      if (!broken) n.Resistor(NearSide(place, wire), FarSide(place, wire), joint);
    }
  }
  // The wires between the places, with their healthy insulation half at each end.
  const double g = SiemensPerMetre(s);
  for (int place = 0; place + 1 < p.count; ++place) {
    const double length = p.at[place + 1] - p.at[place];
    const double r = PlantWireResistance(s, p.at[place], p.at[place + 1]);
    for (int wire = 0; wire < 2; ++wire) {
      n.Resistor(FarSide(place, wire), NearSide(place + 1, wire), r);
      n.Conductance(FarSide(place, wire), kNodeGround, 0.5 * g * length);
      n.Conductance(NearSide(place + 1, wire), kNodeGround, 0.5 * g * length);
    }
    n.Conductance(FarSide(place, 0), FarSide(place, 1), 0.5 * g * length);
    n.Conductance(NearSide(place + 1, 0), NearSide(place + 1, 1), 0.5 * g * length);
  }
  for (int f = 0; f < s.faultCount; ++f) {
    const ScenarioFault& fault = s.faults[f];
    const int place = PlaceIndex(p, fault.atM);
    if (fault.kind == FaultKind::kLeak) {
      n.Resistor(NearSide(place, fault.wire), kNodeGround, fault.resistanceOhm);
    } else if (fault.kind == FaultKind::kShort) {
      n.Resistor(NearSide(place, 0), NearSide(place, 1), fault.resistanceOhm);
    }
  }
  // The test leads.
  n.Resistor(kNodeA, NearSide(0, 0), s.leadsOhm[0]);
  n.Resistor(kNodeB, NearSide(0, 1), s.leadsOhm[1]);
  n.Resistor(kNodeE, kNodeGround, s.leadsOhm[2]);
  // The far ends: joined bare, or through the slave's leads to its star point.
  const int last = p.count - 1;
  if (setup.farEnds != FarEnds::kOpen) {
    const double sa = setup.slave ? s.slaveLeadsOhm[0] : 0.0;
    const double sb = setup.slave ? s.slaveLeadsOhm[1] : 0.0;
    n.Resistor(FarSide(last, 0), kNodeStar, sa);
    n.Resistor(FarSide(last, 1), kNodeStar, sb);
  }
  if (setup.farEnds == FarEnds::kJoinedEarthed) {
    n.Resistor(kNodeStar, kNodeFarEarth, setup.slave ? s.slaveLeadsOhm[2] : 0.0);
    n.Resistor(kNodeFarEarth, kNodeGround, s.earthOhm);
  }
}

// Nodal analysis: the nodes in fixed at the voltages given, the rest free. Returns the current
// flowing out of the network into each fixed terminal (A, B, E), A.
struct Solution {
  double current[3] = {};
};

Solution Solve(Network& n, const int fixedMask, const double volts[3]) {
  int index[kMaxNodes];
  int roots = 0;
  for (int i = 0; i < n.nodes; ++i) index[i] = -1;
  for (int i = 0; i < n.nodes; ++i) {
    const int r = n.Find(i);
    if (index[r] < 0) {
      index[r] = roots++;
    }
  }
  // The fixed terminals by their merged node; two terminals merged are one node (its voltage
  // the first one's).
  double fixedVolts[kMaxNodes];
  bool fixed[kMaxNodes] = {};
  for (int t = 0; t < 3; ++t) {
    if (!(fixedMask & (1 << t))) continue;
    const int k = index[n.Find(t)];
    if (!fixed[k]) fixedVolts[k] = volts[t];
    fixed[k] = true;
  }
  // Free rows: Kirchhoff's current law; fixed rows: V = the voltage. One scratch matrix, all
  // of it written before it is read.
  double(&a)[kMaxNodes][kMaxNodes + 1] = gMeasFloor.plant.matrix;
  for (int i = 0; i < roots; ++i) {
    for (int j = 0; j <= roots; ++j) a[i][j] = 0.0;
  }
  for (int e = 0; e < n.elements; ++e) {
    const int p = index[n.Find(n.element[e].from)];
    const int q = index[n.Find(n.element[e].to)];
    if (p == q) continue;
    const double g = n.element[e].siemens;
    a[p][p] += g;
    a[q][q] += g;
    a[p][q] -= g;
    a[q][p] -= g;
  }
  for (int i = 0; i < roots; ++i) {
    if (!fixed[i]) continue;
    for (int j = 0; j <= roots; ++j) a[i][j] = 0.0;
    a[i][i] = 1.0;
    a[i][roots] = fixedVolts[i];
  }
  // Gaussian elimination with partial pivoting; a node that nothing ties to a fixed node
  // (a floating piece of wire) has no defined voltage and gets 0 V.
  for (int col = 0; col < roots; ++col) {
    int pivot = col;
    for (int r = col + 1; r < roots; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    if (std::fabs(a[pivot][col]) < 1e-300) {
      for (int j = 0; j <= roots; ++j) a[col][j] = 0.0;
      a[col][col] = 1.0;
      continue;
    }
    if (pivot != col) {
      for (int j = 0; j <= roots; ++j) {
        const double t = a[col][j];
        a[col][j] = a[pivot][j];
        a[pivot][j] = t;
      }
    }
    for (int r = 0; r < roots; ++r) {
      if (r == col || a[r][col] == 0.0) continue;
      const double f = a[r][col] / a[col][col];
      for (int j = col; j <= roots; ++j) a[r][j] -= f * a[col][j];
    }
  }
  double v[kMaxNodes];
  for (int i = 0; i < roots; ++i) v[i] = a[i][roots] / a[i][i];
  // The current out of the network into a terminal: what its neighbours push into its node.
  Solution s;
  for (int t = 0; t < 3; ++t) {
    const int k = index[n.Find(t)];
    double i = 0.0;
    for (int e = 0; e < n.elements; ++e) {
      const int a2 = index[n.Find(n.element[e].from)];
      const int b2 = index[n.Find(n.element[e].to)];
      if (a2 == b2) continue;
      if (a2 == k) i += n.element[e].siemens * (v[b2] - v[k]);
      if (b2 == k) i += n.element[e].siemens * (v[a2] - v[k]);
    }
    s.current[t] = i;
  }
  return s;
}

// --- Capacitances. Per metre, each wire has a partial capacitance to ground cg and the pair
// one between the wires cab; the cable data give the mutual capacitance Cm = cab + cg / 2 (a
// against b, ground floating) and the wire-to-ground one Cg = cg + cab cg / (cab + cg) (one
// wire against ground, the other wire open), so cg = 2 Cg Cm / (4 Cm - Cg).

struct PerMetre {
  double cg, cab;
};

PerMetre PartialsOf(const ScenarioSection& sec) {
  const double cm = sec.mutualNfPerKm * 1e-12, g = sec.groundNfPerKm * 1e-12;  // F/m
  const double cg = 4.0 * cm - g > 0.0 ? 2.0 * g * cm / (4.0 * cm - g) : 0.0;
  return {cg, cm - 0.5 * cg};
}

// Which terminal a piece of wire hangs on.
enum Owner : uint8_t { kOwnA = 1, kOwnB = 2, kOwnFloating = 0 };

struct Breaks {
  double first[2];
  double last[2];
  bool broken[2];
};

Breaks BreaksOf(const CableScenario& s) {
  Breaks b{{s.lengthM, s.lengthM}, {0.0, 0.0}, {false, false}};
  for (int i = 0; i < s.faultCount; ++i) {
    const ScenarioFault& f = s.faults[i];
    if (f.kind != FaultKind::kBreak) continue;
    if (!b.broken[f.wire] || f.atM < b.first[f.wire]) b.first[f.wire] = f.atM;
    if (!b.broken[f.wire] || f.atM > b.last[f.wire]) b.last[f.wire] = f.atM;
    b.broken[f.wire] = true;
  }
  return b;
}

// The owner of wire w's piece around position x: the near piece is its own terminal's; with
// joined far ends the far pieces meet at the joint, which hangs on every wire that reaches it
// whole (both: the pair's two terminals share it); everything else floats.
uint8_t OwnerAt(const Breaks& b, bool joined, int w, double x) {
  if (!b.broken[w] || x < b.first[w]) return w == 0 ? kOwnA : kOwnB;
  if (!joined || x < b.last[w]) return kOwnFloating;
  uint8_t joint = 0;
  if (!b.broken[0]) joint |= kOwnA;
  if (!b.broken[1]) joint |= kOwnB;
  return joint;
}

// The terminals of a capacitance step: driven at the test voltage, grounded with E, or open;
// measured is the terminal whose charge is read.
struct CapStep {
  uint8_t driven;
  uint8_t grounded;
  uint8_t measured;
};

// What the measured terminal takes over [from, to] of one section: each of its pieces charges
// its cg, and its cab to the other wire's piece beside it: fully when that one is grounded,
// not at all when it is driven too, in series with that piece's cg when it floats.
double StepCapacitance(const PerMetre& c, double length, uint8_t ownSelf, uint8_t ownOther,
                       const CapStep& step) {
  if (!(ownSelf & step.measured)) return 0.0;
  // A piece shared by both terminals gives each half of its charge.
  const double share = (ownSelf == (kOwnA | kOwnB)) ? 0.5 : 1.0;
  double per = c.cg;
  const bool otherDriven = (ownOther & step.driven) != 0;
  const bool otherGrounded = (ownOther & step.grounded) != 0 && !otherDriven;
  if (otherGrounded) {
    per += c.cab;
  } else if (!otherDriven && c.cab + c.cg > 0.0) {
    per += c.cab * c.cg / (c.cab + c.cg);
  }
  return share * per * length;
}

double StepOverCable(const CableScenario& s, bool joined, const CapStep& step) {
  const Breaks b = BreaksOf(s);
  // Cut the cable at every section end and every break.
  double cuts[2 * CableScenario::kMaxSections + 2 * CableScenario::kMaxFaults + 2];
  int n = 0;
  cuts[n++] = 0.0;
  double start = 0.0;
  for (int i = 0; i < s.sectionCount; ++i) cuts[n++] = start += s.sections[i].lengthM;
  for (int i = 0; i < s.faultCount; ++i) {
    if (s.faults[i].kind == FaultKind::kBreak) cuts[n++] = s.faults[i].atM;
  }
  for (int i = 1; i < n; ++i) {
    for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) {
      const double t = cuts[j];
      cuts[j] = cuts[j - 1];
      cuts[j - 1] = t;
    }
  }
  double total = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const double lo = cuts[i], hi = cuts[i + 1];
    if (!(hi > lo)) continue;
    const double mid = 0.5 * (lo + hi);
    double end = 0.0;
    int sec = 0;
    while (sec + 1 < s.sectionCount && mid > (end += s.sections[sec].lengthM)) ++sec;
    const PerMetre c = PartialsOf(s.sections[sec]);
    const uint8_t a = OwnerAt(b, joined, 0, mid), bo = OwnerAt(b, joined, 1, mid);
    total += StepCapacitance(c, hi - lo, a, bo, step) + StepCapacitance(c, hi - lo, bo, a, step);
  }
  return total;
}

// The partial capacitances over the near pieces: between the wires where both reach, and each
// wire's to ground.
double PartialOver(const CableScenario& s, double to, bool between) {
  double c = 0.0, start = 0.0;
  for (int i = 0; i < s.sectionCount; ++i) {
    const double end = start + s.sections[i].lengthM;
    const double hi = to < end ? to : end;
    if (hi > start) {
      const PerMetre p = PartialsOf(s.sections[i]);
      c += (between ? p.cab : p.cg) * (hi - start);
    }
    start = end;
  }
  return c;
}

// --- Noise.

double NextUniform() {
  // xorshift64*: plain integer steps, the same sequence on every platform.
  uint64_t x = gMeasFloor.plant.noise;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  gMeasFloor.plant.noise = x;
  const uint64_t out = x * 2685821657736338717ull;
  return (static_cast<double>(out >> 11) + 0.5) / 9007199254740992.0;
}

double NextNormal() {
  const double u1 = NextUniform(), u2 = NextUniform();
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

// --- The installed scenario.

CablePlantState& g_plant = gMeasFloor.plant;

const CableScenario& Scenario() {
  return g_plant.scenario;
}

// The far ends each type's instructions ask for while the given mode measures.
FarEnds AskedFarEnds(int32_t type) {
  switch (type) {
    case kMeasResistance2WireGnd:
    case kMeasResistanceDifference:
      return FarEnds::kJoinedEarthed;
    case kMeasResistance2Wire:
    case kMeasMurray:
    case kMeasThreePoint:
    case kMeasQualityTest:
      return FarEnds::kJoined;
    case kMeasKuepfmueller:
    case kMeasAcKuepfmueller:
      // The first phase with open ends; its marker is set once the open steps are done.
      return CurrentMeasRecord().F32At(0x0F6) < 1.0f ? FarEnds::kOpen : FarEnds::kJoined;
    default:
      return FarEnds::kOpen;
  }
}

PlantSetup SetupNow() {
  return {PlantFarEnds(Scenario(), AskedFarEnds(CurrentMeasRecord().Type())),
          CurrentMeasRecord().SlaveCode() != 0};
}

// The DC and AC voltage of a pair of modes 2, 3, 4 (VAB, VAE, VBE).
bool VoltageOf(AcqMode mode, float* dc, float* ac) {
  if (mode < kAcqVAB || mode > kAcqVBE) return false;
  const int pair = mode - kAcqVAB;
  *dc = PlantNoisy(Scenario().dcV[pair]);
  *ac = PlantNoisy(Scenario().acV[pair]);
  return true;
}

void Put(float* const slots[7], int slot, float value) {
  if (slots[slot - 1] != nullptr) *slots[slot - 1] = value;
}

constexpr double kTestVolts = 70.0;

// The input protection trips above the extra-low-voltage limits (50 V AC, 120 V DC) on any
// pair; above 10 V the measuring input is overdriven.
constexpr float kTripAc = 50.0f, kTripDc = 120.0f, kOverdriveVolts = 10.0f;

int32_t ForeignVoltageStatus(const CableScenario& s) {
  int32_t status = kSampleNone;
  for (int pair = 0; pair < 3; ++pair) {
    const float dc = std::fabs(s.dcV[pair]), ac = s.acV[pair];
    if (ac > kTripAc || dc > kTripDc) return kSampleHardwareError;
    if (ac > kOverdriveVolts || dc > kOverdriveVolts) status = kSampleOverdriven;
  }
  return status;
}

struct PlantSource final : SampleSource {
  bool ReadManualSample(float* out1, float* out2) override {
    if (!ManualSampleWaitOver()) return false;
    const AcqMode mode = CurrentAcqMode();
    float dc = 0, ac = 0;
    if (CurrentMeasRecord().Type() == kMeasVoltage) {
      if (VoltageOf(mode, &dc, &ac)) {
        if (out1 != nullptr) *out1 = dc;
        if (out2 != nullptr) *out2 = ac;
      }
    } else if (mode == kAcqB_A_HD && out1 != nullptr) {
      // The temperature probe answers on B-A.
      *out1 = PlantProbeTemperature(Scenario());
    }
    RestartSampleWait();
    return true;
  }

  int32_t ReadSample(float* const slots[7]) override {
    // The demo's waits and the slots the plant does not answer stay as in the demo edition.
    const int32_t status = DemoSampleSource().ReadSample(slots);
    const AcqMode mode = CurrentAcqMode();
    float dc = 0, ac = 0;
    if (VoltageOf(mode, &dc, &ac)) {
      Put(slots, 1, dc);
      Put(slots, 2, ac);
      return status;
    }
    // A foreign voltage on the pair disturbs every other step: beyond the extra-low-voltage
    // limits the input protection trips, above a few volts the input is overdriven.
    const int32_t foreign = ForeignVoltageStatus(Scenario());
    if (foreign == kSampleHardwareError) return foreign;
    const int32_t result = foreign != kSampleNone ? foreign : status;
    const PlantSetup setup = SetupNow();
    if (mode == kAcqE_AB_LX || mode == kAcqE_AB_HX) {
      // The source switched off: no current, as the plant holds no sources of its own.
      Put(slots, 1, 0.0f);
      Put(slots, 2, 0.0f);
      Put(slots, 3, 0.0f);
    } else if (mode == kAcqE_AB_LD || mode == kAcqE_AB_HD) {
      const PlantCurrents i = PlantFaultCurrents(Scenario(), setup, kTestVolts);
      Put(slots, 1, static_cast<float>(kTestVolts));
      Put(slots, 2, PlantNoisy(static_cast<float>(i.a)));
      Put(slots, 3, PlantNoisy(static_cast<float>(i.b)));
    } else if (mode >= kAcqB_A_LX && mode <= kAcqB_A_HA) {
      const bool driven = !(mode == kAcqB_A_LX || mode == kAcqB_A_HX);
      const double r = PlantResistance(Scenario(), setup, kTermA, kTermB);
      Put(slots, 1, driven ? 1.0f : 0.0f);
      Put(slots, 2, driven ? PlantNoisy(static_cast<float>(1.0 / r)) : 0.0f);
    }
    return result;
  }
};

PlantSource g_plantSource;

}  // namespace

double PlantWireResistance(const CableScenario& s, double fromM, double toM) {
  const int16_t tenths = static_cast<int16_t>(std::lround(s.temperatureC * 10.0f));
  double r = 0.0, start = 0.0;
  for (int i = 0; i < s.sectionCount; ++i) {
    const ScenarioSection& sec = s.sections[i];
    const double end = start + sec.lengthM;
    const double lo = fromM > start ? fromM : start;
    const double hi = toM < end ? toM : end;
    if (hi > lo) {
      const double perKm = ResistanceAtTemperature(sec.r20OhmPerKm, tenths, sec.aluminium);
      r += perKm * (hi - lo) / 1000.0;
    }
    start = end;
  }
  if (s.loaded && s.coilSpacingM > 0) {
    for (double x = s.coilFirstM; x < s.lengthM; x += s.coilSpacingM) {
      if (x > fromM && x <= toM) r += s.coilOhm;
    }
  }
  return r;
}

FarEnds PlantFarEnds(const CableScenario& s, FarEnds asked) {
  switch (s.farEnds) {
    case FarEndRule::kOpen:
      return FarEnds::kOpen;
    case FarEndRule::kJoined:
      return asked == FarEnds::kOpen ? FarEnds::kJoined : asked;
    default:
      return asked;
  }
}

double PlantResistance(const CableScenario& s, const PlantSetup& setup, int hot, int cold) {
  Network n;
  BuildNetwork(s, setup, n);
  const double volts[3] = {(hot & kTermA) ? 1.0 : 0.0, (hot & kTermB) ? 1.0 : 0.0,
                           (hot & kTermE) ? 1.0 : 0.0};
  // Hot and cold terminals tied together in the instrument are one node each.
  const int terms[3] = {kTermA, kTermB, kTermE};
  int firstHot = -1, firstCold = -1;
  for (int t = 0; t < 3; ++t) {
    if ((hot & terms[t]) && firstHot < 0) firstHot = t;
    if ((cold & terms[t]) && firstCold < 0) firstCold = t;
  }
  for (int t = 0; t < 3; ++t) {
    if ((hot & terms[t]) && t != firstHot) n.Merge(t, firstHot);
    if ((cold & terms[t]) && t != firstCold) n.Merge(t, firstCold);
  }
  if (firstHot < 0 || firstCold < 0 || n.Find(firstHot) == n.Find(firstCold)) return 0.0;
  const Solution sol = Solve(n, hot | cold, volts);
  // The current that leaves the hot node into the network.
  const double i = -sol.current[firstHot];
  return i > 1.0 / kNoConnection ? 1.0 / i : kNoConnection;
}

double PlantInsulationOhm(const CableScenario& s, const PlantSetup& setup, int32_t baseMode) {
  // Volts on a, b, E and the terminal whose current is read.
  struct Step {
    double volts[3];
    int read;
  };
  Step step;
  switch (baseMode) {
    case kAcqB_A_R:
      step = {{1.0, 0.0, 0.0}, 1};
      break;
    case kAcqE_A_R:
      step = {{1.0, 1.0, 0.0}, 0};
      break;
    case kAcqE_B_R:
      step = {{1.0, 1.0, 0.0}, 1};
      break;
    case kAcqEB_A_R:
      step = {{1.0, 0.0, 0.0}, 0};
      break;
    default:  // EA_B_R
      step = {{0.0, 1.0, 0.0}, 1};
      break;
  }
  Network n;
  BuildNetwork(s, setup, n);
  const Solution sol = Solve(n, kTermA | kTermB | kTermE, step.volts);
  const double i = std::fabs(sol.current[step.read]);
  return i > 1.0 / kNoConnection ? 1.0 / i : kNoConnection;
}

PlantCurrents PlantFaultCurrents(const CableScenario& s, const PlantSetup& setup, double volts) {
  Network n;
  BuildNetwork(s, setup, n);
  const double v[3] = {0.0, 0.0, volts};
  const Solution sol = Solve(n, kTermA | kTermB | kTermE, v);
  return {sol.current[0], sol.current[1]};
}

double PlantBridgeRatio(const CableScenario& s, bool slave) {
  const PlantCurrents i = PlantFaultCurrents(s, {FarEnds::kJoined, slave}, 1.0);
  const double sum = i.a + i.b;
  return sum != 0.0 ? 2.0 * i.b / sum : 0.0;
}

double PlantCapacitanceF(const CableScenario& s, FarEnds farEnds, PlantCapacitance which) {
  const bool joined = farEnds != FarEnds::kOpen;
  const Breaks b = BreaksOf(s);
  switch (which) {
    case PlantCapacitance::kMutual: {
      // a against b with ground floating, where both wires reach from the near end; joined far
      // ends short the pair for the measuring current.
      if (joined) return 0.0;
      const double both = b.first[0] < b.first[1] ? b.first[0] : b.first[1];
      return PartialOver(s, both, true) + 0.5 * PartialOver(s, both, false);
    }
    case PlantCapacitance::kPartialAB:
      return PartialOver(s, b.first[0] < b.first[1] ? b.first[0] : b.first[1], true);
    case PlantCapacitance::kPartialA:
      return PartialOver(s, b.first[0], false);
    case PlantCapacitance::kPartialB:
      return PartialOver(s, b.first[1], false);
    case PlantCapacitance::kWireA:
      return StepOverCable(s, joined, {kOwnA | kOwnB, 0, kOwnA});
    case PlantCapacitance::kWireB:
      return StepOverCable(s, joined, {kOwnA | kOwnB, 0, kOwnB});
    case PlantCapacitance::kWireAToBE:
      return StepOverCable(s, joined, {kOwnA, kOwnB, kOwnA});
    case PlantCapacitance::kWireBToAE:
      return StepOverCable(s, joined, {kOwnB, kOwnA, kOwnB});
    case PlantCapacitance::kWireAOnly:
      return StepOverCable(s, joined, {kOwnA, 0, kOwnA});
    case PlantCapacitance::kWireBOnly:
      return StepOverCable(s, joined, {kOwnB, 0, kOwnB});
  }
  return 0.0;
}

float PlantProbeTemperature(const CableScenario& s) {
  return s.probeGiven ? s.probeC : s.temperatureC;
}

float PlantNoisy(float reading) {
  if (!g_plant.active || g_plant.scenario.noiseRelative <= 0.0f) return reading;
  return static_cast<float>(reading * (1.0 + g_plant.scenario.noiseRelative * NextNormal()));
}

void InstallCableScenario(const CableScenario* scenario) {
  g_plant.active = scenario != nullptr;
  g_plant.scenario = scenario != nullptr ? *scenario : CableScenario{};
  // A zero state would stay zero: the seed is mixed into a non-zero start.
  g_plant.noise = 0x9E3779B97F4A7C15ull ^ (scenario != nullptr ? scenario->seed : 0u);
  SetSampleSource(scenario != nullptr ? &g_plantSource : nullptr);
  SetDemoReadings(scenario != nullptr ? &CablePlantReadings() : nullptr);
}

const CableScenario* ActiveCableScenario() {
  return g_plant.active ? &g_plant.scenario : nullptr;
}

SampleSource& CablePlantSampleSource() {
  return g_plantSource;
}
