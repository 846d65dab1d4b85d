// power_cycle.cpp: the host's loop around the instrument: dark display until the power key,
// then the instrument's start-up routine, then drain the queue. Leans on device_services and
// the memory file; the start-up routine is set by the program's wiring.
#include "host/device_host.h"
#include "host/device_state.h"
#include "host/memory_file.h"

namespace {
InstrumentEntry& g_instrument = gDeviceLayer.instrument;
}

void SetInstrumentEntry(InstrumentEntry entry) {
  g_instrument = entry;
}

void RunPowerCycleOnce() {
  SetVisiblePage(-1);
  SetPowerState(PowerState::Off);
  while (GetKey() != 0) {
  }
  MemoryFileBeforePowerOn();
  SetVisiblePage(0);
  SetPowerState(PowerState::On);
  if (g_instrument != nullptr) g_instrument();
  // The instrument has stored its parameters and calibration: the words go to the memory file.
  MemoryFileAtPowerOff();
  // The codes the power-off left in the queue are dropped at once, without a pump each, so
  // that a power key pressed as soon as the display is dark switches the instrument on.
  while (KeyQueueCount() > 0) GetKey();
}

void RunPowerCycle() {
  for (;;) RunPowerCycleOnce();
}
