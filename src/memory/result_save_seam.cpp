// result_save_seam.cpp: the installed save dialog of the result store, if any.
// Leans on result_save_seam.h only.
#include "memory/result_save_seam.h"

namespace {
SaveResultFn gSaveResult = nullptr;
}  // namespace

void InstallSaveResult(SaveResultFn dialog) { gSaveResult = dialog; }
bool SaveResultAvailable() { return gSaveResult != nullptr; }
bool SaveResult(int32_t mode) { return gSaveResult != nullptr && gSaveResult(mode); }
