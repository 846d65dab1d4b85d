// The cable plant end to end: scenarios run through the headless runner, the instrument's
// cable data set by keys to match the scenario's cable, and the distance to the fault read
// off the result page of every fault-location method; the parameter pages read what the
// circuit gives; the noise repeats with its seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/script_runner.h"
#include "support/temp_folder.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The texts of a text trace, in drawing order (the sixth tab-separated field of each line).
std::vector<std::string> Texts(const std::string& trace) {
  std::vector<std::string> out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    size_t at = 0;
    for (int i = 0; i < 5 && at != std::string::npos; ++i) at = line.find('\t', at + 1);
    out.push_back(at == std::string::npos ? line : line.substr(at + 1));
  }
  return out;
}

// The number after the label (the first text starting with it), in metres: "700.0 m",
// " 1247 m", "4.200km".
double DistanceAfter(const std::vector<std::string>& texts, const std::string& label) {
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].compare(0, label.size(), label) != 0) continue;
    for (size_t j = i + 1; j < texts.size() && j < i + 4; ++j) {
      const std::string& t = texts[j];
      const size_t digit = t.find_first_of("0123456789");
      if (digit == std::string::npos) continue;
      double v = std::strtod(t.c_str() + digit, nullptr);
      if (t.find("km") != std::string::npos) v *= 1000.0;
      return v;
    }
  }
  return -1.0;
}

// Keys from power-on to the main menu with the standard cable of row (1-based) applied at
// the temperature (tenths of a degree, digits as typed), the cursor on CABLE LIBRARY.
std::string CableKeys(int row, const char* tenths) {
  std::string keys = "key UP UP UP ENTER DOWN ENTER\nkey";
  for (int i = 1; i < row; ++i) keys += " DOWN";
  keys += " ENTER\nkey ENTER";
  for (const char* c = tenths; *c != 0; ++c) keys += std::string(" ") + *c;
  return keys + " ENTER F4 ESC\n";
}
// Standard cable rows: 0.40 mm copper (138 ohm/km), 0.50 (90), 0.60 (61.5), 0.90 (27.5).
constexpr int kRow040 = 3, kRow050 = 8, kRow060 = 10, kRow090 = 17;

// From the main menu with the cursor on CABLE LIBRARY into CABLE FAULT LOCATION.
constexpr char kToFaultLocation[] = "key DOWN DOWN DOWN DOWN ENTER\n";
// CAL OF TEST LEADS from the main menu, back to it on CABLE LIBRARY's place.
constexpr char kCalibrateLeads[] =
    "key F4\nwait 300\nkey ENTER\nwait 300\nkey START\n"
    "wait 50000\nkey ESC ESC\nwait 300\n";

class PlantPages : public ::testing::Test {
 public:
  PlantPages() : folder_("plant-pages") {}

  // Runs the scenario with the keys after power-on and returns the texts of the last page.
  std::vector<std::string> Page(const std::string& toml, const std::string& keys) {
    const std::string scenario = folder_.Path("cable.toml");
    const std::string trace = folder_.Path("page.txt");
    std::ofstream(scenario) << toml;
    RunnerOptions options;
    options.watchdogMs = 0;
    std::string errors;
    const std::string script =
        "scenario " + scenario + "\nkey POWER\nwait 1500\n" + keys + "text " + trace + "\n";
    EXPECT_EQ(RunScriptText(script, options, &errors), kRunDone) << errors;
    return Texts(ReadFile(trace));
  }

  TempFolder folder_;
};

struct Location {
  const char* what;
  const char* toml;
  std::string setup;   // cable data and leads, ending on the main menu at CABLE LIBRARY
  std::string method;  // from CABLE FAULT LOCATION to the result page
  double atM, lengthM;
};

void ExpectLocated(PlantPages& t, const Location& c) {
  const std::vector<std::string> page = t.Page(c.toml, c.setup + kToFaultLocation + c.method);
  const double dtf = DistanceAfter(page, "DTF");
  EXPECT_NEAR(dtf, c.atM, 0.005 * c.lengthM) << c.what;
}

// The slave taken out with F4 unless asked for.
const std::string kMurray = "key ENTER F4 START\nwait 32000\n";
const std::string kMurraySlave = "key ENTER START\nwait 33000\n";

