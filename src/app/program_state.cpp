// program_state.cpp: program start for the instrument logic and the device services: every
// layer's state takes its default, then the wiring. Leans on each layer's state header.
#include "app/program_state.h"

#include "app/app_state.h"
#include "app/program_start.h"
#include "base/base_state.h"
#include "fault/fault_state.h"
#include "gfx/gfx_state.h"
#include "host/device_state.h"
#include "host/memory_file.h"
#include "kernel/kernel_state.h"
#include "kernel/param_memory.h"
#include "meas/meas_state.h"
#include "memory/memory_state.h"
#include "settings/settings_state.h"
#include "ui/ui_state.h"

void ResetProgramState() {
  // Each layer keeps all its modules' state in one struct: a module's new state is a member
  // of its layer's struct and starts over here with no line of its own. The sequences floor
  // keeps no state. The memory file's lock is an open file: it is let go first.
  ReleaseMemoryFile();
  gDeviceLayer = DeviceLayerState{};
  gBaseLayer = BaseLayerState{};
  gGfxFloor = GfxFloorState{};
  gKernelFloor = KernelFloorState{};
  gUiFloor = UiFloorState{};
  gSettingsFloor = SettingsFloorState{};
  gMeasFloor = MeasFloorState{};
  gFaultFloor = FaultFloorState{};
  gMemoryFloor = MemoryFloorState{};
  gAppLayer = AppLayerState{};
  // What follows from the constant tables, and the hooks between the layers.
  StartParamMemory();
  InstallProgramWiring();
}
