// meas_help.cpp: the table of measurement help pages and the call that shows one.
// Leans on meas_record and dialogs.
#include "meas/meas_help.h"

#include "meas/meas_record.h"
#include "ui/dialogs.h"
#include "gfx/text_ids.h"

namespace {

struct MeasHelp {
  int32_t type;
  int32_t help;
};

// Type 108 is looked up here for its sub-mode 0 page (EN 50289-1-5); sub-mode ≠ 0 uses 1015.
constexpr MeasHelp kMeasHelp[] = {
    {11, 1022},  {102, 998},  {103, 999},  {105, 1011}, {106, 1012}, {107, 1013},
    {108, 1014}, {109, 1018}, {110, 1019}, {111, 1020}, {112, 1016}, {113, 1017},
    {114, 1031}, {116, 1032}, {117, 1021}, {120, 1023}, {121, 1000},
};

}  // namespace

int32_t MeasHelpTextId(int32_t type, int32_t subMode) {
  if (type == kMeasInsulation && subMode != 0) return txt::kInsulationResistanceMeasuresThe1015;
  for (const MeasHelp& row : kMeasHelp) {
    if (row.type == type) return row.help;
  }
  return 0;
}

void ShowMeasHelp() {
  const MeasRecord& r = CurrentMeasRecord();
  ShowHelpPage(0, MeasHelpTextId(r.Type(), r.SubMode()));
}
