// murray_screen.h: the Murray method: its connection layout and the measurement screen.
// Leans on the measurement record.
#pragma once

#include <cstdint>

// The layout of state 1 or 5 (before measuring), 4 (measuring) or 3 (the result page); states
// from 10 on draw over the page as it is.
void MurrayLayout(int32_t titleY, int32_t x, int32_t y, int32_t state);

// Menu action: the measurement cycle until ESC; returns 0.
int MurrayScreen(int32_t label);
