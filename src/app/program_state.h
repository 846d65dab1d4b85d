// program_state.h: puts every piece of mutable state of the instrument logic and the device
// services back to program start, so that each test is a fresh program run.
#pragma once

void ResetProgramState();
