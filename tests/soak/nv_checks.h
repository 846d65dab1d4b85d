// nv_checks.h: the instrument's own start-up checks over the non-volatile words, run as the
// next power-on would run them, and what they would find or repair. Leans on the loaders.
#pragma once

#include <string>

// What the loaders of the next start-up find wrong with the words as they are now, or would
// change in them: the build stamp (defaults forced), the setup count, the working slot read,
// validated and written back, the result-store header (sound as stored, and left alone by
// CheckResultStore; every listed result opens), the calibration block's mark and its trip
// through its loader, and any other word of the first 65,536 that the loaders touch. Empty when everything
// passes unchanged. Runs the loaders in this program: its parameters and calibration copy
// are left as the next start-up would leave them.
std::string NvWordsFindings();

// The same in a forked copy of the program, so that this one goes on untouched. A copy
// that dies is a finding as well.
std::string NvWordsFindingsInCopy();
