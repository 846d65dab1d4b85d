// fault_location.h: from the bridge readings of the measurement record to the position of
// the fault: lead and slave corrections, Lx/L, the resistances, the interruption's length and
// break. Leans on meas_record and the calibration block.
#pragma once

#include <cstdint>

// The fault-location part of the correction applied to every new result: the Murray and
// Kuepfmueller types get their loop corrected and Lx/L computed from the bridge ratio, the
// 3-point type its demonstration result. Other types are left as they are.
void EvaluateFaultLocation();

// The two corrections of result_corrections on the current record with the leads of the
// calibration block, with the fault-location evaluation between them: what a new result
// gets after the corrections of the sequences' own types.
void ApplyBridgeResultCorrections();

// The resistance of the faulty wire from the near end to the far end.
float FaultyWireResistance();

// The capacitance per m of one wire against the other wire and ground, Cm and Cg in 0.1 nF/km.
float EffectiveWireCapacitance(int32_t cm, int32_t cg);

// The interruption methods: the far ends of the pair open, or joined (the default).
constexpr int32_t kInterruptionEndsOpen = 0;
constexpr int32_t kInterruptionEndsJoined = 1;

// The cable length and the distance to the break of one wire, in m.
struct InterruptionDistances {
  float length;
  float toBreak;
};
// From the good and the broken wire's capacitance against ground (F), Lx/L of the break and
// the capacitance per m of one wire (F/m). Open ends: the good wire is the whole cable, the
// break at Lx/L of it. Joined ends: the good wire also holds the broken wire's far piece, so
// good + broken are twice the cable, and the broken wire's near piece reaches the break.
InterruptionDistances LocateInterruption(int32_t method, float good, float broken,
                                         float lxRatio, float perMetre);
