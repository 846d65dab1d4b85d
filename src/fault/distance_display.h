// distance_display.h: the result-page lines of the fault location: Lx/L, the faulty wire,
// the cable length, the cable and temperature lines and the distances. Leans on the
// measurement record, the cable data and the value printers.
#pragma once

#include <cstdint>

// What ShowDistances draws.
enum DistanceMode : int32_t {
  kDistanceLengthOnly = 0,        // resistance 2 wire and ground, insulation
  kDistanceResistance = 1,        // fault location, resistance 2 wire, insulation with length
  kDistanceMutualCapacitance = 2, // the length from the mutual capacitance
  kDistanceCapacitanceLength = 3, // capacitance 2 wire and ground: the length only
  kDistanceInterruption = 4,      // the interruption
};

// "Lx/L = 0.1591" in the large font, the value starting at x + 1; ERROR when missing.
void ShowLxRatio(int32_t x, int32_t y, float value);
// "FAULTY WIRE:A" (or B) ending the label at x.
void ShowFaultyWire(int32_t x, int32_t y);
// The length and distance block. valid is what the value list drawn just before answered.
void ShowDistances(int32_t mode, bool valid);
// Clears the lines of the block that the last ShowDistances drew (in this language's
// widths) before an entry takes their place.
void ClearDistances();
// Clears the value of the block's line at y (the temperature before its entry).
void ClearDistanceValue(int32_t y);
// A distance in metres at the cursor: whole metres from 1000 m, the value printer from
// 100 m, one decimal below.
void FormatDistance(float d);
