// sequence_pages.h: hands the result screen the pages and corrections that the automatic
// sequences own: the two test grids, the survey page and the quality-test corrections.
// Leans on the result screen's seams.
#pragma once

// The corrections of a new result: the quality test's own, then the bridge measurements'
// lead corrections and the magnitude rules of every type.
void ApplyNewResultCorrections();

// Installs the grid page, the survey page and the corrections into the result screen.
void InstallSequencePages();
