// measurement_cycle.h: the one cycle of every measurement screen: the page before the
// measurement and its keys, the steps, the result page, again on START/STOP; each screen
// describes itself in a MeasurementCycle. Leans on the pre-measurement menu and result screen.
#pragma once

#include <cstdint>

#include "meas/meas_record.h"

// Where a run of steps leads.
enum class StepOutcome {
  kResult,   // the result page
  kRestart,  // the page before the measurement again (START/STOP during a step)
  kLeave,    // out of the screen (ESC, POWER)
  kRepeat,   // inside the steps: a step asks for itself again (the open loop's START/STOP)
};

// A step status below 0: START/STOP restarts the cycle, anything else leaves.
StepOutcome AbortOutcome(int32_t status);

// When a screen's record starts afresh.
enum class RecordReset {
  kEveryPage,         // whenever the page before the measurement is drawn again
  kEveryMeasurement,  // once a measurement: the page's keys keep what they set
  kOnce,              // when the screen opens: a repeated measurement starts from the last
};

// A measurement screen as the cycle runs it. Every hook may be null but steps (and drawPage,
// unless waitForStart takes its place); the record's type is set before the first hook.
struct MeasurementCycle {
  MeasType type;
  RecordReset reset;
  void (*enter)();             // once when the screen opens
  void (*afterReset)();        // the screen's own fields of a fresh record
  void (*drawPage)();          // the page before the measurement
  void (*onKey)(int32_t key);  // a pre-measurement menu answer other than START/STOP or leave
  void (*beforeSteps)();       // after START/STOP: settings into the record, relays, the page
  StepOutcome (*steps)();
  // A page of the screen's own in place of drawPage and the pre-measurement menu: true when
  // START/STOP asks for the measurement, false to leave.
  bool (*waitForStart)();
};

// Runs the screen until the user leaves: the result page ends the cycle unless START/STOP
// asks for another measurement. Returns 0.
int RunMeasurementCycle(const MeasurementCycle& cycle);
