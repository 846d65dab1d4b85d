// demo_readings.h: the readings a measurement's steps end with (what the instrument measured,
// beside the raw samples of the sample source), keyed by type, step and quantity; the table
// in data/demo_readings.cpp by default, or an installed source. Leans on the record's types.
#pragma once

#include <cstdint>

#include "meas/meas_record.h"

// A reading's row type for every measurement at once (the voltages before a measurement,
// the temperature probe).
constexpr MeasType kAnyMeasurement = 0;

// The steps that end in readings. One name serves every measurement with such a step.
enum class DemoStep : uint8_t {
  kVoltages,        // the three voltages checked before the measurement
  kLoop,            // the loop (or the wires') resistance
  kFault,           // the fault paths: the bridge ratio and the fault resistances
  kEvaluation,      // a result the evaluation puts in place of the steps' (3-point, survey)
  kInsulationAB,    // insulation a-b
  kInsulationAE,    // insulation a-ground
  kInsulationBE,    // insulation b-ground
  kPair,            // the capacitance between the wires
  kThreePole,       // the three capacitances of the pair in one step
  kWires,           // both wires' capacitance to ground in one step
  kWireA,           // wire a against ground, wire b open
  kWireB,           // wire b against ground, wire a open
  kWireAToBE,       // wire a against wire b joined with ground
  kWireBToAE,       // wire b against wire a joined with ground
  kBalance,         // the capacitive balance of the pair
  kLeads,           // the test leads' resistances
  kFarEndsOpen,     // one half of a repeated Kuepfmueller pair, far ends open
  kFarEndsShorted,  // the other half, far ends shorted
  kProbe,           // the cable temperature probe
};

// The quantities a reading gives: the record's fields of that name, and a few that a screen
// shows or passes on without a field of its own.
enum class Quantity : uint8_t {
  kUdcAB,
  kUacAB,
  kUdcAE,
  kUacAE,
  kUdcBE,
  kUacBE,
  kLoopRes,
  kResA,
  kResB,
  kResE,
  kResX,
  kLxRatio,
  kFaultResAE,
  kFaultResBE,
  kFaultResAE2,
  kFaultResBE2,
  kFaultEmfA,
  kFaultEmfA2,
  kRisoAB,
  kRisoAE,
  kRisoBE,
  kCapM,
  kCapM2Pole,
  kTanDeltaM,
  kCapAE,
  kCapBE,
  kTanDeltaAE,
  kTanDeltaBE,
  kCapABPhys,
  kCapAEPhys,
  kCapBEPhys,
  kCapRatio,
  kCapUnbalance,
  // The first outputs of the insulation's phases in the raw area (a-b second phase, a-b,
  // a-ground and b-ground first phase).
  kInsulationOutAB2,
  kInsulationOutAB1,
  kInsulationOutAE1,
  kInsulationOutBE1,
  kLeadA,
  kLeadB,
  kLeadE,  // ohm
  kCurrentA,
  kCurrentB,     // A, the repeated Kuepfmueller's Ia and Ib
  kTemperature,  // degrees Celsius
};

// Where the readings come from. Read answers NO_VALUE for a reading it does not have.
struct DemoReadings {
  virtual float Read(MeasType type, DemoStep step, Quantity quantity) = 0;
  virtual ~DemoReadings() = default;
};

// One row of the demo table: the value of a quantity at a step of the type's measurement.
struct DemoReadingRow {
  MeasType type;  // kAnyMeasurement: every type
  DemoStep step;
  Quantity quantity;
  float value;
};
extern const DemoReadingRow kDemoReadingTable[];  // data/demo_readings.cpp
extern const int32_t kDemoReadingRows;

// The readings of the table, the first row of the type (or of every type) that matches.
DemoReadings& TableDemoReadings();
// Every reading comes from readings from now on; nullptr puts the table back, as at program
// start.
void SetDemoReadings(DemoReadings* readings);
DemoReadings& CurrentDemoReadings();
// The reading of the current record's type.
float ReadingOf(DemoStep step, Quantity quantity);
