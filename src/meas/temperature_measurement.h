// temperature_measurement.h: DMM TESTS > CABLE TEMPERATURE: the probe on a and b, the working
// range check and the copy into the cable temperature. Leans on acquisition and param_memory.
#pragma once

#include <cstdint>

// Menu action; returns 0.
int TemperatureMeasurement(int32_t label);

// The probe reading in degrees C, from the sample source: 6.0 in the demo edition.
float ReadProbeTemperature();

// Whether a reading may be used: -20 <= t <= 60.
bool TemperatureInRange(float t);
// The two message lines of a reading outside the range (too low, too high, no probe).
struct TemperatureMessage {
  int32_t first, second;
};
TemperatureMessage TemperatureRangeMessage(float t);
// The cable temperature parameter value (tenths of a degree) for a reading.
int32_t CableTemperatureTenths(float t);
