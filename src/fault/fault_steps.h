// fault_steps.h: what the three fault-location screens share: the outcome of their steps, the
// slave and countdown rules, the loop check with its open-loop instruction.
// Leans on acquisition, the pre-measurement menu and the measurement record.
#pragma once

#include <cstdint>

#include "meas/acquisition.h"

// Where a run of steps leads.
enum class FaultOutcome { kResult, kRestart, kLeave, kRepeat };

// A step status below 0: -27 (START/STOP) restarts the cycle, anything else leaves.
FaultOutcome FaultAbort(int32_t status);

bool FaultSlaveConfigured();
// The second that the loop-closing device adds to every countdown.
int32_t FaultSlaveSeconds();

// After the loop check: kResult when the loop is closed; otherwise the open-loop instruction
// until START/STOP asks for the check again (line 214 cleared first; kRepeat) or ESC (also
// POWER) restarts the cycle (kRestart).
FaultOutcome HoldOpenLoop();

// The loop limit: above it the far ends are not joined.
constexpr float kFaultLoopOpenAbove = 11000.0f;
constexpr int32_t kFaultDischarge = 300;
// The countdown's place in all three screens.
constexpr int32_t kFaultCountdownX = 190;
constexpr int32_t kFaultCountdownY = 180;
