// bridge_result_page.cpp: where the bridge measurements hand their record to the result screen.
// Leans on result_corrections and key_input until the result screen is part of the build.
#include "kernel/key_input.h"
#include "meas/bridge_measurements.h"
#include "meas/result_corrections.h"

// NOT THE RESULT SCREEN: this build has none yet. A new result gets its corrections; then the
// keys that the result screen answers are waited for (START/STOP in the new mode, ESC), with
// nothing drawn. Replaced by the result screen's own call when it arrives.
int32_t ShowMeasurementResult(int32_t mode) {
  if (mode == kResultDrawOnly) return 1;
  if (mode == kResultNew) ApplyBridgeResultCorrections();
  for (;;) {
    const int32_t key = GetLogicalKey();
    if (key == kKeyStartStop && mode == kResultNew) return kKeyStartStop;
    if (key == kKeyEsc || key == kKeyPower) return 1;
  }
}
