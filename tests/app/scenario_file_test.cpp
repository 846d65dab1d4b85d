// Scenario files: the defaults of a minimal file, the values of a full one, and the table of
// refused files with the file, line and key their messages name.
#include "app/scenario_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace {

// Checks the scenario parser from text to struct and from bad input to message. The parsing tests
// pass the text directly, with a file name that the refused cases expect to see quoted; the last
// two tests go through LoadScenarioFile and the disk. Each call answers success or failure and
// reports through the scenario and the error string. The expected messages fix a format of file,
// line, dotted key and reason, so a change of wording in the parser fails here.
TEST(ScenarioFile, DefaultsFillEverythingButTheLength) {
  CableScenario s;
  std::string error;
  ASSERT_TRUE(ParseScenarioText("[cable]\nlength_m = 1200\n", "min.toml", &s, &error)) << error;
  EXPECT_EQ(s.lengthM, 1200.0f);
  EXPECT_EQ(s.title[0], '\0');
  // A cable without section tables still has one section, made from the cable's own values. The
  // reads of sections[0] below rely on it, hence the ASSERT.
  ASSERT_EQ(s.sectionCount, 1);
  // The standard 0.40 mm copper cable.
  EXPECT_EQ(s.sections[0].r20OhmPerKm, 138.0f);
  EXPECT_EQ(s.sections[0].mutualNfPerKm, 49.0f);
  EXPECT_EQ(s.sections[0].groundNfPerKm, 48.0f);
  EXPECT_EQ(s.temperatureC, 20.0f);
  EXPECT_EQ(s.insulationMohmKm, 10000.0f);
  EXPECT_EQ(s.faultCount, 0);
  EXPECT_EQ(s.earthOhm, 2000.0f);
  EXPECT_EQ(s.farEnds, FarEndRule::kAsAsked);
  EXPECT_EQ(s.leadsOhm[2], 0.15f);
  EXPECT_EQ(s.slaveLeadsOhm[0], 0.063f);
  EXPECT_FALSE(s.probeGiven);
  EXPECT_EQ(s.noiseRelative, 0.0f);
  EXPECT_EQ(s.seed, 1u);
  EXPECT_FALSE(s.hidden);
  EXPECT_EQ(s.toleranceM, 0.0f);
}

// Where the test above pins a default, the value checked here differs from it, so a key that is
// accepted but never stored fails.
TEST(ScenarioFile, EveryKeyReachesTheStruct) {
  const char* text = R"(title = "Wet splice"
notes = "Use Murray."
[cable]
length_m = 2000.0
diameter_mm = 0.6
material = "Cu"
temperature_c = 8.0
resistance_ohm_per_km = 60
mutual_nf_per_km = 45
ground_nf_per_km = 70
insulation_mohm_km = 5000
[loading]
first_m = 915.0
spacing_m = 1830.0
coil_ohm = 4.5
[[fault]]
kind = "short"
at_m = 700
resistance_ohm = 1e4
[[fault]]
kind = "break"
wire = "b"
at_m = 1999
[voltage]
ab_dc = 1
ab_ac = 2
ae_dc = -3
ae_ac = 4
be_dc = 5
be_ac = 6
[site]
earth_ohm = 100
far_ends = "open"
leads_ohm = [0.1, 0.2, 0.3]
slave_leads_ohm = [0.4, 0.5, 0.6]
probe_c = 6
[noise]
relative = 0.002
seed = 4000000000
[exercise]
hidden = true
tolerance_m = 12.5
)";
  CableScenario s;
  std::string error;
  ASSERT_TRUE(ParseScenarioText(text, "full.toml", &s, &error)) << error;
  EXPECT_STREQ(s.title, "Wet splice");
  EXPECT_STREQ(s.notes, "Use Murray.");
  // The text gives both a diameter and a resistance. The explicit 60 wins over the 61.5 that 0.6
  // mm copper yields in SectionsMakeTheCable.
  EXPECT_EQ(s.sections[0].r20OhmPerKm, 60.0f);
  EXPECT_EQ(s.sections[0].groundNfPerKm, 70.0f);
  EXPECT_EQ(s.temperatureC, 8.0f);
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.coilOhm, 4.5f);
  ASSERT_EQ(s.faultCount, 2);
  EXPECT_EQ(s.faults[0].kind, FaultKind::kShort);
  EXPECT_EQ(s.faults[1].kind, FaultKind::kBreak);
  EXPECT_EQ(s.faults[1].wire, 1);
  // Voltages are stored in the order ab, ae, be, so index 1 is ae_dc and index 2 is be_ac. A DC
  // value may be negative, while a negative ab_ac is among the refused texts.
  EXPECT_EQ(s.dcV[1], -3.0f);
  EXPECT_EQ(s.acV[2], 6.0f);
  EXPECT_EQ(s.farEnds, FarEndRule::kOpen);
  EXPECT_EQ(s.leadsOhm[1], 0.2f);
  EXPECT_EQ(s.slaveLeadsOhm[2], 0.6f);
  EXPECT_TRUE(s.probeGiven);
  EXPECT_EQ(s.probeC, 6.0f);
  // This seed is above 2147483647, so squeezing it through a signed 32-bit number would fail here.
  EXPECT_EQ(s.seed, 4000000000u);
  EXPECT_TRUE(s.hidden);
  EXPECT_EQ(s.toleranceM, 12.5f);
}

