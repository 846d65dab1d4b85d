// automatic_result_entry.cpp: the automatic result entry asked for at every START/STOP of a
// measurement. Leans on the result registry's SAVE RESULT, the result store's pre-save.
#include "meas/automatic_result_entry.h"

#include "meas/result_registry.h"

int32_t OpenAutomaticResultEntry() {
  return ResultActionsOf().saveResult(1);
}
