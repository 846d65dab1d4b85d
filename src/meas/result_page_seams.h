// result_page_seams.h: the parts of a result that other measurement screens own: the result
// corrections of new bridge results and the pair condition survey page (types 121, 126). Leans on nothing; those screens install them here.
#pragma once

#include <cstdint>

struct ResultPageSeams {
  // The lead and slave corrections of a new result (types 103, 105..107 and the
  // fault-location types) and the final magnitude rule, applied to the record in place.
  void (*applyResultCorrections)() = nullptr;
  // Types 121, 126: ShowSurveyResult in the result-screen mode.
  void (*showSurveyResult)(int32_t mode) = nullptr;
};

// Not built yet: a missing member changes nothing and draws nothing (the record is shown as
// the measurement left it; the page has only its title and the common extras).
void InstallResultPageSeams(const ResultPageSeams& seams);
const ResultPageSeams& CurrentResultPageSeams();