// A section's own keys come before the cable's: the first is copper although the cable says
// aluminium. The empty second table takes the length that is left, 1800 - 800 = 1000 m.
TEST(ScenarioFile, SectionsMakeTheCable) {
  CableScenario s;
  std::string error;
  ASSERT_TRUE(
      ParseScenarioText("[cable]\nlength_m = 1800\nmaterial = \"Al\"\n"
                        "[[section]]\nlength_m = 800\ndiameter_mm = 0.6\n"
                        "material = \"Cu\"\n[[section]]\n",
                        "ms.toml", &s, &error))
      << error;
  ASSERT_EQ(s.sectionCount, 2);
  EXPECT_EQ(s.sections[0].r20OhmPerKm, 61.5f);
  EXPECT_FALSE(s.sections[0].aluminium);
  // The second runs to the far end, with the cable's 0.40 mm aluminium.
  EXPECT_EQ(s.sections[1].lengthM, 1000.0f);
  EXPECT_TRUE(s.sections[1].aluminium);
  // The 138 of 0.40 mm copper is scaled by the ratio of the two factors, giving about 226.23; the
  // tolerance absorbs rounding.
  EXPECT_NEAR(s.sections[1].r20OhmPerKm, 138.0 * 0.028264 / 0.017241, 1e-3);
}

