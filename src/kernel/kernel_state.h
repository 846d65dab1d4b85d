// kernel_state.h: the mutable state of the kernel floor, one plain struct per module gathered
// in KernelFloorState, as the program starts; ResetProgramState assigns it its default (and
// then fills the parameter rows from the constant table). Leans on param_memory.h.
#pragma once

#include <cstdint>

#include "kernel/param_memory.h"

inline constexpr int kParamTextPoolBytes = 512;

struct ParamMemoryState {
  ParamDesc rows[kParamTableRows + 1] = {};
  // Where each Text row's buffer lies in the pool and its size (the constant table's max).
  // The buffer belongs to the row, not to its value word, which callers may overwrite.
  uint32_t textOffset[kParamTableRows] = {};
  uint32_t textCapacity[kParamTableRows] = {};
  char textPool[kParamTextPoolBytes] = {};
  uint32_t workingSetMark = 0;
  // Set by the program's wiring: the wire-resistance model derives its values here.
  void (*afterValidation)() = nullptr;
};

struct KeyInputState {
  bool numericMode = false;
  bool secondSeen = false;  // no clock second seen yet since program start
  uint32_t lastSecond = 0;
};

struct KernelFloorState {
  ParamMemoryState params;
  KeyInputState keys;
  bool localeConsulted = false;  // the desktop locale set LANGUAGE once this program run
};

inline KernelFloorState gKernelFloor;
