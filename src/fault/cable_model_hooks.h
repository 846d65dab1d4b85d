// cable_model_hooks.h: where the multi-section and loaded cable models join the cable menus
// and the distance lines; cable_models, the two editors and loaded_cable_location define
// them. Leans on nothing.
#pragma once

#include <cstdint>

// The editors of the two models (mode 1 show, 3 show for choosing) and whether the first
// section of the multi-section table is empty.
uint32_t MultiSectionEditor(int mode);
uint32_t LoadedCableEditor(int mode);
bool MultiSectionFirstSectionEmpty();

// The distance lines of a result computed on a multi-section or a loaded cable.
void ShowMultiSectionDistances();
void ShowLoadedDistances();
