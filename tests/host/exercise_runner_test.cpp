// Exercises in the headless runner: the verdict lines of `exercise answer` and the faults of
// `exercise reveal` on hidden scenarios, the reveal after the third answer, the tolerance, the
// refusal without a scenario, and the stored results listed beside the truth.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/exercise.h"
#include "host/headless/script_runner.h"
#include "meas/cable_plant.h"
#include "support/temp_folder.h"

namespace {

std::string Shipped(const char* name) {
  return std::string(TRELAN_SOURCE_DIR) + "/data/scenarios/" + name;
}

int RunWith(const std::string& script, std::string* out, std::string* errors,
        const CableScenario* scenario = nullptr) {
  RunnerOptions options;
  options.watchdogMs = 0;
  options.output = out;
  if (scenario != nullptr) options.scenario = *scenario;
  return RunScriptText(script, options, errors);
}

// 2000 m of the standard 0.40 mm pair; a leak on a at 700 m and a short at 1500 m.
CableScenario TwoFaults(bool hidden, float toleranceM) {
  CableScenario s;
  s.lengthM = 2000.0f;
  s.sectionCount = 1;
  s.sections[0] = {2000.0f, 138.0f, 49.0f, 48.0f, false};
  s.faultCount = 2;
  s.faults[0] = {FaultKind::kLeak, 0, 700.0f, 50000.0f};
  s.faults[1] = {FaultKind::kShort, 0, 1500.0f, 2000.0f};
  s.hidden = hidden;
  s.toleranceM = toleranceM;
  return s;
}

TEST(ExerciseRunner, ThreeAnswersOnAHiddenScenarioThenTheFaults) {
  std::string out, errors;
  const std::string script = "scenario " + Shipped("exercise-hidden-leak.toml") +
                             "\nexercise answer a 1840\nexercise answer b 1800\n"
                             "exercise answer b 1841.5\nexercise answer b 1830\n";
  ASSERT_EQ(RunWith(script, &out, &errors), kRunDone) << errors;
  EXPECT_EQ(out,
            "Answer 1: wire a at 1840.0 m: there is no fault on wire a.\n"
            "Answer 2: wire b at 1800.0 m is 40.0 m off (1.33 % of the length), outside the "
            "tolerance of 15.0 m.\n"
            "Answer 3: wire b at 1841.5 m is 1.5 m off (0.05 % of the length), within the "
            "tolerance of 15.0 m.\n"
            "Faults:\n  leak in wire b at 1840.0 m, 80000 ohm\n"
            "Answer 4: wire b at 1830.0 m is 10.0 m off (0.33 % of the length), within the "
            "tolerance of 15.0 m.\n");
  EXPECT_EQ(ExerciseAnswerCount(), 4);
  EXPECT_TRUE(ExerciseFaultsShown());
}

TEST(ExerciseRunner, RevealShowsTheFaultsAtOnceAndANewScenarioHidesThemAgain) {
  std::string out, errors;
  const CableScenario s = TwoFaults(true, 0);
  ASSERT_EQ(RunWith("exercise reveal\nexercise answer a 710\n", &out, &errors, &s), kRunDone)
      << errors;
  // Once revealed, an answer is judged without the faults coming again.
  EXPECT_EQ(out,
            "Faults:\n  leak in wire a at 700.0 m, 50000 ohm\n"
            "  short between the wires at 1500.0 m, 2000 ohm\n"
            "Answer 1: wire a at 710.0 m is 10.0 m off (0.50 % of the length), within the "
            "tolerance of 20.0 m.\n");
  out.clear();
  const std::string script = "exercise reveal\nscenario " +
                             Shipped("exercise-hidden-leak.toml") +
                             "\nexercise answer b 1000\n";
  ASSERT_EQ(RunWith(script, &out, &errors, &s), kRunDone) << errors;
  EXPECT_EQ(out.find("Faults:", 10), std::string::npos) << out;
  EXPECT_FALSE(ExerciseFaultsShown());
  EXPECT_EQ(ExerciseAnswerCount(), 1);
}

// The answer is judged against the nearest fault on its wire; a short lies on both wires; the
// tolerance is the file's or 1 % of the length, its edge counting as within.
TEST(ExerciseRunner, NearestFaultOnTheWireAndTheTolerance) {
  struct Case {
    float tolerance;
    const char* answer;
    const char* verdict;
  } cases[] = {
      {0, "a 680", "wire a at 680.0 m is 20.0 m off (1.00 % of the length), within the "
                   "tolerance of 20.0 m."},
      {0, "a 679", "wire a at 679.0 m is 21.0 m off (1.05 % of the length), outside"},
      {0, "b 1400", "wire b at 1400.0 m is 100.0 m off (5.00 % of the length), outside"},
      {0, "a 1450", "wire a at 1450.0 m is 50.0 m off (2.50 % of the length), outside"},
      {60, "a 1450", "is 50.0 m off (2.50 % of the length), within the tolerance of 60.0 m."},
      {0, "b 0", "wire b at 0.0 m is 1500.0 m off (75.00 % of the length), outside"},
  };
  for (const Case& c : cases) {
    std::string out, errors;
    const CableScenario s = TwoFaults(true, c.tolerance);
    ASSERT_EQ(RunWith(std::string("exercise answer ") + c.answer + "\n", &out, &errors, &s),
              kRunDone)
        << errors;
    EXPECT_NE(out.find(c.verdict), std::string::npos) << c.answer << ": " << out;
    EXPECT_EQ(out.find("Faults:"), std::string::npos) << "one answer reveals nothing";
  }
}

TEST(ExerciseRunner, WithoutAScenarioTheCommandsEndTheRun) {
  for (const char* script : {"exercise reveal\n", "exercise answer a 100\n",
                             "scenario none\nexercise answer b 5\n"}) {
    std::string out, errors;
    EXPECT_EQ(RunWith(script, &out, &errors), kRunBadScript) << script;
    EXPECT_NE(errors.find("exercise needs a scenario in use"), std::string::npos) << errors;
    EXPECT_EQ(out, "");
  }
  // After scenario none the commands refuse as well, though the run began on a scenario.
  std::string out, errors;
  const CableScenario s = TwoFaults(true, 0);
  EXPECT_EQ(RunWith("exercise answer a 700\nscenario none\nexercise reveal\n", &out, &errors, &s),
            kRunBadScript);
  EXPECT_NE(errors.find("line 3: exercise needs a scenario in use"), std::string::npos) << errors;
  EXPECT_EQ(out.find("Faults:"), std::string::npos) << out;
}

TEST(ExerciseRunner, BadCommandsAreABadScript) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"exercise\n", "exercise must be 'answer WIRE METRES' or 'reveal'"},
      {"exercise reveal now\n", "exercise must be 'answer WIRE METRES' or 'reveal'"},
      {"exercise answer a\n", "exercise must be 'answer WIRE METRES' or 'reveal'"},
      {"exercise answer c 100\n", "the wire must be a or b"},
      {"exercise answer a -5\n", "bad distance '-5', want 0 to 100000 m"},
      {"exercise answer a 12m\n", "bad distance '12m'"},
      {"exercise answer a nan\n", "bad distance 'nan'"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_FALSE(CheckScriptText(c.line, &errors)) << c.line;
    EXPECT_NE(errors.find(std::string("line 1: ") + c.message), std::string::npos) << errors;
  }
}

