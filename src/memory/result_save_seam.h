// result_save_seam.h: how the result screen reaches the save dialog of the result store.
// Leans on nothing; the result store installs its dialog here once it is built.
#pragma once

#include <cstdint>

// The save dialog: true when the result was stored.
using SaveResultFn = bool (*)(int32_t mode);

// Not built yet: until a dialog is installed SaveResultAvailable() is false, SaveResult
// stores nothing and answers false, and the result screen offers no SAVE key.
void InstallSaveResult(SaveResultFn dialog);
bool SaveResultAvailable();
bool SaveResult(int32_t mode);
