// Scenarios in the headless runner: the scenario command switches the plant in and out at its
// moment of virtual time, a refused file is a bad script, and the screens that read samples
// read the scenario's cable.
#include <gtest/gtest.h>

#include <string>

#include "host/headless/script_runner.h"
#include "meas/cable_plant.h"
#include "meas/sample_source.h"

namespace {

std::string Shipped(const char* name) {
  return std::string(TRELAN_SOURCE_DIR) + "/data/scenarios/" + name;
}

int RunScript(const std::string& script, std::string* errors) {
  RunnerOptions options;
  options.watchdogMs = 0;
  return RunScriptText(script, options, errors);
}

constexpr char kVoltages[] =
    "key POWER\nwait 1500\n"
    // CABLE PARAMETER TESTS, AC-DC MEASUREMENT: a-b, then a-ground on F2.
    "key ENTER ENTER\nwait 1000\n";

TEST(ScenarioRunner, VoltagesComeFromTheScenarioUntilScenarioNone) {
  std::string errors;
  const std::string script = "scenario " + Shipped("foreign-voltage.toml") + "\n" + kVoltages +
                             "expect 58.0V\nexpect 63.0V\nexpect-not -1.0V\n"
                             "key F2\nwait 800\nexpect 60.0V\nexpect 65.0V\n"
                             "key ESC\nscenario none\nwait 500\nkey ENTER\nwait 1000\n"
                             "expect -1.0V\n";
  EXPECT_EQ(RunScript(script, &errors), kRunDone) << errors;
  EXPECT_EQ(ActiveCableScenario(), nullptr);
}

TEST(ScenarioRunner, TheProbeReadsTheScenario) {
  std::string errors;
  // The cable at 35 C and no probe temperature of its own: the probe reads the cable.
  const std::string script = "scenario " + Shipped("wrong-temperature.toml") +
                             "\nkey POWER\nwait 1500\nkey DOWN DOWN DOWN ENTER\n"
                             "key DOWN DOWN DOWN DOWN DOWN ENTER\nwait 500\nkey START\n"
                             "wait 800\nexpect 35.0 C\nexpect-not 6.0 C\n";
  EXPECT_EQ(RunScript(script, &errors), kRunDone) << errors;
}

TEST(ScenarioRunner, TheScenarioSurvivesPowerCycles) {
  std::string errors;
  const std::string script = "scenario " + Shipped("foreign-voltage.toml") +
                             "\nkey POWER\nwait 1500\nkey POWER\nwait 3000\n" + kVoltages +
                             "expect 58.0V\n";
  EXPECT_EQ(RunScript(script, &errors), kRunDone) << errors;
}

// A foreign voltage beyond the extra-low-voltage limits trips the input protection of the
// bridge measurements; a smaller one leaves the input overdriven.
TEST(ScenarioRunner, ForeignVoltagesStopOrOverdriveTheBridge) {
  std::string errors;
  const std::string murray = "key POWER\nwait 1500\nkey DOWN ENTER ENTER F4 START\nwait 32000\n";
  EXPECT_EQ(RunScript("scenario " + Shipped("foreign-voltage.toml") + "\n" + murray +
                          "expect HIGH CURRENT IN A-B WIRES\nexpect-not Lx/L\n",
                      &errors),
            kRunDone)
      << errors;
  RunnerOptions options;
  options.watchdogMs = 0;
  CableScenario s;
  s.lengthM = 1000.0f;
  s.sectionCount = 1;
  s.sections[0] = {1000.0f, 138.0f, 49.0f, 48.0f, false};
  s.faultCount = 1;
  s.faults[0] = {FaultKind::kLeak, 0, 300.0f, 50000.0f};
  s.acV[1] = 20.0f;
  options.scenario = s;
  EXPECT_EQ(RunScriptText(murray + "expect OVERDRIVEN\nexpect Lx/L\n", options, &errors), kRunDone)
      << errors;
}

TEST(ScenarioRunner, RefusedScenarioIsABadScript) {
  struct Case {
    std::string line;
    std::string message;
  } cases[] = {
      {"scenario", "line 2: scenario needs a file or none"},
      {"scenario a b", "line 2: scenario needs a file or none"},
      {"scenario " + Shipped("missing.toml"),
       "line 2: " + Shipped("missing.toml") + ": cannot read: No such file or directory"},
      {"scenario " + std::string(TRELAN_SOURCE_DIR) + "/README.md",
       "line 2: " + std::string(TRELAN_SOURCE_DIR) + "/README.md:3: syntax: "},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(RunScript("key POWER\n" + c.line + "\n", &errors), kRunBadScript) << c.line;
    EXPECT_EQ(errors.substr(0, c.message.size()), c.message) << errors;
  }
}

TEST(ScenarioRunner, OptionStartsTheRunOnThePlant) {
  RunnerOptions options;
  options.watchdogMs = 0;
  CableScenario s;
  s.lengthM = 100.0f;
  s.sectionCount = 1;
  s.sections[0] = {100.0f, 138.0f, 49.0f, 48.0f, false};
  s.dcV[0] = 12.5f;
  options.scenario = s;
  std::string errors;
  EXPECT_EQ(RunScriptText(std::string(kVoltages) + "expect 12.5V\n", options, &errors), kRunDone)
      << errors;
  EXPECT_EQ(&CurrentSampleSource(), &CablePlantSampleSource());
}

}  // namespace
