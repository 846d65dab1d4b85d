// soak_run.h: one program run driven by a stream of monkey events on virtual time, checking
// the words and the stores' model after every power-off and that every power-off finishes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"
#include "soak/soak_stream.h"
#include "soak/store_model.h"

enum class SoakVerdict : int {
  Passed = 0,
  CheckFailed = 10,    // the words after a power-off fail the start-up checks
  PowerOffStuck = 11,  // a power key entered the queue but the instrument did not switch off
  StoresDiffer = 12,   // the stored results or setups are not the ones the keys left
};

struct SoakRunOptions {
  LocalTime clock{2026, 1, 1, 8, 0, 0};  // as the runner starts
  int localeId = 9;
  int watchdogMs = 0;                  // wall ms without pumping before exit 3; 0 none
  uint64_t tailMs = 0;                 // virtual time after the last event
  uint64_t powerOffLimitMs = 60000;    // virtual time a power-off may take
  bool checkInCopy = true;             // run the checks in a forked copy of the program
  std::atomic<uint64_t>* progress = nullptr;  // events delivered so far, for a watcher
  // A test's hand in the run: called after event `index` was delivered.
  std::function<void(size_t index)> afterEvent;
};

struct SoakResult {
  SoakVerdict verdict = SoakVerdict::Passed;
  uint64_t events = 0;     // events delivered when the run ended
  uint64_t powerOffs = 0;  // power-offs checked
  StoreModelCounts stores; // the changes to the stores that the model followed
  std::string message;
};

// From program start, as the runner starts a script; the program's state is left as the run
// ended.
SoakResult RunSoakEvents(const std::vector<SoakEvent>& events, const SoakRunOptions& options);

// The verdict in words.
const char* SoakVerdictName(SoakVerdict verdict);
