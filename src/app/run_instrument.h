// run_instrument.h: the instrument logic's single entry point, called by the host's power
// cycle each time the instrument is switched on; returns at power-off.
#pragma once

void RunInstrument();
void ResetRunInstrument();
