// quality_test.h: TEST SEQUENCES > AUTOMATIC QUALITY TEST: insulation, capacitances, balance
// and the resistance difference of a good pair, with the join-far-ends pause. Leans on
// acquisition, the result screen and the calibration block's lead resistances.
#pragma once

#include <cstdint>

#include "meas/calibration_block.h"
#include "meas/meas_record.h"

// Menu action; returns 0.
int QualityTest(int32_t label);

// The result corrections of a new quality-test result (type 103; other types are left
// alone): the leads off the loop, the wire split by LxRatio and the difference. The slave
// leads count only when the record's SlaveCode is not 0.
void ApplyQualityTestCorrections(MeasRecord& record, const LeadResistances& leads,
                                 const LeadResistances& slaveLeads);
