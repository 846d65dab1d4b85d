// automatic_result_entry.cpp: the automatic result entry asked for at every START/STOP of a
// measurement. Leans on nothing yet: the result store's pre-save is not part of this build.
#include "meas/automatic_result_entry.h"

int32_t OpenAutomaticResultEntry() {
  return kEntryRoomAvailable;
}
