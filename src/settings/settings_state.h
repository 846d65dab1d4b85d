// settings_state.h: the mutable state of the settings floor, one plain struct, as the program
// starts; ResetProgramState assigns it its default. Leans on device_info.h.
#pragma once

#include "settings/device_info.h"

struct SettingsFloorState {
  DeviceInfo deviceInfo;  // the lines of DEVICE STATUS as last read
};

inline SettingsFloorState gSettingsFloor;
