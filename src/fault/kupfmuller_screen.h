// kupfmuller_screen.h: the Küpfmüller method: its connection layout and the two-phase
// measurement screen. Leans on the measurement record.
#pragma once

#include <cstdint>

// state 1 before measuring (phase 0: far ends open, else joined), 3 the result page.
void KupfmullerLayout(int32_t titleY, int32_t x, int32_t y, int32_t state, int32_t phase);

// Menu action: the measurement cycle until ESC; returns 0.
int KupfmullerScreen(int32_t label);
