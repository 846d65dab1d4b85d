// settings_screens.h: the lists of parameters that the settings screens show: GENERAL
// SETTINGS from the main menu and the measurement settings of a result.
#pragma once

#include <cstdint>

#include "kernel/param_memory.h"

extern const uint32_t GeneralSettingsList[];
extern const uint32_t MeasurementSettingsList[];

// GENERAL SETTINGS, opened by the main menu's SETTINGS item.
uint32_t EditGeneralSettings();
// The measurement settings, titled with the current measuring mode.
uint32_t EditMeasurementSettings(uint32_t mode);
