// base_state.h: the mutable state of the base layer, one plain struct, as the program starts;
// ResetProgramState assigns it its default. Leans on the calendar.
#pragma once

#include "base/calendar.h"

struct BaseLayerState {
  CalendarFields calendar;  // the fields the clock screens last converted
};

inline BaseLayerState gBaseLayer;
