// result_save_seam.cpp: the SAVE key of the result screen, the store's dialog or a test's
// stand-in. Leans on result_store.
#include "memory/result_save_seam.h"

namespace {
SaveResultFn gSaveStandIn = nullptr;
}  // namespace

void InstallSaveResult(SaveResultFn dialog) {
  gSaveStandIn = dialog;
}

bool SaveResultAvailable() {
  return true;
}

bool SaveResultFromScreen(int32_t mode) {
  if (gSaveStandIn != nullptr) return gSaveStandIn(mode);
  return SaveResult(0) == 2;
}
