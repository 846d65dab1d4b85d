// quick_test.h: TEST SEQUENCES > AUTOMATIC QUICK TEST: voltages, insulation, capacitances and
// the capacitive balance of one pair in one run. Leans on acquisition and the result screen.
#pragma once

#include <cstdint>

#include "meas/meas_record.h"

// Menu action; returns 0.
int QuickTest(int32_t label);

// Step 8: the physical capacitance a-b and the mutual capacitance from the two-pole and the
// physical capacitances to ground; both 1e21 (cannot be computed) when one input is.
void ComputeQuickTestCapacitances(MeasRecord& record);
