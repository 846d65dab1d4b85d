// test_grid_seam.cpp: the installed grid page of the automatic tests, if any.
// Leans on test_grid_seam.h only.
#include "sequences/test_grid_seam.h"

namespace {
TestGridPageFn gPage = nullptr;
}  // namespace

void InstallTestGridPage(TestGridPageFn page) { gPage = page; }
void DrawTestGridPage(int32_t mode) {
  if (gPage != nullptr) gPage(mode);
}
