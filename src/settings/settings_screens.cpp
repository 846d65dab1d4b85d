// settings_screens.cpp: the parameter lists of the settings screens and the calls that open
// them in the parameter editor. Leans on parameter_editor and param_memory.
#include "settings/settings_screens.h"

#include "settings/parameter_editor.h"
#include "gfx/text_ids.h"

// LOAD FACTORY DEFAULTS (248) and UPGRADE (234) have no parameter row: the screen shows the
// six rows before them.
constexpr uint32_t GeneralSettingsList[] = {
    238,  // OPERATOR'S NAME
    236,  // DATE-TIME
    241,  // POWER OFF TIME
    239,  // KEY BEEP
    240,  // SAVE WARNING
    250,  // LANGUAGE
    248,  // LOAD FACTORY DEFAULTS
    234,  // UPGRADE
    0,
};

constexpr uint32_t MeasurementSettingsList[] = {
    814,   // METHOD
    820,   // VOLTAGE
    824,   // POLARITY
    827,   // RANGE
    1192,  // AC/DC
    811,   // INPUT MODE
    1188,  // the remote slave switch
    127,   // CABLE TYPE
    160,   // WIRE MATERIAL
    148,   // WIRE DIAMETER
    151,   // WIRE RESISTANCE (Rl/2)
    156,   // MUTUAL CAPACITANCE
    157,   // WIRE TO GND CAPAC
    153,   // CABLE TEMPERATURE
    155,   // CABLE LENGTH
    33,    // an empty row
    238,   // OPERATOR'S NAME
    1131,  // NOTES
    0,
};

uint32_t EditGeneralSettings() {
  return EditParameterList(txt::kGeneralSettings, GeneralSettingsList, 0);
}

uint32_t EditMeasurementSettings(uint32_t mode) {
  return EditParameterList(static_cast<int32_t>(GetParameter(kParamMeasuringMode)),
                           MeasurementSettingsList, mode);
}