TEST_F(PlantPages, MurrayFindsTheLeak) {
  const Location cases[] = {
      {"wet splice, 0.40 mm at 8 C",
       "[cable]\nlength_m = 2000\ntemperature_c = 8\n"
       "[[fault]]\nat_m = 700\nresistance_ohm = 50000\n",
       CableKeys(kRow040, "80"), kMurray, 700, 2000},
      {"near the far end, 0.60 mm at 30 C, calibrated leads",
       "[cable]\nlength_m = 650\ndiameter_mm = 0.6\ntemperature_c = 30\n[[fault]]\n"
       "at_m = 610\nresistance_ohm = 2e6\n[site]\nleads_ohm = [0.4, 0.25, 0.2]\n",
       kCalibrateLeads + CableKeys(kRow060, "300"), kMurray, 610, 650},
      {"near the near end, 0.90 mm at 5 C, with the slave",
       "[cable]\nlength_m = 5200\ndiameter_mm = 0.9\ntemperature_c = 5\n[[fault]]\n"
       "at_m = 90\nresistance_ohm = 800\n",
       CableKeys(kRow090, "50"), kMurraySlave, 90, 5200},
      {"multi-section: 800 m of 0.60 mm and 1400 m of 0.40 mm",
       "[cable]\nlength_m = 2200\ntemperature_c = 8\n[[section]]\nlength_m = 800\n"
       "diameter_mm = 0.6\n[[section]]\ndiameter_mm = 0.4\n[[fault]]\nat_m = 1500\n"
       "resistance_ohm = 60000\n",
       // MULTI SECTION CABLE: 800 m of the current cable, 1400 m of 131.492 ohm/km (0.40 mm
       // at 8 C), SAVE, APPLY.
       CableKeys(kRow060, "80") +
           "key ENTER DOWN DOWN DOWN ENTER\nkey F1 F3 8 0 0 ENTER DOWN F3 1 4 0 0 ENTER\n"
           "key F4 ENTER F1 DOWN DOWN DOWN DOWN ENTER 1 3 1 4 9 2 ENTER F1 ESC ESC ESC\n"
           "key F1 F4 ESC\n",
       kMurray, 1500, 2200},
      {"loaded: three coils of 5 ohm, 1830 m apart",
       "[cable]\nlength_m = 5490\ndiameter_mm = 0.9\ntemperature_c = 8\n[loading]\n"
       "first_m = 915\nspacing_m = 1830\ncoil_ohm = 5\n[[fault]]\nat_m = 4200\n"
       "resistance_ohm = 80000\n",
       // LOADED CABLE: N = 3, RC = 5.00 ohm, SAVE, APPLY.
       CableKeys(kRow090, "80") +
           "key ENTER DOWN DOWN DOWN DOWN ENTER\nkey F1 F2 3 ENTER F3 5 0 0 ENTER F1 F4 ESC\n",
       kMurray, 4200, 5490},
  };
  for (const Location& c : cases) ExpectLocated(*this, c);
}

TEST_F(PlantPages, KupfmullerFindsTwoLeaksAtOnePlace) {
  const std::string kupfmuller =
      "key DOWN DOWN ENTER F4 START\nwait 30000\nkey START\n"
      "wait 30000\n";
  const Location cases[] = {
      {"water in a joint, 0.40 mm",
       "[cable]\nlength_m = 3000\ntemperature_c = 8\n"
       "[[fault]]\nat_m = 1250\nresistance_ohm = 120000\n[[fault]]\nwire = \"b\"\n"
       "at_m = 1250\nresistance_ohm = 45000\n",
       CableKeys(kRow040, "80"), kupfmuller, 1250, 3000},
      {"0.60 mm at 25 C, near the far end",
       "[cable]\nlength_m = 1800\ndiameter_mm = 0.6\ntemperature_c = 25\n[[fault]]\n"
       "at_m = 1500\nresistance_ohm = 3e5\n[[fault]]\nwire = \"b\"\nat_m = 1500\n"
       "resistance_ohm = 9e5\n",
       CableKeys(kRow060, "250"), kupfmuller, 1500, 1800},
      {"0.50 mm, near the near end",
       "[cable]\nlength_m = 4000\ndiameter_mm = 0.5\ntemperature_c = 12\n[[fault]]\n"
       "at_m = 400\nresistance_ohm = 1e5\n[[fault]]\nwire = \"b\"\nat_m = 400\n"
       "resistance_ohm = 5e4\n",
       CableKeys(kRow050, "120"), kupfmuller, 400, 4000},
  };
  for (const Location& c : cases) ExpectLocated(*this, c);
}

