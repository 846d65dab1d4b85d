// result_save_seam.h: how the result screen reaches the SAVE RESULT dialog of the result store,
// and a stand-in a test of the screen may put in its place. Leans on result_store.
#pragma once

#include <cstdint>

#include "memory/result_store.h"

// A stand-in for the dialog: true when the result was stored.
using SaveResultFn = bool (*)(int32_t mode);

// nullptr (the default) puts the store's own dialog back.
void InstallSaveResult(SaveResultFn dialog);
// The store is built, so the SAVE key is always offered.
bool SaveResultAvailable();
// The SAVE key: the stand-in if one is installed, else SaveResult(0); true when stored.
bool SaveResultFromScreen(int32_t mode);
