// voltage_result_page.h: the result page of the voltage measurements (type 11): the DC and
// AC tables of the record and the connection of all three pairs. Leans on meter_scales.
#pragma once

// softKeys: the voltage screen's channel keys are drawn too (new and draw-only results).
void DrawVoltageResultPage(bool softKeys);
