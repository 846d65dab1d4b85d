// self_calibration.h: the SELF CALIBRATION item of the CALIBRATION menu. Leans on the drawing
// and the device services' sleep.
#pragma once

#include <cstdint>

// Shows the calibration lines for two seconds and returns 0 (back to the menu).
int SelfCalibration();
