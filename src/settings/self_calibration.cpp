// self_calibration.cpp: the self calibration page: two lines for two seconds, nothing measured
// or stored. Leans on draw, text_table and the device services.
#include "settings/self_calibration.h"

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"

namespace {

constexpr int32_t kTextCalibration = 656;    // "CALIBRATION"
constexpr int32_t kTextPleaseWait = 728;     // "MEASURING IN PROGRESS, PLEASE WAIT"
constexpr int32_t kSelfCalibrationMs = 2000;

}  // namespace

int SelfCalibration() {
  ClearScreen();
  SetCursor(160, 110);
  PrintTextCentred(kTextCalibration);
  SetCursor(160, 192);
  PrintTextCentred(kTextPleaseWait);
  SleepMs(kSelfCalibrationMs);
  return 0;
}