// A Murray result stored before the scenario is not the exercise's; the one stored on it is
// listed with the distance it located, and the leak beside it once the faults are shown.
TEST(ExerciseRunner, ResultsStoredOnTheScenarioStandBesideTheTruth) {
  TempFolder folder("exercise");
  const std::string file = folder.Path("leak.toml");
  std::ofstream(file) << "title = \"Leak\"\n[cable]\nlength_m = 2000\n[[fault]]\nwire = \"a\"\n"
                         "at_m = 700\n[exercise]\nhidden = true\n";
  const std::string murray = "key DOWN ENTER ENTER F4 START\nwait 32000\nkey F1 ENTER\nwait 1500\n";
  const std::string script = "key POWER\nwait 1500\n" + murray + "key POWER\nwait 3000\nscenario " +
                             file + "\nkey POWER\nwait 1500\n" + murray;
  std::string out, errors;
  ASSERT_EQ(RunWith(script, &out, &errors), kRunDone) << errors;
  ASSERT_EQ(ExerciseResultCount(), 1);
  char line[kExerciseLineBytes];
  FormatExerciseResult(0, line, sizeof line);
  const std::string hidden = line;
  EXPECT_EQ(hidden.rfind("Result 2, FAULT LOCATION MURRAY METHOD: wire a at 70", 0), 0) << hidden;
  EXPECT_EQ(hidden.find("leak"), std::string::npos) << hidden;
  ASSERT_TRUE(RevealExercise());
  FormatExerciseResult(0, line, sizeof line);
  const std::string shown = line;
  EXPECT_EQ(shown.rfind(hidden + "; the leak at 700.0 m (", 0), 0) << shown;
}

}  // namespace
