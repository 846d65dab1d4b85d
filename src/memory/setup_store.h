// setup_store.h: up to SetupSlotCount named setups in fixed slots, packed from slot 0: saving
// (replacing one of the same name), deleting, emptying. Leans on param_memory and the dialogs.
#pragma once

#include <cstdint>

constexpr uint32_t kSetupTypeSetup = 124;
constexpr uint32_t kSetupTypeCable = 126;

// The SAVE SETUP dialog; always 0. The cable editor sets SETUP TYPE to CABLE before it calls.
int32_t SaveSetup(int32_t unused);
// Deletes setup i, moving the later ones down; with confirm, asks "DELETE" first.
bool DeleteSetup(int32_t i, bool confirm);
// Deletes every setup; with confirm, asks "EMPTY" first. Without (a new build) it also clears
// the working-set mark, so the defaults just loaded stay in force.
bool ClearSetupStore(bool confirm);
