// bridge_measurements.h: the bridge parameter measurements, the interruption measurement and the
// test-lead calibration as menu actions, with their shared rules. Leans on the measurement record.
#pragma once

#include <cstdint>

// Menu actions: each runs its measurement cycle until ESC and returns 0.
int CalibrateTestLeads(int32_t label);
int MeasureResistance2Wire(int32_t label);
int MeasureResistance2WireGnd(int32_t label);
int MeasureResistanceDifference(int32_t label);
int MeasureInsulation(int32_t label);
int MeasureMutualCapacitance(int32_t label);
int MeasureCapacitance2WireGnd(int32_t label);
int MeasureCapacitiveBalance(int32_t label);
int MeasureInterruption(int32_t label);

// The seconds of each screen's "TIME LEFT:" countdown and where it stands; slaveInUse adds
// the second that the loop-closing device needs.
struct CountdownPlace {
  int32_t seconds, x, y;
};
CountdownPlace BridgeCountdown(int32_t type, bool slaveInUse);
// The relay setting of the loop-closing slave for the type's measurement.
int32_t BridgeSlaveRelays(int32_t type);

// The composed insulation acquisition mode: base mode 117..121, test voltage 100, 250 or 500,
// polarity flag (1 normal, 0 reversed), and whether it is the first phase of the pair.
int32_t InsulationMode(int32_t baseMode, int32_t volts, int32_t polarity, bool firstPhase);
// The two results that the interruption and balance measurements compute from CaE and CbE,
// into the record (see the .cpp for the rules).
void ComputeCapacitiveBalance();
void ComputeInterruptionRatio(int32_t method);
