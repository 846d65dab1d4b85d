// store_observer.cpp: keeps the observer of the stores in the memory floor's state, so that a
// program start forgets it. Leans on memory_state.
#include "memory/store_observer.h"

#include "memory/memory_state.h"

void SetStoreObserver(const StoreObserver& observer) {
  gMemoryFloor.storeObserver = observer;
}

const StoreObserver& CurrentStoreObserver() {
  return gMemoryFloor.storeObserver;
}