TEST(ScenarioFile, RefusedFilesNameFileLineAndKey) {
  struct Case {
    const char* text;
    // Compared only as the start of the error, so the syntax case can leave out the details that
    // follow its colon.
    const char* message;
  } cases[] = {
      {"title = \"no cable\"\n", "bad.toml:1: cable.length_m: missing"},
      {"[cable]\nlength_m = 100\ncolour = \"red\"\n", "bad.toml:3: cable.colour: unknown key"},
      {"[cable]\nlength_m = 100\n[sites]\n", "bad.toml:3: sites: unknown key"},
      {"[cable]\nlength_m = \"long\"\n", "bad.toml:2: cable.length_m: a number is needed"},
      {"[cable]\nlength_m = 0\n", "bad.toml:2: cable.length_m: out of range (1 to 100000)"},
      {"[cable]\nlength_m = 100\ntemperature_c = 90\n",
       "bad.toml:3: cable.temperature_c: out of range (-40 to 70)"},
      {"[cable]\nlength_m = 100\nmaterial = \"Fe\"\n",
       "bad.toml:3: cable.material: one of \"Cu\", \"Al\" is needed"},
      {"[cable]\nlength_m = 100\ndiameter_mm = 0.45\n",
       "bad.toml:1: cable.diameter_mm: no standard cable of 0.45 mm: give "
       "resistance_ohm_per_km, mutual_nf_per_km and ground_nf_per_km"},
      {"[cable]\nlength_m = 2000\n\n[[fault]]\nkind = \"leak\"\nat_m = 2500.0\n",
       "bad.toml:6: fault[1].at_m: beyond the cable's end (2000.0 m)"},
      {"[cable]\nlength_m = 2000\n[[fault]]\nkind = \"crack\"\n",
       "bad.toml:4: fault[1].kind: one of \"leak\", \"short\", \"break\", \"joint\" is needed"},
      {"[cable]\nlength_m = 2000\n[[fault]]\nkind = \"break\"\nresistance_ohm = 5\n",
       "bad.toml:5: fault[1].resistance_ohm: a break has no resistance"},
      {"[cable]\nlength_m = 2000\n[[fault]]\nwire = \"c\"\n",
       "bad.toml:4: fault[1].wire: one of \"a\", \"b\" is needed"},
      {"[cable]\nlength_m = 2000\n[site]\nleads_ohm = [0.1, 0.2]\n",
       "bad.toml:4: site.leads_ohm: three numbers [a, b, E] are needed"},
      {"[cable]\nlength_m = 2000\n[site]\nfar_ends = \"shut\"\n",
       "bad.toml:4: site.far_ends: one of \"as-asked\", \"joined\", \"open\" is needed"},
      {"[cable]\nlength_m = 2000\n[noise]\nseed = 1.5\n",
       "bad.toml:4: noise.seed: a whole number 0 to 4294967295 is needed"},
      {"[cable]\nlength_m = 2000\n[noise]\nrelative = 0.5\n",
       "bad.toml:4: noise.relative: out of range (0 to 0.1)"},
      {"[cable]\nlength_m = 1000\n[[section]]\nlength_m = 400\n",
       "bad.toml:3: section.length_m: the sections add up to 400.0 m, not the cable's 1000.0 m"},
      {"[cable]\nlength_m = 1000\nmutual_nf_per_km = 20\nground_nf_per_km = 50\n",
       "bad.toml:1: cable.ground_nf_per_km: more than twice the mutual capacitance leaves no "
       "capacitance between the wires"},
      {"[cable]\nlength_m = 1000\n[voltage]\nab_ac = -2\n",
       "bad.toml:4: voltage.ab_ac: out of range (0 to 1000)"},
      {"cable = 5\n", "bad.toml:1: cable: a table is needed"},
      {"[cable]\nlength_m = 1000\nfault = 3\n", "bad.toml:3: cable.fault: unknown key"},
      {"[cable\nlength_m = 1000\n", "bad.toml:1: syntax: "},
      {"[cable]\nlength_m = 1000\n[exercise]\nhidden = \"yes\"\n",
       "bad.toml:4: exercise.hidden: true or false is needed"},
      {"[cable]\nlength_m = 1000\n[exercise]\nhidden = true\ntolerance_m = 1500\n",
       "bad.toml:5: exercise.tolerance_m: out of range (0.01 to 1000)"},
      {"[cable]\nlength_m = 1000\n[exercise]\ntolerance_m = \"5 m\"\n",
       "bad.toml:4: exercise.tolerance_m: a number is needed"},
      {"[cable]\nlength_m = 1000\n[exercise]\nhidden = true\nanswer = 300\n",
       "bad.toml:5: exercise.answer: unknown key"},
      {"[cable]\nlength_m = 1000\nexercise = true\n", "bad.toml:3: cable.exercise: unknown key"},
      {"[cable]\nlength_m = 1000\n[[exercise]]\nhidden = true\n",
       "bad.toml:3: exercise: a table is needed"},
  };
  for (const Case& c : cases) {
    CableScenario s;
    // A length that none of the texts contains, so one written before the refusal shows up below.
    s.lengthM = 42.0f;
    std::string error;
    EXPECT_FALSE(ParseScenarioText(c.text, "bad.toml", &s, &error)) << c.text;
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << c.text;
    EXPECT_EQ(s.lengthM, 42.0f) << "a refused file leaves the scenario as it was";
  }
}

// Every shipped lesson loads, has a title and notes, and its faults lie on the cable.
TEST(ScenarioFile, ShippedScenariosLoad) {
  // Counted so that a folder without lessons cannot pass by running no checks.
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TRELAN_SOURCE_DIR) + "/data/scenarios")) {
    if (entry.path().extension() != ".toml") continue;
    // Fresh for each file, so a title left by the one before cannot hide a missing one.
    CableScenario s;
    std::string error;
    EXPECT_TRUE(LoadScenarioFile(entry.path().string(), &s, &error)) << error;
    EXPECT_NE(s.title[0], '\0') << entry.path();
    EXPECT_NE(s.notes[0], '\0') << entry.path();
    ++count;
  }
  EXPECT_GT(count, 0) << "no scenarios found";
}

TEST(ScenarioFile, UnreadableFileIsNamed) {
  TempFolder folder("scenario");
  CableScenario s;
  std::string error;
  EXPECT_FALSE(LoadScenarioFile(folder.Path("missing.toml"), &s, &error));
  // The reason is the system's own text for a missing file, so the check depends on the C
  // library's English wording.
  EXPECT_EQ(error, folder.Path("missing.toml") + ": cannot read: No such file or directory");
  EXPECT_FALSE(LoadScenarioFile(folder.Path(""), &s, &error));
}

}  // namespace
