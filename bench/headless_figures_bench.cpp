// headless_figures_bench.cpp: the headless runner against references measured in the same
// run: a menu walk's cost per key, the measurement tour's wall time against its CPU time, and
// the peak memory of a script of a million keys. Leans on script_runner.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/headless/script_runner.h"

namespace {

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void RunOrSkip(benchmark::State& state, const std::string& script, const RunnerOptions& options) {
  std::string errors;
  if (RunScriptText(script, options, &errors) != kRunDone) state.SkipWithError(errors.c_str());
}

// Into the first submenu, then a thousand cursor moves (DOWN and UP redraw the cursor bar);
// the reference spends the same virtual time there without keys.
const std::string kWalkHead = "key POWER\nwait 1500\nkey ENTER\nwait 1000\n";
std::string MenuWalk() {
  std::string script = kWalkHead;
  for (int i = 0; i < 200; ++i) script += "key DOWN DOWN DOWN UP DOWN\n";
  return script;
}
constexpr int kWalkKeys = 1000;

void MenuWalkPerKey(benchmark::State& state) {
  RunnerOptions options;
  options.watchdogMs = 0;
  const std::string walk = MenuWalk();
  const std::string reference = kWalkHead + "wait " + std::to_string(kWalkKeys * 150) + "\n";
  double walkSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    double t0 = CpuSeconds();
    RunOrSkip(state, reference, options);
    double t1 = CpuSeconds();
    RunOrSkip(state, walk, options);
    double t2 = CpuSeconds();
    referenceSeconds += t1 - t0;
    walkSeconds += t2 - t1;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["us_per_key"] = 1e6 * (walkSeconds - referenceSeconds) / n / kWalkKeys;
  state.counters["walk_per_reference"] = walkSeconds / referenceSeconds;
}
BENCHMARK(MenuWalkPerKey)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every bridge measurement once, with the watchdog on as the runner runs by default: the wall
// time of the whole run (ending it included) against the CPU time it takes.
constexpr const char* kMeasurementTour =
    "key POWER\nwait 1500\nkey ENTER\n"
    "key DOWN ENTER START\nwait 40000\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 60000\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 60000\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 120000\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 30000\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 60000\nkey ESC F3\n"
    "key DOWN ENTER START\nwait 30000\nkey ESC F3 ESC\n"
    "key DOWN ENTER DOWN DOWN DOWN DOWN ENTER START\nwait 30000\nkey ESC F3 ESC ESC\n"
    "key F4 ENTER START\nwait 60000\nkey ESC\n";

void TourWallAgainstCpu(benchmark::State& state) {
  RunnerOptions options;
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    double w0 = WallSeconds(), c0 = CpuSeconds();
    RunOrSkip(state, kMeasurementTour, options);
    wall += WallSeconds() - w0;
    cpu += CpuSeconds() - c0;
  }
  state.counters["wall_per_cpu"] = wall / cpu;
}
BENCHMARK(TourWallAgainstCpu)->Unit(benchmark::kMillisecond)->Iterations(10);

// The peak resident memory of a child process that runs the script file, in MB.
double PeakMbOfRun(const std::string& path) {
  pid_t child = fork();
  if (child == 0) {
    RunnerOptions options;
    options.watchdogMs = 0;
    _exit(RunScriptFile(path.c_str(), options));
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != kRunDone)
    return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool WriteScript(const std::string& path, const std::string& head, int keys) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fputs(head.c_str(), f);
  for (int i = 0; i < keys; ++i) std::fputs("key DOWN\n", f);
  return std::fclose(f) == 0;
}

// A million keys, 20 ms apart, against the same script without them.
void MillionKeyScriptPeak(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path().string() + "/trelan-bench-" +
                          std::to_string(getpid());
  const std::string keys = dir + "-keys.script", empty = dir + "-empty.script";
  const std::string head = "key POWER\nwait 1500\ngap 20\n";
  if (!WriteScript(keys, head, 1000000) || !WriteScript(empty, head, 0)) {
    state.SkipWithError("cannot write the scripts");
    return;
  }
  double peak = 0, reference = 0;
  for (auto _ : state) {
    reference = PeakMbOfRun(empty);
    peak = PeakMbOfRun(keys);
  }
  std::remove(keys.c_str());
  std::remove(empty.c_str());
  if (peak < 0 || reference < 0) {
    state.SkipWithError("a run failed");
    return;
  }
  state.counters["peak_MB"] = peak;
  state.counters["empty_script_MB"] = reference;
  state.counters["peak_per_empty"] = peak / reference;
}
BENCHMARK(MillionKeyScriptPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
