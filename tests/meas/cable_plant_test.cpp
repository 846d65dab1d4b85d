// The cable plant: what each measurement's circuit reads on scenarios worked by hand, and
// that the instrument's own evaluations find the scenario's fault from those readings.
#include "meas/cable_plant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/scenario_file.h"
#include "fault/fault_location.h"
#include "fault/kupfmuller_statistics.h"
#include "meas/acquisition.h"
#include "meas/bridge_measurements.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "support/headless_fixture.h"

namespace {

CableScenario Scenario(const std::string& toml) {
  CableScenario s;
  std::string error;
  EXPECT_TRUE(ParseScenarioText(toml, "case.toml", &s, &error)) << error;
  return s;
}

// 0.40 mm copper: 138 ohm/km at 20 C.
double CopperAt(double celsius) {
  return 138.0 * (1.0 + 0.00393 * (celsius - 20.0));
}

constexpr PlantSetup kJoined = {FarEnds::kJoined, false};
constexpr PlantSetup kJoinedSlave = {FarEnds::kJoined, true};
constexpr PlantSetup kOpen = {FarEnds::kOpen, false};

TEST(CablePlant, LoopResistanceThroughTheFarEnds) {
  const CableScenario plain = Scenario("[cable]\nlength_m = 2000\ntemperature_c = 8\n");
  const double wire = CopperAt(8.0) * 2.0;
  struct Case {
    const char* what;
    PlantSetup setup;
    double expected;
  } cases[] = {
      {"joined by hand", kJoined, 2 * wire + 0.30},
      {"joined by the slave", kJoinedSlave, 2 * wire + 0.30 + 0.126},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PlantResistance(plain, c.setup, kTermA, kTermB), c.expected, 1e-3) << c.what;
  }
  // Open far ends leave only the insulation: far above the open-loop limit of 11 kohm.
  EXPECT_GT(PlantResistance(plain, kOpen, kTermA, kTermB), 1e8);
  // A joint adds to the loop, a break opens it, loading coils add in both wires, sections add.
  EXPECT_NEAR(PlantResistance(Scenario("[cable]\nlength_m = 2000\ntemperature_c = 8\n"
                                       "[[fault]]\nkind = \"joint\"\nat_m = 500\n"
                                       "resistance_ohm = 12.5\n"),
                              kJoined, kTermA, kTermB),
              2 * wire + 0.30 + 12.5, 1e-3);
  EXPECT_GT(PlantResistance(Scenario("[cable]\nlength_m = 2000\n[[fault]]\nkind = \"break\"\n"
                                     "wire = \"b\"\nat_m = 300\n"),
                            kJoined, kTermA, kTermB),
            1e8);
  EXPECT_NEAR(PlantResistance(Scenario("[cable]\nlength_m = 4000\n[loading]\nfirst_m = 915\n"
                                       "spacing_m = 1830\ncoil_ohm = 5\n"),
                              kJoined, kTermA, kTermB),
              2 * (4.0 * 138.0 + 2 * 5.0) + 0.30, 1e-3);
  EXPECT_NEAR(PlantResistance(Scenario("[cable]\nlength_m = 1800\n[[section]]\nlength_m = 800\n"
                                       "diameter_mm = 0.6\n[[section]]\nlength_m = 1000\n"
                                       "diameter_mm = 0.4\n"),
                              kJoined, kTermA, kTermB),
              2 * (0.8 * 61.5 + 1.0 * 138.0) + 0.30, 1e-3);
  // Aluminium: the copper cable's resistance times the ratio of the resistivities.
  EXPECT_NEAR(
      PlantWireResistance(Scenario("[cable]\nlength_m = 1000\nmaterial = \"Al\"\n"), 0, 1000),
      138.0 * 0.028264 / 0.017241, 1e-3);
}