// The limit of the Küpfmüller method: with both leaks a few kilohms, within ten times the
// loop, the loop measurement also runs through them and ground and reads short (645.7 ohm of
// 697.4 here), so every distance taken from the wire resistance is short by as much; Lx/L
// itself stays within 0.1 % of the length, and with the length entered DTF is right.
TEST_F(PlantPages, KupfmullerWithLeaksNearTheLoopResistanceReadsAShortLoop) {
  const char* toml =
      "[cable]\nlength_m = 4000\ndiameter_mm = 0.5\ntemperature_c = 12\n"
      "[[fault]]\nat_m = 400\nresistance_ohm = 5000\n[[fault]]\nwire = \"b\"\n"
      "at_m = 400\nresistance_ohm = 2000\n";
  const std::string keys = CableKeys(kRow050, "120") + kToFaultLocation +
                           "key DOWN DOWN ENTER F4 START\nwait 30000\nkey START\nwait 30000\n";
  const std::vector<std::string> page = Page(toml, keys);
  const double lx = DistanceAfter(page, "Lx/L"), loop = DistanceAfter(page, "Rl");
  EXPECT_NEAR(lx, 0.1, 0.001);
  // 2 x 4 km x 90 ohm/km x (1 + 0.00393 x (12 - 20)) = 697.36 ohm.
  EXPECT_LT(loop, 0.95 * 697.36);
  EXPECT_NEAR(DistanceAfter(page, "DTF"), lx * 4000 * loop / 697.36, 1.0);
  const std::vector<std::string> withLength = Page(toml, keys + "key F3 4 0 0 0 ENTER\n");
  EXPECT_NEAR(DistanceAfter(withLength, "DTF"), 400, 0.005 * 4000);
}

TEST_F(PlantPages, RepeatedKupfmullerFindsTwoLeaks) {
  const std::string dc = "key DOWN DOWN DOWN ENTER START\nwait 200000\n";
  const std::string ac = "key DOWN DOWN DOWN DOWN DOWN ENTER START\nwait 200000\n";
  const Location cases[] = {
      {"DC, 0.40 mm",
       "[cable]\nlength_m = 3000\ntemperature_c = 8\n[[fault]]\nat_m = 1250\n"
       "resistance_ohm = 120000\n[[fault]]\nwire = \"b\"\nat_m = 1250\nresistance_ohm = 45000\n",
       CableKeys(kRow040, "80"), dc, 1250, 3000},
      {"DC, 0.90 mm at 15 C",
       "[cable]\nlength_m = 6000\ndiameter_mm = 0.9\n"
       "temperature_c = 15\n[[fault]]\nat_m = 4700\nresistance_ohm = 1e6\n[[fault]]\n"
       "wire = \"b\"\nat_m = 4700\nresistance_ohm = 2.5e5\n",
       CableKeys(kRow090, "150"), dc, 4700, 6000},
      {"AC, 0.60 mm",
       "[cable]\nlength_m = 2500\ndiameter_mm = 0.6\ntemperature_c = 8\n"
       "[[fault]]\nat_m = 800\nresistance_ohm = 60000\n[[fault]]\nwire = \"b\"\nat_m = 800\n"
       "resistance_ohm = 20000\n",
       CableKeys(kRow060, "80"), ac, 800, 2500},
  };
  for (const Location& c : cases) ExpectLocated(*this, c);
}

TEST_F(PlantPages, ThreePointFindsTheLeakOnUnequalWires) {
  const std::string threePoint = "key DOWN ENTER F4 START\nwait 48000\n";
  const Location cases[] = {
      {"corroded joint in wire b",
       "[cable]\nlength_m = 2400\ntemperature_c = 8\n[[fault]]\n"
       "at_m = 900\nresistance_ohm = 2e5\n[[fault]]\nkind = \"joint\"\nwire = \"b\"\n"
       "at_m = 1600\nresistance_ohm = 15\n",
       CableKeys(kRow040, "80"), threePoint, 900, 2400},
      {"a joint in the faulty wire beyond the leak, 0.50 mm at 15 C, calibrated leads",
       "[cable]\nlength_m = 3000\ndiameter_mm = 0.5\ntemperature_c = 15\n[[fault]]\n"
       "kind = \"joint\"\nat_m = 2600\nresistance_ohm = 8\n[[fault]]\nat_m = 2100\n"
       "resistance_ohm = 30000\n[site]\nleads_ohm = [0.3, 0.1, 0.2]\n",
       kCalibrateLeads + CableKeys(kRow050, "150"), threePoint, 2100, 3000},
      {"0.60 mm, near the near end",
       "[cable]\nlength_m = 1200\ndiameter_mm = 0.6\n"
       "temperature_c = 8\n[[fault]]\nat_m = 150\nresistance_ohm = 1e6\n[[fault]]\n"
       "kind = \"joint\"\nwire = \"b\"\nat_m = 1000\nresistance_ohm = 4\n",
       CableKeys(kRow060, "80"), threePoint, 150, 1200},
  };
  for (const Location& c : cases) ExpectLocated(*this, c);
}

