// pre_measurement_menu.h: the soft-key menu before a bridge measurement, the voltage check of the
// three pairs and the join-the-far-ends instruction. Leans on the measurement record.
#pragma once

#include <cstdint>

// What PreMeasurementMenu answers besides the keys it passes on.
constexpr int32_t kPreMeasStart = 27;       // START/STOP: measure now
constexpr int32_t kPreMeasLeave = 23;       // ESC, POWER, or the result store had no room
constexpr int32_t kPreMeasHelp = 17;        // the help page was shown
constexpr int32_t kPreMeasInputMode = 67;   // F3 switched the input mode
constexpr int32_t kPreMeasSlaveToggle = 70; // F4 switched the slave in or out
// F1 (65) and F2 (66) come back for the screens that own them: 108 both, 110 F1, 117 F2.

// Shows the soft keys of the record's type and reads keys until one that it answers.
// POWER is answered as ESC: the key queue goes on with ESC and POWER, which unwinds the menus.
int32_t PreMeasurementMenu();

// Measures a-b, a-ground and b-ground with count samples each. Returns the first negative
// step status at once (abort); else the demo voltages are in the record and the answer is 2
// when a step was overdriven, else 1.
int32_t VoltageCheck(int32_t count);

// The far ends are not joined: the instruction to join them (the slave page with the slave in
// use), then waits for START/STOP, ESC or ENTER and returns it (POWER is answered as ESC).
int32_t OpenLoopInstruction(int32_t blink);

// Where each bridge screen puts the slave box before it measures: picture and place.
struct SlaveBoxPlace {
  uint32_t picture;
  int32_t x, y;
};
// The place of the type's slave box on its page before the measurement, {0, 0, 0} for none.
SlaveBoxPlace BeforeSlaveBox(int32_t type);