TEST(CablePlant, InsulationIsTheHealthyWireInParallelWithItsFaults) {
  // 10000 Mohm km over 2 km: 5000 Mohm for each wire to ground and between the wires.
  const CableScenario healthy = Scenario("[cable]\nlength_m = 2000\n");
  const CableScenario leaky = Scenario(
      "[cable]\nlength_m = 2000\n[[fault]]\nkind = \"leak\"\nwire = \"b\"\n"
      "at_m = 700\nresistance_ohm = 2e6\n");
  const CableScenario shorted = Scenario(
      "[cable]\nlength_m = 2000\n[[fault]]\nkind = \"short\"\nat_m = 900\n"
      "resistance_ohm = 3e6\n");
  const double h = 5e9;
  auto parallel = [](double x, double y) { return x * y / (x + y); };
  struct Case {
    const CableScenario* s;
    int32_t mode;
    double expected;
  } cases[] = {
      {&healthy, kAcqB_A_R, h},
      {&healthy, kAcqE_A_R, h},
      {&healthy, kAcqEB_A_R, h / 2},
      {&leaky, kAcqB_A_R, h},
      {&leaky, kAcqE_A_R, h},
      {&leaky, kAcqE_B_R, parallel(h, 2e6)},
      {&leaky, kAcqEA_B_R, parallel(h / 2, 2e6)},
      {&shorted, kAcqB_A_R, parallel(h, 3e6)},
      {&shorted, kAcqE_A_R, h},
      {&shorted, kAcqEB_A_R, parallel(h / 2, 3e6)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PlantInsulationOhm(*c.s, kOpen, c.mode) / c.expected, 1.0, 2e-4)
        << "mode " << c.mode;
  }
}

TEST(CablePlant, CapacitancesFollowTheConnectedWire) {
  // 49 nF/km mutual and 48 nF/km wire to ground (the other wire open) make the partial
  // capacitances cg = 2 48 49 / (4 49 - 48) = 31.784 nF/km and cab = 49 - cg / 2.
  const CableScenario healthy = Scenario("[cable]\nlength_m = 2000\n");
  const CableScenario broken = Scenario(
      "[cable]\nlength_m = 2000\n[[fault]]\nkind = \"break\"\nwire = \"b\"\n"
      "at_m = 1400\n");
  const double cg = 2.0 * 48 * 49 / (4.0 * 49 - 48) * 1e-12, cab = 49e-12 - cg / 2;
  const double floating = cab * cg / (cab + cg);  // through a floating piece to ground
  struct Case {
    const char* what;
    const CableScenario* s;
    FarEnds ends;
    PlantCapacitance which;
    double expected;
  } cases[] = {
      {"mutual", &healthy, FarEnds::kOpen, PlantCapacitance::kMutual, 49e-12 * 2000},
      {"wire to ground, the other open", &healthy, FarEnds::kOpen, PlantCapacitance::kWireAOnly,
       48e-12 * 2000},
      {"both wires driven", &healthy, FarEnds::kOpen, PlantCapacitance::kWireB, cg * 2000},
      {"against the other wire and E", &healthy, FarEnds::kOpen, PlantCapacitance::kWireAToBE,
       (cg + cab) * 2000},
      {"partial a-b", &healthy, FarEnds::kOpen, PlantCapacitance::kPartialAB, cab * 2000},
      {"joined, both whole", &healthy, FarEnds::kJoined, PlantCapacitance::kWireA, cg * 2000},
      {"mutual up to the break", &broken, FarEnds::kOpen, PlantCapacitance::kMutual, 49e-12 * 1400},
      {"broken wire, open", &broken, FarEnds::kOpen, PlantCapacitance::kWireB, cg * 1400},
      {"good wire beside the floating piece", &broken, FarEnds::kOpen, PlantCapacitance::kWireA,
       cg * 2000 + floating * 600},
      {"broken wire, joined", &broken, FarEnds::kJoined, PlantCapacitance::kWireB, cg * 1400},
      {"good wire with the far piece", &broken, FarEnds::kJoined, PlantCapacitance::kWireA,
       cg * 2600},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PlantCapacitanceF(*c.s, c.ends, c.which) / c.expected, 1.0, 1e-6) << c.what;
  }
}

class CablePlantEvaluation : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadCalibrationData();
  }
};

