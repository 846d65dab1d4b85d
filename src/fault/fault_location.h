// fault_location.h: from the bridge readings of the measurement record to the position of
// the fault: lead and slave corrections, Lx/L and the resistances. Leans on meas_record and
// the calibration block.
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
