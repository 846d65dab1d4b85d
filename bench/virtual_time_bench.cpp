// How much faster than real time the headless host runs: ten minutes of virtual time with
// the instrument on, waiting for a key in its main loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "host/headless/script_runner.h"

namespace {

void VirtualTimeWaitingForAKey(benchmark::State& state) {
  const std::string script = "key POWER\nwait 600000\n";
  RunnerOptions options;
  options.watchdogMs = 0;
  double ratio = 0;
  for (auto _ : state) {
    std::string errors;
    auto start = std::chrono::steady_clock::now();
    int code = RunScriptText(script, options, &errors);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != kRunDone) state.SkipWithError(errors.c_str());
    ratio = 600.0 / wall;
  }
  state.counters["virtual_per_wall"] = ratio;
}
BENCHMARK(VirtualTimeWaitingForAKey)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
