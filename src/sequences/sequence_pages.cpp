// sequence_pages.cpp: the result screen's seams filled with the sequences' pages.
// Leans on test_grids, quality_test, pair_survey, result_corrections and the seams.
#include "sequences/sequence_pages.h"

#include "meas/pair_survey.h"
#include "meas/result_corrections.h"
#include "meas/result_page_seams.h"
#include "sequences/quality_test.h"
#include "sequences/test_grid_seam.h"
#include "sequences/test_grids.h"

void ApplyNewResultCorrections() {
  ApplyQualityTestCorrections(CurrentMeasRecord(), TestLeadResistances(),
                              SlaveLeadResistances());
  ApplyBridgeResultCorrections();
}

void InstallSequencePages() {
  InstallTestGridPage(DrawTestGrid);
  ResultPageSeams seams = CurrentResultPageSeams();
  seams.applyResultCorrections = ApplyNewResultCorrections;
  seams.showSurveyResult = ShowSurveyResult;
  InstallResultPageSeams(seams);
}
