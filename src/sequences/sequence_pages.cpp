// sequence_pages.cpp: the corrections of a new result, the quality test's first.
// Leans on quality_test and result_corrections.
#include "sequences/sequence_pages.h"

#include "fault/fault_location.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "sequences/quality_test.h"

void ApplyNewResultCorrections() {
  ApplyQualityTestCorrections(CurrentMeasRecord(), TestLeadResistances(),
                              SlaveLeadResistances());
  ApplyBridgeResultCorrections();
}
