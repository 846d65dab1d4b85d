// sequence_cycle.cpp: the cycle that the quick and the quality test run from their
// descriptions. Leans on the start menu, the acquisition and the result screen.
#include "sequences/sequence_cycle.h"

#include "meas/acquisition.h"
#include "meas/result_screen.h"

namespace {
constexpr int32_t kAnswerRepeat = 27;  // the result screen asks for a new cycle
constexpr int32_t kAnswerLeave = 1;
}  // namespace

int RunTestSequence(const TestSequence& sequence) {
  EnterTestSequence(sequence.type);
  bool startMenu = true;
  for (;;) {
    if (startMenu && !RunTestStartMenu(sequence.setup)) break;
    const SequenceEnd end = sequence.steps();
    if (end == SequenceEnd::kRestart) {
      startMenu = false;
      continue;
    }
    if (end == SequenceEnd::kLeave) break;
    int32_t answer = 0;
    do {
      answer = ShowResult(kResultNew);
    } while (answer != kAnswerRepeat && answer != kAnswerLeave);
    if (answer == kAnswerLeave) break;
    startMenu = sequence.startMenuAfterResult;
  }
  SetCountdown(0, 0, 0, 0);
  StopAcquisition();
  return 0;
}
