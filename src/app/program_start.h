// program_start.h: how the program starts on either host: the wiring of the hooks through
// which the lower layers reach the ones above them, and the one start-up path.
#pragma once

class Host;

// Points every hook at its owner: the power cycle at RunInstrument, the key queue at the key
// movie, ClearScreen at the status bar, parameter validation at the wire-resistance model,
// and fills the result registry: the pages of the test grids and the fault-location types,
// the open-loop diagrams, the corrections of a new result, the distance lines, the cable
// keys, SETUP and SAVE.
// Part of the program-start reset.
void InstallProgramWiring();

// The program as it starts on the desktop and in the runner, after ResetProgramState: the
// host installed, the clock from its local time, the instrument switched off, then the
// power cycle for ever.
[[noreturn]] void StartProgram(Host& host);
