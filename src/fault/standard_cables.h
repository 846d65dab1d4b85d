// standard_cables.h: the built-in cable library as constant data: groups of standard cables
// with their diameter, resistance and capacitances. Leans on nothing but <cstdint>.
#pragma once

#include <cstdint>

// One row; the list of a group ends with a row whose name is empty.
struct StandardCable {
  const char* name = "";
  int16_t diameter = 0;  // 0.01 mm
  int32_t r20 = 0;       // mOhm/km at 20 C
  int16_t cm = 0;        // 0.1 nF/km, 0 = not given
  int16_t cg = 0;        // 0.1 nF/km, 0 = not given
  uint16_t material = 161;  // TextId of the material, 161 Cu or 162 Al
};

// A group: a title TextId (0 = none, then the title string is shown) and its rows. The table
// ends with a group whose title string is empty.
struct CableGroup {
  int32_t titleId = 0;
  const char* title = "";
  const StandardCable* rows = nullptr;
};

extern const CableGroup kStandardCableTable[];

int CableGroupCount();
int CableRowCount(const CableGroup& group);
