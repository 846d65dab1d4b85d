// three_point_screen.h: the 3-point method with the auxiliary wire c: its connection layout and
// the measurement screen. Leans on the measurement record.
#pragma once

#include <cstdint>

// pictureOnly draws the picture over the page as it is; otherwise the page is cleared and the
// title, labels and wiring instruction come with it.
void ThreePointLayout(int32_t titleY, int32_t x, int32_t y, bool pictureOnly);

// Menu action: the measurement cycle until ESC; returns 0.
int ThreePointScreen(int32_t label);
