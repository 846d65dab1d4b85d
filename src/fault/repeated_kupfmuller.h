// repeated_kupfmuller.h: the REPEATED DC and AC KÜPFMÜLLER measurements: eight open/short
// pairs of current readings, fourteen Lx/L values and their statistics. Leans on the
// acquisition, the statistics and the result screen.
#pragma once

#include <cstdint>

// ac 0: DC (type 114), 1: AC (type 116). Repeats measurement after measurement until ESC.
void RepeatedKupfmullerScreen(int ac);
// The connection picture with its labels; shortEnd 1 while the far ends are shorted.
void DrawRepeatedKupfmullerDiagram(int shortEnd);

// The two CABLE FAULT LOCATION items.
int RepeatedDcKupfmuller(int32_t label);
int RepeatedAcKupfmuller(int32_t label);
