// result_page_seams.cpp: the installed result corrections and foreign result pages.
// Leans on result_page_seams.h only.
#include "meas/result_page_seams.h"

namespace {
ResultPageSeams gSeams;
}  // namespace

void InstallResultPageSeams(const ResultPageSeams& seams) { gSeams = seams; }
const ResultPageSeams& CurrentResultPageSeams() { return gSeams; }
