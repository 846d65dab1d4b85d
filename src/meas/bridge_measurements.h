// bridge_measurements.h: the bridge parameter measurements of CABLE PARAMETER TESTS, the
// interruption measurement and the test-lead calibration, each a menu action.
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

// The result screen in one of its modes.
constexpr int32_t kResultStored = 0;
constexpr int32_t kResultNew = 1;
constexpr int32_t kResultDrawOnly = 2;
int32_t ShowMeasurementResult(int32_t mode);

// Program start: the interruption method and the insulation choices back to their defaults.
void ResetBridgeMeasurements();
