// The one cycle of the quick and quality tests: whether a repeat from the result page asks
// at the start menu again, a restart from the steps, and leaving.
#include "sequences/sequence_cycle.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/text_ids.h"
#include "kernel/param_memory.h"
#include "meas/calibration_block.h"
#include "support/headless_fixture.h"

namespace {

std::vector<SequenceEnd> gEnds;  // what the runs of the steps answer, in turn
int gRuns = 0;

SequenceEnd Steps() {
  const int run = gRuns++;
  return run < static_cast<int>(gEnds.size()) ? gEnds[run] : SequenceEnd::kResult;
}

class SequenceCycleTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    LoadCalibrationData();
    SetParameter(240, 0);  // SAVE WARNING off: a result is left at once
    gEnds.clear();
    gRuns = 0;
  }
  int Run(bool startMenuAfterResult, std::initializer_list<const char*> keys) {
    const TestSequence sequence = {
        kMeasQuickTest,
        {txt::kAutomaticQuickTest, 75, 50, txt::kQuickTestChecksA, false},
        startMenuAfterResult,
        Steps};
    PressKeys(keys, 2000);
    EXPECT_TRUE(RunScreen([&] { EXPECT_EQ(RunTestSequence(sequence), 0); }));
    return gRuns;
  }
};

// START at the start menu, START on the result page, then ESC: without the start menu the
// repeat runs the steps at once and ESC leaves its result; with it ESC leaves the menu.
TEST_F(SequenceCycleTest, RepeatFromTheResultPage) {
  EXPECT_EQ(Run(false, {"START", "START", "ESC"}), 2);
  gRuns = 0;
  EXPECT_EQ(Run(true, {"START", "START", "ESC"}), 1);
  EXPECT_EQ(CurrentMeasRecord().Type(), kMeasQuickTest);
}

// A restart runs the steps again without the start menu; a leave ends the test.
TEST_F(SequenceCycleTest, RestartAndLeaveFromTheSteps) {
  gEnds = {SequenceEnd::kRestart, SequenceEnd::kRestart, SequenceEnd::kLeave};
  EXPECT_EQ(Run(true, {"START"}), 3);
}

TEST_F(SequenceCycleTest, EscAtTheStartMenuRunsNoStep) {
  EXPECT_EQ(Run(false, {"ESC"}), 0);
}

}  // namespace
