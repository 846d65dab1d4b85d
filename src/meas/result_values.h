// result_values.h: the value lists of the result pages: loop and wire resistances,
// insulations, fault resistances, capacitances with their loss factors, the voltage lists
// and the resistance difference in per cent. Leans on meas_record and the value printers.
#pragma once

#include <cstdint>

// The column of the result lines: each label ends so that its "=" sits at this x.
constexpr int32_t kResultValueX = 250;

// Each list prints its lines from the record; a value that was not measured prints nothing,
// not even its label. When the record holds a Length the resistances and capacitances are
// shown per km (divided by Length in km, insulations multiplied) with their ranges scaled
// the same way. The bool answers are false when the list's first value was printed but lay
// outside its display range.
bool ShowLoopResistances();
// kind 1: EN 50289-1-5 labels, kind 2: the two-pole labels; upper: the top of the range.
bool ShowInsulations(int kind, float upper);
bool ShowFaultResistances();
// kind 1 with short circuit, 2 two-pole, 3 physical capacitances.
bool ShowCapacitances(int kind);
void ShowVoltageLists();
// "2ΔR/Rl = p %" at (x, y) for the resistance difference dR.
void ShowResDiffPercent(int32_t x, int32_t y, float dR);

// Length in km for the per-km forms, or 0 when the record holds no length.
float ResultLengthKm();
