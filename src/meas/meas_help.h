// meas_help.h: the help page of each measurement type, shown from the result screen and the
// pre-measurement menus. Leans on meas_record and the help page dialog.
#pragma once

#include <cstdint>

// The help TextId of a type (sub-mode picks between the two insulation pages), 0 for none.
int32_t MeasHelpTextId(int32_t type, int32_t subMode);
// Shows the help page of the record's type; nothing for a type without one.
void ShowMeasHelp();
