// app_state.h: the mutable state of the app layer, one plain struct, as the program starts;
// ResetProgramState assigns it its default. Leans on nothing.
#pragma once

struct AppLayerState {
  bool mainLoopRuns = false;  // true from the loading of the stored data to its storing
};

inline AppLayerState gAppLayer;
