// sequence_cycle.h: the one cycle of the quick and the quality test: the start menu, the
// steps on the grid, the result page until it asks for a repeat or ESC; each test describes
// itself in a TestSequence. Leans on the start menu and the result screen.
#pragma once

#include <cstdint>

#include "meas/meas_record.h"
#include "sequences/test_start_menu.h"

// Where one run of a test's steps leads.
enum class SequenceEnd {
  kResult,   // the result page
  kLeave,    // out of the test
  kRestart,  // the steps again at once, without the start menu
};

struct TestSequence {
  MeasType type;
  TestSequenceSetup setup;
  bool startMenuAfterResult;  // a repeat from the result page shows the start menu again
  SequenceEnd (*steps)();     // one run from the empty grid to the last step
};

// Runs the test until the user leaves; returns 0.
int RunTestSequence(const TestSequence& sequence);
