// result_report.h: every stored result of a memory file as a CSV table or as one HTML page with
// each result's page as the instrument shows it. Leans on the headless host and the result store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

struct ReportOptions {
  std::string memoryFile;  // read only; the results are rendered from a copy of its words
  int localeId = 9;
  LocalTime clock{2026, 1, 1, 8, 0, 0};
  int watchdogMs = 5000;
};

enum class ReportFormat { Csv, Html, Unknown };
// By the file name's ending: .csv, .html or .htm (any case).
ReportFormat ReportFormatOf(const std::string& path);

// Writes the report of options.memoryFile to out, through a new file beside it renamed over it.
// 0 done; 2 with the reason in errors when the memory file is missing or refused, out has no
// known ending or cannot be written, or a result could not be opened.
int ExportStoredResults(const std::string& out, const ReportOptions& options,
                        std::string* errors);
