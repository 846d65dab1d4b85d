// program_state.h: puts every piece of mutable state of the instrument logic and the device
// services back to program start, so that each test is a fresh program run.
#pragma once

// Every layer's state struct takes its default value; then the parameter rows from the
// constant table and the wiring.
void ResetProgramState();
