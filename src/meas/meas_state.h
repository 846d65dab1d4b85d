// meas_state.h: the mutable state of the measurement floor, one plain struct per module
// gathered in MeasFloorState, as the program starts; ResetProgramState assigns it its
// default. Leans on the measurement record, the calibration, cable and registry headers.
#pragma once

#include <cstdint>

#include "meas/acquisition.h"
#include "meas/cable_data.h"
#include "meas/cable_models.h"
#include "meas/cable_scenario.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/meter_scales.h"
#include "meas/result_registry.h"
#include "meas/sample_source.h"
#include "meas/user_cable_store.h"

// The measurement record, the cable snapshot and the survey table of the running or shown
// result.
struct MeasRecordState {
  MeasRecord record;
  CableSnapshot snapshot;
  SurveyTable survey;
  bool slaveInUse = false;
};

struct AcquisitionCountdown {
  int32_t x = -1;  // -1: no countdown
  int32_t y = 0;
  int32_t total = 0;
  uint32_t startTick = 0;
  int32_t lastElapsed = 0;
  int32_t shown = 0;  // 0 until the total was printed; then the elapsed seconds
  int32_t clearWidth = 0;
};

struct DemoReadings;

struct AcquisitionState {
  AcqMode mode = 0;
  bool running = false;
  uint32_t sampleWaitStart = 0;
  int32_t overloadSeen = 0;
  int32_t beepRequest = 0;
  int32_t slaveRelays = 0;
  AcquisitionCountdown countdown;
  SampleSource* source = nullptr;  // nullptr: the demo source
  DemoReadings* readings = nullptr;  // nullptr: the table of demo readings
};

struct CableSlotValues {
  char name[kCableNameBytes] = {};
  uint32_t diameter = 0, material = 0, temperature = 0, wireResistance = 0, r20 = 0,
           mutualCap = 0, groundCap = 0;
};

struct CableSlotState {
  CableSlotValues values;
  bool filled = false;
};

struct CableDataState {
  int32_t model = kPlainCable;
  CableSlotState slots[2];
};

struct CableModelsState {
  SectionTable sections;
  LoadedCableData loaded;
};

struct WireResistanceState {
  bool viewMode = false;
  bool frozen = false;
  bool running = false;
};

// The insulation screen's test voltage and polarity, set again as the screen is entered.
struct InsulationScreenState {
  int voltageIndex = 0;  // into kTestVolts
  int polarity = 1;      // 1 normal, 0 reversed
};

// The cable plant: the scenario in use (none at program start), the noise generator's word and
// the scratch matrix of its nodal analysis (written whole before each use).
struct CablePlantState {
  static constexpr int kMaxNodes = 6 + 4 * (CableScenario::kMaxFaults + 2);
  bool active = false;
  CableScenario scenario;
  uint64_t noise = 1;
  double matrix[kMaxNodes][kMaxNodes + 1] = {};
};

struct MeasFloorState {
  MeasRecordState meas;
  AcquisitionState acquisition;
  CalibrationBlock calibration;
  CableDataState cable;
  CableModelsState models;
  WireResistanceState wire;
  MeterState meter;
  InsulationScreenState insulation;
  CablePlantState plant;
  // The interruption method: 1 (the default) compares each wire with the mean of both.
  int32_t interruptionMethod = 1;
  ResultRegistry registry;               // filled by the program's wiring
  const UserCableStore* userCables = nullptr;  // installed by the program's wiring
};

inline MeasFloorState gMeasFloor;