// Murray: the bridge balanced on the plant's circuit, the instrument's evaluation with the
// scenario's leads calibrated, gives the fault within 0.5 % of the length.
TEST_F(CablePlantEvaluation, MurrayFindsTheLeak) {
  struct Case {
    const char* toml;
    bool slave;
  } cases[] = {
      {"[cable]\nlength_m = 2000\ntemperature_c = 8\n[[fault]]\nat_m = 700\n"
       "resistance_ohm = 50000\n",
       false},
      {"[cable]\nlength_m = 650\ndiameter_mm = 0.6\ntemperature_c = 30\n[[fault]]\n"
       "at_m = 610\nresistance_ohm = 2e6\n[site]\nleads_ohm = [0.4, 0.25, 0.2]\n",
       false},
      {"[cable]\nlength_m = 5200\ndiameter_mm = 0.9\ntemperature_c = -5\n[[fault]]\n"
       "at_m = 90\nresistance_ohm = 800\n",
       true},
      {"[cable]\nlength_m = 3000\nmaterial = \"Al\"\ndiameter_mm = 0.5\n[[fault]]\n"
       "wire = \"a\"\nat_m = 1500\nresistance_ohm = 1e7\n"
       "[site]\nslave_leads_ohm = [0.1, 0.2, 0.1]\n",
       true},
  };
  for (const Case& c : cases) {
    const CableScenario s = Scenario(c.toml);
    SetTestLeadResistances({s.leadsOhm[0], s.leadsOhm[1], s.leadsOhm[2]});
    if (c.slave) {
      CurrentCalibration().SetSlaveLeadA(s.slaveLeadsOhm[0]);
      CurrentCalibration().SetSlaveLeadB(s.slaveLeadsOhm[1]);
      CurrentCalibration().SetSlaveLeadE(s.slaveLeadsOhm[2]);
    }
    MeasRecord& r = CurrentMeasRecord();
    r.SetType(kMeasMurray);
    ResetMeasRecord();
    r.SetSlaveCode(c.slave ? 1 : 0);
    const PlantSetup setup = {FarEnds::kJoined, c.slave};
    r.SetLoopRes(static_cast<float>(PlantResistance(s, setup, kTermA, kTermB)));
    r.SetLxRatio(static_cast<float>(PlantBridgeRatio(s, c.slave)));
    EvaluateFaultLocation();
    EXPECT_NEAR(r.LxRatio() * s.lengthM, s.faults[0].atM, 0.005 * s.lengthM) << c.toml;
  }
}

// The repeated Küpfmüller method: Ia / Ib with the far ends open and shorted give Lx/L when
// both wires leak at one place, whatever the two fault resistances.
TEST(CablePlant, KupfmullerCurrentRatiosLocateTwoLeaks) {
  struct Case {
    double at, fa, fb;
  } cases[] = {{300, 1e5, 1.5e5}, {1200, 2e4, 8e3}, {1900, 5e6, 9e5}};
  for (const Case& c : cases) {
    char toml[256];
    std::snprintf(toml, sizeof toml,
                  "[cable]\nlength_m = 2000\n[[fault]]\nat_m = %g\nresistance_ohm = %g\n"
                  "[[fault]]\nwire = \"b\"\nat_m = %g\nresistance_ohm = %g\n",
                  c.at, c.fa, c.at, c.fb);
    const CableScenario s = Scenario(toml);
    const PlantCurrents open = PlantFaultCurrents(s, kOpen, 70.0);
    const PlantCurrents shorted = PlantFaultCurrents(s, kJoined, 70.0);
    const float lx = LxFromCurrentRatios(static_cast<float>(open.a / open.b),
                                         static_cast<float>(shorted.a / shorted.b));
    EXPECT_NEAR(lx * 2000.0f, c.at, 0.005 * 2000.0) << c.at;
  }
}

// The limit of the Küpfmüller formula: it leaves out how the wire resistance loads the fault
// paths, so it comes out short as the leaks come down towards the wire's 394 ohm: by 0.05 %
// of the length for 120 and 45 kohm, 0.5 % for 12 and 4.5 kohm, at the middle of the pair.
TEST(CablePlant, KupfmullerFormulaComesOutShortForLowLeaks) {
  struct Case {
    double fa, fb, shortBy;
  } cases[] = {{1.2e5, 4.5e4, 0.00048}, {1.2e4, 4.5e3, 0.00479}};
  for (const Case& c : cases) {
    char toml[256];
    std::snprintf(toml, sizeof toml,
                  "[cable]\nlength_m = 3000\ntemperature_c = 8\n[[fault]]\nat_m = 1250\n"
                  "resistance_ohm = %g\n[[fault]]\nwire = \"b\"\nat_m = 1250\n"
                  "resistance_ohm = %g\n[site]\nleads_ohm = [0, 0, 0]\n",
                  c.fa, c.fb);
    const CableScenario s = Scenario(toml);
    const PlantCurrents open = PlantFaultCurrents(s, kOpen, 70.0);
    const PlantCurrents shorted = PlantFaultCurrents(s, kJoined, 70.0);
    const float lx = LxFromCurrentRatios(static_cast<float>(open.a / open.b),
                                         static_cast<float>(shorted.a / shorted.b));
    EXPECT_NEAR(lx, 1250.0 / 3000.0 - c.shortBy, 0.00005) << c.fa;
  }
}

