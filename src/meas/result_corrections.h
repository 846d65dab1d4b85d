// result_corrections.h: what a new result gets before it is shown: the test and slave lead
// corrections of types 105..107 and the magnitude rules of every type. Leans on calibration_block.
#pragma once

#include "meas/calibration_block.h"
#include "meas/meas_record.h"

// The lead corrections of types 105, 106 and 107 with the given test leads La, Lb, Le and
// slave leads Sa, Sb, Se (the slave ones count only when the record's SlaveCode is not 0).
// Nothing happens unless LoopRes holds a value; other types are left alone.
void ApplyLeadCorrections(MeasRecord& record, const LeadResistances& leads,
                          const LeadResistances& slaveLeads);
// For every type, last: LxRatio below 0 becomes 0; LoopRes, ResX, ResA, ResB and ResE become
// their magnitudes.
void ApplyMagnitudeRules(MeasRecord& record);
