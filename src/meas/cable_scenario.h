// cable_scenario.h: the cable outside the instrument as plain fixed-size data: its sections,
// loading coils, faults, foreign voltages, test site and noise. Leans on nothing.
#pragma once

#include <cstdint>

struct ScenarioSection {
  float lengthM = 0;
  float r20OhmPerKm = 0;    // per wire at 20 C
  float mutualNfPerKm = 0;  // a against b, ground floating
  float groundNfPerKm = 0;  // one wire against ground
  bool aluminium = false;
};

enum class FaultKind : int8_t { kLeak, kShort, kBreak, kJoint };

struct ScenarioFault {
  FaultKind kind = FaultKind::kLeak;
  int8_t wire = 0;  // 0 a, 1 b (a short joins both)
  float atM = 0;
  float resistanceOhm = 0;  // leak, short, joint
};

// What the far ends do: as each measurement asks, or always joined, or always open.
enum class FarEndRule : int8_t { kAsAsked, kJoined, kOpen };

struct CableScenario {
  static constexpr int kMaxSections = 10;
  static constexpr int kMaxFaults = 8;

  char title[64] = {};
  char notes[480] = {};

  float lengthM = 0;
  float temperatureC = 20.0f;
  float insulationMohmKm = 10000.0f;
  int32_t sectionCount = 0;  // at least 1: a plain cable is one section
  ScenarioSection sections[kMaxSections];

  bool loaded = false;
  float coilFirstM = 0;
  float coilSpacingM = 0;
  float coilOhm = 0;  // in each wire

  int32_t faultCount = 0;
  ScenarioFault faults[kMaxFaults];

  // Foreign voltages on the pairs a-b, a-E, b-E, volts.
  float dcV[3] = {};
  float acV[3] = {};

  float earthOhm = 2000.0f;
  FarEndRule farEnds = FarEndRule::kAsAsked;
  float leadsOhm[3] = {0.15f, 0.15f, 0.15f};  // a, b, E
  float slaveLeadsOhm[3] = {0.063f, 0.063f, 0.063f};
  bool probeGiven = false;
  float probeC = 0;

  float noiseRelative = 0;
  uint32_t seed = 1;

  // An exercise: the faults stay hidden from the window until the trainee's answers or the
  // trainer's reveal show them; an answer counts within toleranceM (0: 1 % of the length).
  bool hidden = false;
  float toleranceM = 0;
};
