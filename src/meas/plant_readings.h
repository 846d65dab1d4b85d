// plant_readings.h: the cable plant's answer to the readings a measurement's steps end with,
// in place of the demo table while a scenario is in use. Leans on demo_readings.
#pragma once

#include "meas/demo_readings.h"

// Answers from the circuit of the scenario in use; without one (or for what the circuit does
// not hold: loss factors, the insulation's raw outputs) from the demo table.
DemoReadings& CablePlantReadings();
