// fault_steps.h: what the three fault-location screens share: the slave and countdown rules,
// the loop check with its open-loop instruction. Leans on acquisition and the measurement
// cycle.
#pragma once

#include <cstdint>

#include "meas/acquisition.h"
#include "meas/measurement_cycle.h"

bool FaultSlaveConfigured();
// The second that the loop-closing device adds to every countdown.
int32_t FaultSlaveSeconds();

// Where the loop and fault steps that Murray and the 3-point method share leave their raw
// outputs; the Kuepfmueller fault steps use the same two.
constexpr RawStep kFaultRawLoopHX = {{0x0EE, 0x0F2}, 0, 0x0F6, 0x0F8};
constexpr RawStep kFaultRawLoopHD = {{0x0E2, 0x0E6}, 0, 0x0EA, 0x0EC};
constexpr RawStep kFaultRawFaultLX = {{0x10A, 0x10E, 0x112}, 0, 0x116, 0x118};
constexpr RawStep kFaultRawFaultLD = {{0x0FA, 0x0FE, 0x102}, 0, 0x106, 0x108};

// The loop resistance between the joined far ends, repeated while the open-loop instruction
// asks for it again: the given lines cleared, the countdown from countdownSeconds (plus the
// slave's second), the voltage check, B_A_HX 80/20 and B_A_HD 80/loopSkip, the demo loop.
StepOutcome FaultLoopCheck(int32_t countdownSeconds, const int32_t* clearLines, int lineCount,
                           int32_t loopSkip);

// After the loop check: kResult when the loop is closed; otherwise the open-loop instruction
// until START/STOP asks for the check again (line 214 cleared first; kRepeat) or ESC (also
// POWER) restarts the cycle (kRestart).
StepOutcome HoldOpenLoop();

// The loop limit: above it the far ends are not joined.
constexpr float kFaultLoopOpenAbove = 11000.0f;
constexpr int32_t kFaultDischarge = 300;
// The countdown's place in all three screens.
constexpr int32_t kFaultCountdownX = 190;
constexpr int32_t kFaultCountdownY = 180;
