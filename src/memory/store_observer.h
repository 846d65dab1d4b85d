// store_observer.h: who is told of each change to the result and setup stores that a user's
// keys complete (a test's model of the stores); unset, nobody. Leans on nothing.
#pragma once

#include <cstdint>

// Each hook runs once the change is in the words. Repairs at start-up and the clearing of an
// old build's stores are no user's change and are not told.
struct StoreObserver {
  void (*resultSaved)(int32_t index) = nullptr;    // listed as result index, the last one
  void (*resultDeleted)(int32_t index) = nullptr;  // the later ones moved down
  void (*resultsEmptied)() = nullptr;              // EMPTY answered YES
  // The new setup sits in slot index; replaced >= 0: the setup of the same name that left
  // (the later ones moved down), -1 none.
  void (*setupSaved)(int32_t index, int32_t replaced) = nullptr;
  void (*setupDeleted)(int32_t index) = nullptr;
  void (*setupsEmptied)() = nullptr;
};

void SetStoreObserver(const StoreObserver& observer);
const StoreObserver& CurrentStoreObserver();
