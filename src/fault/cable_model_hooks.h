// cable_model_hooks.h: where the multi-section and loaded cable models join the cable menus
// and the distance lines. Leans on nothing; the cable models fill these in.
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
