// app_state.h: the mutable state of the app layer, one plain struct, as the program starts;
// ResetProgramState assigns it its default. Leans on nothing.
#pragma once

#include <cstdint>

// The progress of the exercise on the scenario in use; starts over with each scenario.
struct ExerciseState {
  int32_t answers = 0;
  bool revealed = false;
  int32_t resultsAtLoad = 0;  // the stored results there were when the scenario came in
};

struct AppLayerState {
  bool mainLoopRuns = false;  // true from the loading of the stored data to its storing
  ExerciseState exercise;
};

inline AppLayerState gAppLayer;
