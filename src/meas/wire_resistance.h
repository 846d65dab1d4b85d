// wire_resistance.h: the temperature model of the wire resistance: the working resistance at
// the cable temperature derived from the 20 C value, and the read-only state of the cable data.
#pragma once

#include <cstdint>

// Derives WIRE RESISTANCE (Rl/2) from CABLE RESISTANCE 20C, temperature and material (unless
// frozen), then shows the cable parameters read-only or editable as the view mode says.
// A call made while one is running returns at once.
void UpdateWireResistance();
// The inverse on saving an edited cable: CABLE RESISTANCE 20C from WIRE RESISTANCE (Rl/2).
void DeriveCableResistance20();

// r20 in Ohm/km, temperature in 0.1 C.
float ResistanceAtTemperature(float r20, int16_t temperature, bool isAluminium);
// rT in mOhm/km, temperature in 0.1 C (counted in whole degrees), material as its TextId.
float ResistanceAt20(int32_t rT, int16_t temperature, uint32_t materialTextId);

// While set, the cable parameters are shown read-only.
bool CableDataViewMode();
void SetCableDataViewMode(bool on);
// While set, UpdateWireResistance leaves WIRE RESISTANCE (Rl/2) alone.
bool WireResistanceFrozen();
void SetWireResistanceFrozen(bool on);

constexpr uint32_t kMaterialCopper = 161;
constexpr uint32_t kMaterialAluminium = 162;
