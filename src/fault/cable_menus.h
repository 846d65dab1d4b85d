// cable_menus.h: the actions and focus hooks of the three CABLE LIBRARY menus: which cable a
// result is computed with, the standard and user choices with and without restore. Leans on
// cable_data and the menu engine.
#pragma once

#include <cstdint>

// Focus hooks: the first menu shows the model in use and the cable data, the others the model.
void MeasuredCableFocus(int32_t label);
void AppliedCableFocus(int32_t label);

// ENTER actions (menu engine signature: the item's label in, the menu's next step out).
int OpenMeasuredCableModel(int32_t label);
int ApplyCableData(int32_t label);
int StandardCableWithRestore(int32_t label);
int UserCableWithRestore(int32_t label);
int StandardCableWithoutRestore(int32_t label);
int UserCableDirect(int32_t label);

// The result screen's C.LIBR.: the first menu for a fault-location result, the third one
// otherwise. The main menu's CABLE LIBRARY opens the second.
int OpenCableMenuForResult();
