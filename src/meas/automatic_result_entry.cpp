// automatic_result_entry.cpp: the automatic result entry asked for at every START/STOP of a
// measurement. Leans on the result store's pre-save.
#include "meas/automatic_result_entry.h"

#include "memory/result_store.h"

int32_t OpenAutomaticResultEntry() {
  return SaveResult(1);
}
