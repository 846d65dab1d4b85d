// run_instrument.h: the instrument logic's single entry point, called by the host's power
// cycle each time the instrument is switched on; returns at power-off.
#pragma once

void RunInstrument();
// While the main loop runs, writes into NvWords what the power-off will store (the working
// setup and the calibration data) and returns true, so that the words show the memory the
// next power-on starts from; otherwise the words already do, and it returns false.
bool StorePowerOffData();
