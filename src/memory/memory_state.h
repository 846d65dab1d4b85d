// memory_state.h: the mutable state of the memory floor, one plain struct, as the program
// starts; ResetProgramState assigns it its default. Leans on result_store, store_observer.
#pragma once

#include <cstdint>

#include "memory/result_store.h"
#include "memory/store_observer.h"

// The result store's RAM: the header read from the words, the result in view and the record
// being read or written.
struct ResultStoreState {
  ResultStoreHeader header;
  uint32_t currentResult = 0;
  uint16_t recordBuffer[kRecordBufferWords] = {};
};

struct MemoryFloorState {
  ResultStoreState resultStore;
  StoreObserver storeObserver;
};

inline MemoryFloorState gMemoryFloor;
