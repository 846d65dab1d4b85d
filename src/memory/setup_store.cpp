// setup_store.cpp: the SAVE SETUP dialog with its replace question, and deleting and emptying
// the setup slots. Leans on param_memory's slots and working-set protocol, the dialogs and
// the parameter editor's text field.
#include "memory/setup_store.h"

#include <cstring>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_map.h"
#include "kernel/param_memory.h"
#include "memory/store_observer.h"
#include "settings/parameter_editor.h"
#include "ui/dialogs.h"
#include "gfx/text_ids.h"

namespace {

constexpr int kNameBytes = 16;

// Moves the slots after slot i down by one; `slots` is how many move.
void MoveSlotsDown(int32_t i, int32_t slots) {
  const int32_t words = SetupImageWords();
  MoveNvWords(SlotOffset(i), SlotOffset(i + 1), words * slots);
}

// The index of the setup named `name`, asking whether to replace it: -1 when there is none,
// -2 when the user answered NO. The working set must be parked.
int32_t FindSetupToReplace(const char* name) {
  const int32_t count = GetSetupCount();
  for (int32_t i = 0; i < count; ++i) {
    ReadParamImage(i, nullptr);
    const char* stored = ParameterText(kParamSetupName);
    if (stored == nullptr || std::strncmp(stored, name, kNameBytes) != 0) continue;
    return ConfirmYesNo(txt::kSaveSetup, txt::kAStoredSetupWith) ? i : -2;
  }
  return -1;
}

}  // namespace

int32_t SaveSetup(int32_t) {
  const int32_t count = GetSetupCount();
  if (count >= SetupSlotCount()) {
    ShowHelpPage(txt::kSetupMemoryFull, txt::kSomeOrAllOf);
    return 0;
  }
  ClearScreen();
  SetCursor(160, 9);
  PrintTextCentred(txt::kSaveSetup);
  SetCursor(10, 30);
  PrintText(kParamSetupName);
  const uint32_t entered =
      EditParameterField(FindParameter(kParamSetupName), kListValueX, 30, kKeyEnter);
  if ((entered & kEditChanged) == 0) return 0;

  char name[kNameBytes] = {};
  if (const char* typed = ParameterText(kParamSetupName)) std::memcpy(name, typed, kNameBytes - 1);
  ParkWorkingSetup();
  const int32_t replaced = FindSetupToReplace(name);
  RestoreWorkingSetup();
  if (replaced == -2) return 0;

  SetParameter(kParamSetupTime, GetClockSeconds());
  // The new setup goes into the free slot after the last one first. A replaced setup then
  // leaves in one move that also brings the new one down into the last place, so a power
  // failure leaves either the old setups or the new ones, never neither.
  WriteParamImage(count);
  if (replaced >= 0) {
    MoveSlotsDown(replaced, count - replaced);
  } else {
    SetSetupCount(count + 1);
  }
  if (CurrentStoreObserver().setupSaved)
    CurrentStoreObserver().setupSaved(replaced >= 0 ? count - 1 : count, replaced);
  return 0;
}

bool DeleteSetup(int32_t i, bool confirm) {
  const int32_t count = GetSetupCount();
  if (i < 0 || i >= count) return false;
  if (confirm && !ConfirmYesNo(txt::kDelete, txt::kTheSelectedStoredSetup)) return false;
  if (i < count - 1) MoveSlotsDown(i, count - i - 1);
  SetSetupCount(count - 1);
  if (CurrentStoreObserver().setupDeleted) CurrentStoreObserver().setupDeleted(i);
  return true;
}

bool ClearSetupStore(bool confirm) {
  if (confirm && !ConfirmYesNo(txt::kEmpty, txt::kAllStoredSetupsWill)) return false;
  SetSetupCount(0);
  if (!confirm) SetWorkingSetMark(0);
  if (confirm && CurrentStoreObserver().setupsEmptied) CurrentStoreObserver().setupsEmptied();
  return true;
}
