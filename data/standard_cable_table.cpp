// standard_cable_table.cpp: the standard cables of the cable library, one group of eighteen
// copper cables. Leans on fault/standard_cables.h for the row layout.
#include "fault/standard_cables.h"

namespace {

// Names repeat with other diameters: a row is known by its position.
constexpr StandardCable kStandardCables[] = {
    {"A2YFg", 35, 185000, 480, 480, 161},  {"A2Y", 35, 185000, 440, 480, 161},
    {"A2YFg", 40, 138000, 490, 480, 161},  {"A2Y", 40, 138000, 490, 480, 161},
    {"APWEL", 40, 138000, 400, 480, 161},  {"APML", 40, 138000, 400, 480, 161},
    {"APWEB", 40, 138000, 400, 480, 161},  {"A02Y", 50, 90000, 410, 480, 161},
    {"A02YSF", 50, 90000, 410, 480, 161},  {"A2YT", 60, 61500, 410, 480, 161},
    {"A02YSF", 60, 61500, 410, 480, 161},  {"APWEB", 60, 61500, 410, 480, 161},
    {"APWEL", 60, 61500, 370, 480, 161},   {"APML", 60, 61500, 370, 480, 161},
    {"A02Y", 80, 33000, 410, 480, 161},    {"APWE", 80, 33000, 400, 480, 161},
    {"A02Y", 90, 27500, 340, 480, 161},    {"APWE", 120, 20000, 400, 480, 161},
    {},
};

}  // namespace

const CableGroup kStandardCableTable[] = {
    {1072, "STANDARD CABLES", kStandardCables},
    {},
};

int CableGroupCount() {
  int n = 0;
  while (kStandardCableTable[n].title && kStandardCableTable[n].title[0] != 0) ++n;
  return n;
}

int CableRowCount(const CableGroup& group) {
  int n = 0;
  if (!group.rows) return 0;
  while (group.rows[n].name && group.rows[n].name[0] != 0) ++n;
  return n;
}
