// key_input.h: the logical keys that screens read, the idle step that keeps the status bar
// clock running while they wait, the numeric mode switch and the blinking wait.
#pragma once

#include <cstdint>

#include "kernel/key_map.h"

// Waits for a key while keeping the status bar alive and returns its logical code.
int32_t GetLogicalKey();
// One idle step: a new clock second sets the battery to 75 and redraws the status bar; then
// the idle hook; returns whether a key is waiting.
bool IdlePoll();
// 0 function mode, 1 numeric mode, 2 toggle; other values change nothing.
void SetNumericMode(int mode);
bool NumericMode();
// Blinks the rectangle every 600 ms until a key is waiting; leaves the key in the queue and
// the rectangle as it was.
void WaitKeyBlinking(int32_t x, int32_t y, int32_t w, int32_t h);
// The same, but gives up once the tick counter reaches `deadline`: true when a key is
// waiting, false when the deadline came first (the rectangle is left as it was either way).
bool WaitKeyBlinkingUntil(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t deadline);
