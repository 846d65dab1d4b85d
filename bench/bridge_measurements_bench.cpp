// The wall time of every bridge measurement and the test-lead calibration run once headless,
// from the menus to their result pages: virtual time makes their countdowns nearly free.
#include <benchmark/benchmark.h>

#include <string>

#include "host/headless/script_runner.h"

namespace {

// Each measurement from its menu item to its result page and back, with SAVE WARNING's
// question answered by F3.
constexpr const char* kAllBridgeMeasurements =
    "key POWER\nwait 1500\nkey ENTER\n"
    "key DOWN ENTER START\nwait 40000\nexpect 135.5 Ω\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 60000\nexpect 1.366kΩ\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 60000\nexpect ΔR\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 120000\nexpect 500MΩ\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 30000\nexpect 101.0nF\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 60000\nexpect 133.5nF\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 30000\nexpect 5.000nF\nkey ESC F3 ESC\n"
    "key DOWN ENTER DOWN DOWN DOWN DOWN ENTER START\nwait 30000\nexpect 160.0nF\n"
    "key ESC F3 ESC ESC\n"
    "key F4 ENTER START\nwait 60000\nexpect 300.0mΩ\nkey ESC\n";

void EveryBridgeMeasurementOnce(benchmark::State& state) {
  RunnerOptions options;
  options.watchdogMs = 0;
  for (auto _ : state) {
    std::string errors;
    if (RunScriptText(kAllBridgeMeasurements, options, &errors) != kRunDone) {
      state.SkipWithError(errors.c_str());
    }
  }
}
BENCHMARK(EveryBridgeMeasurementOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
