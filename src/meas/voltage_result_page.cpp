// voltage_result_page.cpp: the voltage result page from the voltage screen's tables and
// connection picture. Leans on meter_scales and meas_record.
#include "meas/voltage_result_page.h"

#include "meas/meter_scales.h"

void DrawVoltageResultPage(bool softKeys) {
  DrawVoltageTable(90, 70, 2, true, false);
  DrawVoltageTable(190, 70, 2, true, true);
  DrawVoltageConnection(0, softKeys);
}
