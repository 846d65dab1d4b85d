// test_grid_seam.h: the result grids of the automatic quick and quality tests (types 102,
// 103, 122, 123) as the result screen draws them. Leans on nothing; the test sequences
// install their page here once they are built.
#pragma once

#include <cstdint>

// Draws the grid page of the record's type in the given result-screen mode.
using TestGridPageFn = void (*)(int32_t mode);

// Not built yet: with nothing installed the page shows only its title and the common extras.
void InstallTestGridPage(TestGridPageFn page);
void DrawTestGridPage(int32_t mode);
