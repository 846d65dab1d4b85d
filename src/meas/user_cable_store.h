// user_cable_store.h: the seam between the cable library and the setup store: picking a
// stored cable, recalling its parameters and storing an edited cable. Leans on param_memory.
#pragma once

#include <cstdint>

#include "kernel/param_memory.h"

// What the setup store offers the cable library; the program's wiring installs it at every
// program start.
struct UserCableStore {
  // The setups browser in pick mode over the setups of type CABLE: 0 when nothing was
  // chosen, else 4096 + the setup's index.
  uint32_t (*pick)() = nullptr;
  // Recalls the listed parameters (ended by 0) from the setup; validates the parameters.
  void (*recall)(int32_t index, IdList params) = nullptr;
  // The store-setup dialog: all setup parameters under a name the user gives.
  void (*storeSetup)() = nullptr;
};

// The setup store installs itself here.
void SetUserCableStore(const UserCableStore* store);

uint32_t PickUserCable();
void RecallUserCable(int32_t index, IdList params);
void StoreCableSetup();
