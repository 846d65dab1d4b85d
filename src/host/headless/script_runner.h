// script_runner.h: the headless runner: parses a key script, schedules its commands on
// virtual time and runs the program as on the desktop until the script ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/script_parse.h"
#include "host/host.h"
#include "host/key_captions.h"
#include "meas/cable_scenario.h"

struct RunnerOptions {
  LocalTime clock{2026, 1, 1, 8, 0, 0};
  int localeId = 9;
  int watchdogMs = 5000;
  // The memory file (--memory): read at start, written at every power-off and at the end of
  // the run; empty for none. A failed write at the end makes the exit status 2.
  std::string memoryFile;
  // The simulated cable the run starts on (--scenario); none: the demo readings.
  std::optional<CableScenario> scenario;
  // Where the exercise commands print their lines; nullptr: standard output.
  std::string* output = nullptr;
  // A lesson exported as a GIF (--lesson-to-gif): the whole run is recorded into this file,
  // the strip below the display when gifCaptions is set, and the commands that only make
  // sense in the runner (shot, gif, nvdump, text, expect, expect-not, captions) are skipped.
  std::string lessonGif;
  int gifScale = 1;
  bool gifCaptions = false;
};

// Exit codes of a run.
constexpr int kRunDone = 0;
constexpr int kRunExpectFailed = 1;
constexpr int kRunBadScript = 2;
constexpr int kRunWatchdog = 3;

class HeadlessHost;

// Front-panel key `key` held from virtual time at for ms: reports at once, after 500 ms, then
// every 100 ms, each scheduled only when the one before it has run.
void ScheduleHeldKey(HeadlessHost& host, int key, uint64_t at, uint64_t ms);
// "DD/MM/YYYY-hh:mm:ss", digits in every place, checked as the date/time entry checks;
// false when malformed or not a time of the instrument's calendar.
bool ParseClockArgument(const char* text, LocalTime* out);

// Runs a script given as text from a fresh program state; messages (parse errors, failed
// expects) go to errors. The program's state is left as the run ended, for inspection.
int RunScriptText(const std::string& script, const RunnerOptions& options, std::string* errors);
// A relative file of a `scenario` line is read from the script's folder.
int RunScriptFile(const char* path, const RunnerOptions& options);