TEST_F(PlantPages, InterruptionFindsTheBreakWithTheFarEndsJoined) {
  // The default method: the far ends joined.
  const std::string interruption = "key DOWN DOWN DOWN DOWN ENTER START\nwait 8000\n";
  const Location cases[] = {
      {"wire b at 2650 m",
       "[cable]\nlength_m = 4000\n[[fault]]\nkind = \"break\"\n"
       "wire = \"b\"\nat_m = 2650\n",
       CableKeys(kRow040, "80"), interruption, 2650, 4000},
      {"wire a near the near end, 0.60 mm",
       "[cable]\nlength_m = 1500\ndiameter_mm = 0.6\n"
       "[[fault]]\nkind = \"break\"\nat_m = 120\n",
       CableKeys(kRow060, "80"), interruption, 120, 1500},
      {"wire b near the far end, 0.90 mm",
       "[cable]\nlength_m = 7000\ndiameter_mm = 0.9\n"
       "[[fault]]\nkind = \"break\"\nwire = \"b\"\nat_m = 6900\n",
       CableKeys(kRow090, "80"), interruption, 6900, 7000},
  };
  for (const Location& c : cases) ExpectLocated(*this, c);
}

// With the far ends open the good wire also charges the broken wire's far piece, which floats
// beside it through the capacitance between the wires: its capacitance, and with it DTS, come
// out long (2306 m of 2000 here); DTF, the broken wire's own capacitance over the capacitance
// per metre, stays right (docs/cable-plant.md).
TEST_F(PlantPages, InterruptionWithOpenEndsReadsTheGoodWireLong) {
  const std::vector<std::string> page =
      Page("[cable]\nlength_m = 2000\n[[fault]]\nkind = \"break\"\nwire = \"b\"\nat_m = 1400\n",
           CableKeys(kRow040, "80") + kToFaultLocation +
               "key DOWN DOWN DOWN DOWN ENTER F2 START\nwait 8000\n");
  EXPECT_NEAR(DistanceAfter(page, "DTF"), 1400, 0.005 * 2000);
  const double cg = 2.0 * 48 * 49 / (4.0 * 49 - 48), cab = 49 - cg / 2;
  EXPECT_NEAR(DistanceAfter(page, "DTS"), 2000 + 600 * cab / (cab + cg), 2.0);
}

// The mistakes the lessons are for: a cable temperature left at the instrument's 8.0 C on a
// cable at 35 C puts the leak at 1100 x 1.05895 / 0.95284 = 1222.5 m, the probe's reading
// copied into the cable data (F3) brings it back to 1100 m; far ends left open end the loop
// check at the instruction to join them.
TEST_F(PlantPages, TheLessonsGiveTheMistakesTheirError) {
  const std::string wrongTemperature =
      ReadFile(std::string(TRELAN_SOURCE_DIR) + "/data/scenarios/wrong-temperature.toml");
  const std::string murray = "key DOWN ENTER ENTER F4 START\nwait 32000\n";
  EXPECT_NEAR(DistanceAfter(Page(wrongTemperature, murray), "DTF"), 1222.5, 1.0);
  // Back to the main menu, CABLE TEMPERATURE, START, F3, back, MURRAY METHOD again.
  const std::string probe =
      "key ESC F3 ESC ESC\nwait 500\nkey DOWN DOWN ENTER\nkey DOWN DOWN DOWN DOWN DOWN ENTER\n"
      "wait 500\nkey START\nwait 800\nkey F3\nwait 3000\nkey ESC\nwait 1000\nkey ESC\n"
      "wait 1000\nkey UP UP ENTER ENTER START\nwait 32000\n";
  EXPECT_NEAR(DistanceAfter(Page(wrongTemperature, murray + probe), "DTF"), 1100, 1.0);
  const std::vector<std::string> open = Page(
      "[cable]\nlength_m = 2000\n[[fault]]\nat_m = 700\n[site]\nfar_ends = \"open\"\n", murray);
  bool instructed = false;
  for (const std::string& t : open) instructed = instructed || t == "JOIN THE FAR ENDINGS OF WIRES";
  EXPECT_TRUE(instructed);
  EXPECT_LT(DistanceAfter(open, "DTF"), 0.0) << "no result page";
}

