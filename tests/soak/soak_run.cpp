// soak_run.cpp: schedules the monkey's events one after the other on the headless host, as
// the runner schedules a script, and wraps the instrument's entry to check after power-off.
// Leans on the headless host, the runner's held-key reports, the power cycle, nv_checks and
// the store model.
#include "soak/soak_run.h"

#include <memory>

#include "app/program_start.h"
#include "app/program_state.h"
#include "app/run_instrument.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/headless/headless_host.h"
#include "host/headless/script_runner.h"
#include "app/text_trace.h"
#include "soak/nv_checks.h"

namespace {

struct SoakContext {
  HeadlessHost* host = nullptr;
  const std::vector<SoakEvent>* events = nullptr;
  const SoakRunOptions* options = nullptr;
  SoakResult* result = nullptr;
  StoreModel* model = nullptr;
};

SoakContext g_soak;

void Fail(SoakVerdict verdict, const std::string& message) {
  g_soak.result->verdict = verdict;
  g_soak.result->message = message;
  g_soak.host->Finish(static_cast<int>(verdict));
}

// The instrument's start-up routine, and after its return the checks the next power-on's
// loaders make.
void CheckedInstrument() {
  RunInstrument();
  ++g_soak.result->powerOffs;
  const std::string when = "after power-off " + std::to_string(g_soak.result->powerOffs) + ":\n";
  std::string findings = g_soak.options->checkInCopy ? NvWordsFindingsInCopy() : NvWordsFindings();
  if (!findings.empty()) {
    Fail(SoakVerdict::CheckFailed, when + findings);
    return;
  }
  // The words pass the loaders; they must also hold what the keys stored, and only that.
  findings = StoreModelFindings(*g_soak.model);
  if (!findings.empty()) Fail(SoakVerdict::StoresDiffer, when + findings);
}

void Deliver(size_t index, uint64_t at) {
  const SoakEvent& e = (*g_soak.events)[index];
  bool wasOn = GetPowerState() == PowerState::On;
  if (e.holdMs > 0)
    ScheduleHeldKey(*g_soak.host, e.key, at, e.holdMs);
  else
    ReportFrontPanelKey(e.key, 1);
  g_soak.result->events = index + 1;
  if (g_soak.options->progress != nullptr) g_soak.options->progress->store(index + 1);
  if (g_soak.options->afterEvent) g_soak.options->afterEvent(index);
  // A power key that entered the queue of a running instrument must switch it off in time.
  if (e.key == 0 && e.holdMs == 0 && wasOn && GetPowerState() == PowerState::PowerOffPending) {
    uint64_t powerOffs = g_soak.result->powerOffs;
    g_soak.host->Schedule(at + g_soak.options->powerOffLimitMs, [powerOffs, index] {
      if (g_soak.result->powerOffs == powerOffs)
        Fail(SoakVerdict::PowerOffStuck,
             "the power key of event " + std::to_string(index) + " did not switch off within " +
                 std::to_string(g_soak.options->powerOffLimitMs) + " ms");
    });
  }
  uint64_t next = at + e.holdMs + e.gapMs;
  if (index + 1 < g_soak.events->size()) {
    g_soak.host->Schedule(next, [index, next] { Deliver(index + 1, next); });
  } else {
    g_soak.host->Schedule(next + g_soak.options->tailMs, [] { g_soak.host->Finish(0); });
  }
}

}  // namespace

const char* SoakVerdictName(SoakVerdict verdict) {
  switch (verdict) {
    case SoakVerdict::Passed:
      return "passed";
    case SoakVerdict::CheckFailed:
      return "the non-volatile words failed the start-up checks";
    case SoakVerdict::PowerOffStuck:
      return "a power-off did not finish";
    case SoakVerdict::StoresDiffer:
      return "the stored results or setups differ from the model of what the keys stored";
  }
  return "?";
}

SoakResult RunSoakEvents(const std::vector<SoakEvent>& events, const SoakRunOptions& options) {
  SoakResult result;
  auto host = std::make_unique<HeadlessHost>(options.clock, options.localeId);
  TextTrace trace;
  Host* savedHost = HasHost() ? &CurrentHost() : nullptr;
  TextTraceSink* savedTrace = CurrentTextTraceSink();
  ResetProgramState();
  SetInstrumentEntry(CheckedInstrument);
  SetHost(host.get());
  SetTextTraceSink(&trace);
  // The model starts as the words do at program start: no results, no setups.
  StoreModel model;
  FollowStores(&model);
  g_soak = SoakContext{host.get(), &events, &options, &result, &model};
  if (events.empty())
    host->Schedule(options.tailMs, [] { g_soak.host->Finish(0); });
  else
    host->Schedule(0, [] { Deliver(0, 0); });
  if (options.watchdogMs > 0) host->StartWatchdog(options.watchdogMs);
  try {
    StartProgram(*host);
  } catch (const HeadlessQuit&) {
  }
  result.stores = model.counts;
  FollowStores(nullptr);
  g_soak = SoakContext{};
  SetTextTraceSink(savedTrace);
  SetHost(savedHost);
  return result;
}
