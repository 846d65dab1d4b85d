// The one measurement cycle: when a screen's record starts afresh under each reset rule, what
// the page's keys keep, a restart from the steps and a repeat from the result page.
#include "meas/measurement_cycle.h"

#include <gtest/gtest.h>

#include <vector>

#include "kernel/param_memory.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "support/headless_fixture.h"

namespace {

// What the hooks of the cycle under test saw.
struct Seen {
  int enters = 0, resets = 0, pages = 0, keys = 0, befores = 0;
  std::vector<float> loopAtSteps;     // LoopRes as each run of the steps found it
  std::vector<StepOutcome> outcomes;  // what the runs of the steps answer, in turn
};
Seen gSeen;

constexpr float kKeyMark = 7.0f;    // the page's key leaves it in the record
constexpr float kStepsMark = 5.0f;  // the steps leave it
// ... and the result page's lead correction makes it (the default leads, 0.15 ohm each).
constexpr float kStepsMarkCorrected = 4.7f;

void Enter() {
  ++gSeen.enters;
}
void AfterReset() {
  ++gSeen.resets;
}
void DrawPage() {
  ++gSeen.pages;
  ClearScreen();
}
void OnKey(int32_t) {
  ++gSeen.keys;
  CurrentMeasRecord().SetLoopRes(kKeyMark);
}
void BeforeSteps() {
  ++gSeen.befores;
}
StepOutcome Steps() {
  MeasRecord& r = CurrentMeasRecord();
  gSeen.loopAtSteps.push_back(r.LoopRes());
  r.SetLoopRes(kStepsMark);
  const size_t run = gSeen.loopAtSteps.size() - 1;
  return run < gSeen.outcomes.size() ? gSeen.outcomes[run] : StepOutcome::kResult;
}

MeasurementCycle CycleWith(RecordReset reset) {
  return {kMeasResistance2Wire, reset, Enter,  AfterReset, DrawPage, OnKey,
          BeforeSteps,          Steps, nullptr};
}

class MeasurementCycleTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadCalibrationData();
    SetParameter(809, 34);  // no slave
    SetParameter(240, 0);   // SAVE WARNING off: ESC leaves a result at once
    SetSlaveInUse(false);
    gSeen = Seen{};
  }
  void Run(RecordReset reset, std::initializer_list<const char*> keys) {
    const MeasurementCycle cycle = CycleWith(reset);
    PressKeys(keys, 2000);
    EXPECT_TRUE(RunScreen([&] { EXPECT_EQ(RunMeasurementCycle(cycle), 0); }));
  }
};

TEST_F(MeasurementCycleTest, ResetRulesAndThePagesKeys) {
  struct Case {
    const char* name;
    RecordReset reset;
    std::initializer_list<const char*> keys;
    int resets, pages;
    std::vector<float> loopAtSteps;
  };
  // F3 (the input mode) is a key of the page; START measures; on the result page START
  // goes back to the page before the measurement and ESC leaves the screen.
  const Case kCases[] = {
      {"every page: a key's mark is gone",
       RecordReset::kEveryPage,
       {"F3", "START", "ESC"},
       2,
       2,
       {NO_VALUE}},
      {"every measurement: the key's mark stays",
       RecordReset::kEveryMeasurement,
       {"F3", "START", "ESC"},
       1,
       2,
       {kKeyMark}},
      {"once: the key's mark stays", RecordReset::kOnce, {"F3", "START", "ESC"}, 1, 2, {kKeyMark}},
      {"every page: a repeat starts afresh",
       RecordReset::kEveryPage,
       {"START", "START", "START", "ESC"},
       2,
       2,
       {NO_VALUE, NO_VALUE}},
      {"every measurement: a repeat starts afresh",
       RecordReset::kEveryMeasurement,
       {"START", "START", "START", "ESC"},
       2,
       2,
       {NO_VALUE, NO_VALUE}},
      {"once: a repeat starts from the last result",
       RecordReset::kOnce,
       {"START", "START", "START", "ESC"},
       1,
       2,
       {NO_VALUE, kStepsMarkCorrected}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    gSeen = Seen{};
    Run(c.reset, c.keys);
    EXPECT_EQ(gSeen.enters, 1);
    EXPECT_EQ(gSeen.resets, c.resets);
    EXPECT_EQ(gSeen.pages, c.pages);
    EXPECT_EQ(gSeen.befores, static_cast<int>(c.loopAtSteps.size()));
    ASSERT_EQ(gSeen.loopAtSteps.size(), c.loopAtSteps.size());
    for (size_t i = 0; i < c.loopAtSteps.size(); ++i) {
      EXPECT_NEAR(gSeen.loopAtSteps[i], c.loopAtSteps[i], 1e-5f) << "run " << i;
    }
  }
}

// A restart goes back to the page without a result page; a leave ends the screen at once.
TEST_F(MeasurementCycleTest, OutcomesOfTheSteps) {
  gSeen.outcomes = {StepOutcome::kRestart, StepOutcome::kLeave};
  Run(RecordReset::kEveryMeasurement, {"START", "START"});
  EXPECT_EQ(gSeen.loopAtSteps.size(), 2u);
  EXPECT_EQ(gSeen.pages, 2);
  EXPECT_EQ(gSeen.resets, 2);
  EXPECT_EQ(CurrentMeasRecord().Type(), kMeasResistance2Wire);
}

// ESC on the page before the measurement leaves without a step.
TEST_F(MeasurementCycleTest, LeavingBeforeTheMeasurement) {
  Run(RecordReset::kEveryPage, {"ESC"});
  EXPECT_EQ(gSeen.pages, 1);
  EXPECT_TRUE(gSeen.loopAtSteps.empty());
  EXPECT_EQ(gSeen.befores, 0);
}

}  // namespace
