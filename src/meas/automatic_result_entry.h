// automatic_result_entry.h: how a measurement screen asks the result store for room for the result
// that START/STOP is about to begin. Leans on the result store.
#pragma once

#include <cstdint>

// The answers, as the result store's pre-save gives them.
constexpr int32_t kEntryRefused = 0;       // no room and the user chose not to test
constexpr int32_t kEntryFullTestAnyway = 1;  // no room, but the user chose to test anyway
constexpr int32_t kEntryRoomAvailable = 2;   // the result fits; nothing is saved yet

// Asks the result store's pre-save for the automatic result entry and passes its answer on:
// with room the entry is reserved, with a full store the user is asked whether to test anyway.
int32_t OpenAutomaticResultEntry();
// Whether the answer lets the measurement start.
inline bool EntryLetsMeasure(int32_t answer) {
  return answer == kEntryFullTestAnyway || answer == kEntryRoomAvailable;
}
