// sequence_pages.h: the corrections of a new result as the sequences compose them: the
// quality test's own before the bridge measurements' ones. Leans on quality_test and
// result_corrections.
#pragma once

// The corrections of a new result: the quality test's own, then the bridge measurements'
// lead corrections and the magnitude rules of every type.
void ApplyNewResultCorrections();
