// loaded_cable_location.h: where a resistance lies on a loaded or a multi-section cable, and
// the DTS and DTF lines of results computed on them. Leans on cable_models, the measurement
// record, the cable data and the value printers.
#pragma once

#include <cstdint>

#include "meas/cable_models.h"

// The answer of LocateOnLoadedCable: coil index k (0 before the first coil, N + 1 beyond the
// last full section), the resistance left inside that section, the distance from the near
// end.
struct LoadedFaultPosition {
  int16_t coil = 0;
  float remainder = 0.0f;  // ohm
  float distance = 0.0f;   // m
};

// The loaded-cable arithmetic with its inputs given: N coils of rc ohm, r ohm per m of wire.
float LoadedSectionResistance(float r, int16_t coils, float rc);
LoadedFaultPosition LocateOnLoadedCable(float rx, float s, int16_t coils, float rc, float r);
// The section arithmetic on a given table at a temperature in 0.1 C.
int SectionOfResistance(const SectionTable& table, int16_t temperature, float r);
float DistanceOnSections(const SectionTable& table, int16_t temperature, float r);

// The same on the result's snapshot (sections, N, RC), the cable temperature and, for the
// loaded cable, the wire resistance per m of the current cable.
float LoadedSectionResistance(float r);
LoadedFaultPosition LocateOnLoadedCable(float rx, float s);
int SectionOfResistance(float r);
float DistanceOnSections(float r);

// The DTS and DTF lines of a result whose snapshot holds a multi-section or a loaded cable.
void ShowMultiSectionDistances();
void ShowLoadedDistances();
