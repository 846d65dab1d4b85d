// cable_model_hooks.cpp: the call points of the multi-section and loaded cable models while
// those models are not built: no editor opens, no distance line is drawn, and the model in
// use stays the plain cable. Leans on cable_model_hooks.h.
#include "fault/cable_model_hooks.h"

uint32_t MultiSectionEditor(int) {
  return 0;
}

uint32_t LoadedCableEditor(int) {
  return 0;
}

bool MultiSectionFirstSectionEmpty() {
  return true;
}

void ShowMultiSectionDistances() {}

void ShowLoadedDistances() {}
