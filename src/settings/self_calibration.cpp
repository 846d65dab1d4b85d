// self_calibration.cpp: the self calibration page: two lines for two seconds, nothing measured
// or stored. Leans on draw, text_table and the device services.
#include "settings/self_calibration.h"

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "gfx/text_ids.h"

namespace {
constexpr int32_t kSelfCalibrationMs = 2000;

}  // namespace

int SelfCalibration() {
  ClearScreen();
  SetCursor(160, 110);
  PrintTextCentred(txt::kCalibration);
  SetCursor(160, 192);
  PrintTextCentred(txt::kMeasuringInProgressPlease);
  SleepMs(kSelfCalibrationMs);
  return 0;
}
