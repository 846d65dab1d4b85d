// manual_tests.h: the six continuous meter screens of the measurement menus: voltages of the
// three wire pairs, and between a and b voltage, current, capacitance, loop and insulation.
#pragma once

#include <cstdint>

// Menu actions: each runs until ESC (returns 0) or the power key (returns 1).
int VoltageMeasurement(int32_t label);
int ManualVoltage(int32_t label);
int ManualCurrent(int32_t label);
int ManualCapacitance(int32_t label);
int ManualLoopResistance(int32_t label);
int ManualInsulation(int32_t label);

// The voltages of a-b, a-ground and b-ground in turn into the record, with the DC table at
// (xDc, yDc) and the AC table at (xAc, yAc). Returns 67 when F3 was pressed, else 0.
int32_t MeasureAllVoltages(int32_t xDc, int32_t yDc, int32_t xAc, int32_t yAc);

// The loop-resistance screen's rules, shared with its tests.
// Slave state after F4: NONE (0) and OFF (2) go to ON (1), ON goes to OFF.
int NextSlaveState(int state);
// The relay setting that a slave state selects: 9 (released) for OFF, 3 for ON.
int32_t RelaySettingForSlaveState(int state);
// The demo loop reading: 20000 ohms with the slave's loop opened (OFF), else 160 ohms.
float DemoLoopResistance(int slaveState);

// The limit tone: on while a reading is at or below the limit, ended once when it rises.
struct LoopTone {
  bool below = false;
};
// Updates the tone for one reading; returns the beeper request it makes (10 tone, 1 end of
// tone) or 0 for none.
int32_t UpdateLoopTone(LoopTone& tone, bool toneOn, float value, float limit);