// The wire split of resistance 2 wire & ground: the plant's E_AB currents give the ratio k of
// the instrument's correction, which finds each wire's own resistance.
TEST(CablePlant, WireSplitFromTheEarthCurrents) {
  const CableScenario s = Scenario(
      "[cable]\nlength_m = 1500\n[[fault]]\nkind = \"joint\"\nwire = \"b\"\n"
      "at_m = 400\nresistance_ohm = 30\n");
  const PlantCurrents i = PlantFaultCurrents(s, {FarEnds::kJoinedEarthed, false}, 70.0);
  const double k = i.a / i.b;
  const double loop = PlantResistance(s, kJoined, kTermA, kTermB) - 0.30;
  const double resA = (0.15 + loop - 0.15 * k) / (1.0 + k);
  EXPECT_NEAR(resA, 1.5 * 138.0, 1e-3);
  EXPECT_NEAR(loop - resA, 1.5 * 138.0 + 30.0, 1e-3);
  // The earth measurement: E lead, earth, the far joint and wire a back with its lead.
  EXPECT_NEAR(PlantResistance(s, {FarEnds::kJoinedEarthed, false}, kTermE, kTermA),
              0.15 + 2000.0 + 1.5 * 138.0 + 0.15, 0.05);
}

// The interruption's ratio from the plant's two wire capacitances: exact with the far ends
// joined; with them open the good wire also charges the broken wire's floating far piece, so
// the ratio comes out short (0.6071 for a break at 0.7 of the length).
TEST(CablePlant, InterruptionRatioFromThePlantsCapacitances) {
  const CableScenario s = Scenario(
      "[cable]\nlength_m = 2000\n[[fault]]\nkind = \"break\"\nwire = \"b\"\n"
      "at_m = 1400\n");
  struct Case {
    int32_t method;
    FarEnds ends;
    float ratio;
  } cases[] = {{kInterruptionEndsJoined, FarEnds::kJoined, 0.7f},
               {kInterruptionEndsOpen, FarEnds::kOpen, 0.6071f}};
  for (const Case& c : cases) {
    MeasRecord& r = CurrentMeasRecord();
    r.SetType(kMeasInterruption);
    ResetMeasRecord();
    r.SetCapAE(static_cast<float>(PlantCapacitanceF(s, c.ends, PlantCapacitance::kWireA)));
    r.SetCapBE(static_cast<float>(PlantCapacitanceF(s, c.ends, PlantCapacitance::kWireB)));
    ComputeInterruptionRatio(c.method);
    EXPECT_EQ(r.WireFlag(), 1);
    EXPECT_NEAR(r.CapRatio(), c.ratio, 1e-4f) << c.method;
  }
}

TEST(CablePlant, NoiseRepeatsWithTheSeed) {
  CableScenario s = Scenario("[cable]\nlength_m = 2000\n[noise]\nrelative = 0.01\nseed = 7\n");
  float first[8], second[8];
  InstallCableScenario(&s);
  for (float& v : first) v = PlantNoisy(100.0f);
  InstallCableScenario(&s);
  for (float& v : second) v = PlantNoisy(100.0f);
  float lo = first[0], hi = first[0];
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(first[i], second[i]);
    lo = std::fmin(lo, first[i]);
    hi = std::fmax(hi, first[i]);
  }
  EXPECT_GT(hi - lo, 0.1f);  // a spread of about 1 %
  EXPECT_LT(hi - lo, 10.0f);
  s.seed = 8;
  InstallCableScenario(&s);
  EXPECT_NE(PlantNoisy(100.0f), first[0]);
  InstallCableScenario(nullptr);
  EXPECT_EQ(PlantNoisy(100.0f), 100.0f);
  EXPECT_EQ(&CurrentSampleSource(), &DemoSampleSource());
}

}  // namespace
