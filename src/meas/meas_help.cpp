// meas_help.cpp: the table of measurement help pages and the call that shows one.
// Leans on meas_record and dialogs.
#include "meas/meas_help.h"

#include "meas/meas_record.h"
#include "ui/dialogs.h"
#include "gfx/text_ids.h"

namespace {

// Pairs a measurement type with the TextId of its help page. MeasHelpTextId scans the rows from
// the top and takes the first match, so a second row for the same type would never be reached.
struct MeasHelp {
  int32_t type;
  int32_t help;
};

// Type 108 is looked up here for its sub-mode 0 page (EN 50289-1-5); sub-mode ≠ 0 uses 1015.
constexpr MeasHelp kMeasHelp[] = {
    {kMeasVoltage, txt::kAcDcMeasurementMeasures},
    {kMeasQuickTest, txt::kQuickTestChecksA},
    {kMeasQualityTest, txt::kQualityTestChecksA},
    {kMeasResistance2Wire, txt::kResistance2WireMeasures},
    {kMeasResistance2WireGnd, txt::kResistance2WireGnd1012},
    {kMeasResistanceDifference, txt::kResistanceDifferenceMeasuresThe},
    {kMeasInsulation, txt::kInsulationResistanceMeasuresThe1014},
    {kMeasMutualCapacitance, txt::kMutualCapacitanceMeasuresThe},
    {kMeasCapacitance2WireGnd, txt::kCapacitance2WireGnd},
    {kMeasCapacitiveBalance, txt::kCapacitiveBalanceMeasuresThe},
    {kMeasMurray, txt::kMurrayMethodLocatesA},
    {kMeasKuepfmueller, txt::kKupfmullerMethodLocatesA},
    {kMeasRepeatedDcKuepfmueller, txt::kRepeatedDcKupfmullerLocates},
    {kMeasRepeatedAcKuepfmueller, txt::kRepeatedAcKupfmullerThe},
    {kMeasInterruption, txt::kInterruptionLocatesABreak},
    {kMeasThreePoint, txt::k3PointMethodLocates},
    {kMeasSurvey, txt::kPairConditionSurveysA},
};

}  // namespace

int32_t MeasHelpTextId(int32_t type, int32_t subMode) {
  // This test must come before the table search: the insulation row matches on type alone and
  // would return the sub-mode 0 page for every sub-mode.
  if (type == kMeasInsulation && subMode != 0) return txt::kInsulationResistanceMeasuresThe1015;
  for (const MeasHelp& row : kMeasHelp) {
    if (row.type == type) return row.help;
  }
  // No TextId of a page is returned here; 0 tells the caller that the type has no row.
  return 0;
}

// Takes type and sub-mode from the current record, so the record must already be set to the
// measurement in question. The 0 of a type without a row is passed on to ShowHelpPage unchecked.
void ShowMeasHelp() {
  const MeasRecord& r = CurrentMeasRecord();
  ShowHelpPage(0, MeasHelpTextId(r.Type(), r.SubMode()));
}