// The parameter pages read what the circuit's equations give.
TEST_F(PlantPages, ParameterPagesReadTheCircuit) {
  // 1500 m of 0.40 mm copper at 12 C: 138 x (1 + 0.00393 x (12 - 20)) = 133.661 ohm/km.
  const char* cable = "[cable]\nlength_m = 1500\ntemperature_c = 12\n";
  // 2000 m, wire b leaking 2 Mohm, the wires touching through 3 Mohm; 10000 Mohm km of
  // healthy insulation is 5000 Mohm over the length.
  const char* leaky =
      "[cable]\nlength_m = 2000\n[[fault]]\nwire = \"b\"\nat_m = 700\n"
      "resistance_ohm = 2e6\n[[fault]]\nkind = \"short\"\nat_m = 900\n"
      "resistance_ohm = 3e6\n";
  const std::string bridge2WireGnd = "key ENTER DOWN DOWN ENTER F4 START\nwait 32000\n";
  const std::string insulation = "key ENTER DOWN DOWN DOWN DOWN ENTER F4 START\nwait 70000\n";
  struct Case {
    const char* what;
    const char* toml;
    std::string keys;
    const char* text;
  } cases[] = {
      // RESISTANCE 2 WIRE & GND: the loop less the leads, 2 x 1.5 x 133.661 = 400.98 ohm
      // (the value printer cuts after the fourth digit), each wire half of it, the earth.
      {"loop", cable, bridge2WireGnd, "400.9 Ω"},
      {"wire a", cable, bridge2WireGnd, "200.4 Ω"},
      {"earth", cable, bridge2WireGnd, "2.000kΩ"},
      // MUTUAL CAPACITANCE: 49 nF/km over 1.5 km.
      {"mutual capacitance", cable,
       "key ENTER DOWN DOWN DOWN DOWN DOWN ENTER F4 START\nwait 8000\n", "73.50nF"},
      // CABLE TEMPERATURE: the probe reads the cable's 12 C.
      {"temperature", cable,
       "key DOWN DOWN DOWN ENTER\nkey DOWN DOWN DOWN DOWN DOWN ENTER\nwait 500\n"
       "key START\nwait 800\n",
       "12.0 C"},
      // INSULATION RESISTANCE: a-b 3 Mohm || 5000 Mohm, b-ground 2 Mohm || 5000 Mohm, a-ground
      // the healthy 5000 Mohm (shown as above 1 Gohm).
      {"insulation a-b", leaky, insulation, "2.99MΩ"},
      {"insulation b-ground", leaky, insulation, "1.99MΩ"},
      {"insulation a-ground", leaky, insulation, "1.00GΩ"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> page = Page(c.toml, c.keys);
    bool found = false;
    std::string all;
    for (const std::string& t : page) {
      found = found || t.find(c.text) != std::string::npos;
      all += t + "|";
    }
    EXPECT_TRUE(found) << c.what << ": " << all;
  }
}

// The repeated Küpfmüller's statistics spread with the noise, and the same seed draws the
// same page twice.
TEST_F(PlantPages, NoiseSpreadsTheStatisticsAndRepeatsWithItsSeed) {
  const std::string toml =
      "[cable]\nlength_m = 3000\ntemperature_c = 8\n[[fault]]\n"
      "at_m = 1250\nresistance_ohm = 120000\n[[fault]]\nwire = \"b\"\n"
      "at_m = 1250\nresistance_ohm = 45000\n[noise]\nrelative = 0.002\n";
  const std::string keys = "key DOWN ENTER DOWN DOWN DOWN ENTER START\nwait 200000\n";
  const std::vector<std::string> first = Page(toml + "seed = 7\n", keys);
  const std::vector<std::string> again = Page(toml + "seed = 7\n", keys);
  const std::vector<std::string> other = Page(toml + "seed = 8\n", keys);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  std::string minText, maxText;
  for (const std::string& t : first) {
    if (t.rfind("MIN:", 0) == 0) minText = t;
    if (t.rfind("MAX:", 0) == 0) maxText = t;
  }
  ASSERT_FALSE(minText.empty());
  EXPECT_NE(minText.substr(4), maxText.substr(4)) << "the estimates spread";
  EXPECT_NEAR(DistanceAfter(first, "DTF"), 1250, 0.02 * 3000);
}

}  // namespace
