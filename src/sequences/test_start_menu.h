// test_start_menu.h: what the quick and the quality test share: the start menu before the
// first START/STOP and the small step helpers. Leans on meas_record and the layouts.
#pragma once

#include <cstdint>

struct TestSequenceSetup {
  int32_t title;  // 653 quick test, 654 quality test: the layout selector
  int32_t gridX, gridY;
  int32_t help;   // 998 or 999
  bool quality;
};

// Draws the start page and reads keys: HELP, F3 (input mode), F4 (slave) redraw; true after
// START/STOP when the result store let the test begin, false for ESC, POWER or a refusal.
bool RunTestStartMenu(const TestSequenceSetup& setup);

// Entering a test: the record's type, protected input and parameter 811 to match.
void EnterTestSequence(int32_t type);

// The slave box of the automatic tests, drawn when the slave takes part.
void DrawTestSlaveBox();

// What a step's status means for the sequence.
constexpr int32_t kStepAbortEsc = -23;
constexpr int32_t kStepAbortStart = -27;
inline bool StepDone(int32_t status) { return status == 1 || status == 2; }
